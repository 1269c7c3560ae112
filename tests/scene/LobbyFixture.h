// Scenes of the start-up and the lobby on the real engine with no window (the null view: real nodes, actions,
// textures and touches, nothing rasterised). Each test gets its own store, assets folder, virtual clock and seed;
// the pictures a test touches are small stand-ins it writes itself, so hit areas never depend on the generator.
#pragma once

#include "AppDelegate.h"
#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"
#include "LogoScene.h"
#include "MainScene.h"
#include "ScrollMenu.h"
#include "WebviewManager.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Sandbox.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/MenuItem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class LobbyFixture : public ::testing::Test {
protected:
    static constexpr int64_t kNow = testsupport::kGameNow;

    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        std::filesystem::create_directories(dir + "/assets");
        ASSERT_TRUE(testsupport::startFreshGame(dir, "store.sqlite", 11, dir + "/assets"));
        view = testsupport::startNullDirector();
        AppDelegate::connectGameToEngine();
    }

    void TearDown() override
    {
        // The news page's pieces belong to the lobby of this test: they go before the engine does.
        WebviewManager::releaseinstance();
        testsupport::endGame(view);
    }

    // A plain picture of the given size at an asset path.
    void picture(const std::string& path, int w, int h)
    {
        const std::string full = dir + "/assets/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 60, 255));
        ASSERT_EQ(IMG_SavePNG(s, full.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // Every machine card, 200 x 300 like the real ones are roughly.
    void machinePictures()
    {
        for (int n = 1; n <= DataManager::kMachines; ++n) {
            picture("machine/machine_color" + std::to_string(n) + ".png", 200, 300);
            picture("machine/machine_black" + std::to_string(n) + ".png", 200, 300);
        }
    }

    static DataManager* dm() { return DataManager::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The state record as at start-up (built and loaded from the store).
    static DataManager* freshRecord()
    {
        DataManager::releaseInstance();
        return DataManager::getInstance();
    }

    // Builds the lobby from the record and runs it. Without doors the lobby opens idle, as after play.
    MainScene* openLobby(bool doors = false)
    {
        DataManager* d = dm();
        if (!doors) d->lobbyState = 0;
        engine::Scene* scene = MainScene::createScene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        // One frame: a scene already running is replaced at its start, and the lobby's timers start their clocks
        // (a timer first fires on the frame after it was scheduled).
        frames(1);
        return lobby();
    }
    // The lobby layer of the running scene, or null.
    static MainScene* lobby() { return layerOf<MainScene>(); }
    template <class T>
    static T* layerOf()
    {
        engine::Scene* running = director()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }
    static void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    static engine::EventDispatcher* input() { return director()->getEventDispatcher(); }
    static void tap(const engine::Vec2& at)
    {
        input()->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
        input()->handleTouch(engine::EventTouch::EventCode::ENDED, 0, at);
    }
    // A finger dragged in even steps, one per frame, that rests before it lifts (no fling).
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 12)
    {
        input()->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            input()->handleTouch(engine::EventTouch::EventCode::MOVED, 0, from + (to - from) * (float(i) / steps));
        }
        frames(12);
        input()->handleTouch(engine::EventTouch::EventCode::ENDED, 0, to);
    }
    static void backKey()
    {
        input()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        input()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    // A button is shown when it is opaque and takes presses.
    static bool shown(const engine::MenuItem* item) { return item && item->getOpacity() == 255 && item->isEnabled(); }
    static bool hidden(const engine::MenuItem* item) { return item && item->getOpacity() == 0 && !item->isEnabled(); }

    // Where card i of the carousel is drawn on the screen at the current offset.
    static engine::Vec2 cardOnScreen(MainScene* l, int i)
    {
        return l->getCard(i)->convertToWorldSpaceAR(engine::Vec2());
    }

    testsupport::Sandbox sandbox{"grabbaroo-lobby"};
    std::string dir;
    engine::GLView* view = nullptr;
};
