// The desktop host over the real engine with no window (the null view): a running scene to draw over, the game's
// state record on a store of its own, a virtual clock, and helpers that drive frames and tap host buttons.
#pragma once

#include "AppDelegate.h"
#include "CloudKeyManager.h"
#include "DataManager.h"
#include "GameData.h"
#include "GameSharing.h"
#include "HostBridge.h"
#include "SoundManager.h"
#include "host/DesktopHost.h"
#include "host/Overlay.h"
#include "host/VideoOverlay.h"
#include "tests/support/Sandbox.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class HostTest : public ::testing::Test {
public:
    // 2023-11-14 22:13:20 UTC: any fixed instant will do.
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The overlays' font; labels come out empty (and the tests still hold) when assets were not generated.
        files->setAssetsRoot(GRABBAROO_ASSETS_DIR);
        files->setWritablePath(dir);
        ASSERT_TRUE(engine::UserDefault::openAt(dir + "/" + engine::UserDefault::defaultFileName()));
        engine::Clock::setVirtual(static_cast<double>(kNow));
        engine::Random::seed(3);
        engine::Device::setHeadless(true);
        GameData::setLanguage(LANG_ENGLISH);
        HostBridge::install(nullptr);
        DataManager::releaseInstance();
        CloudKeyManager::releaseInstance();
        view = engine::GLView::createNull();
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(view);
        director->setAnimationInterval(AppDelegate::kFrameInterval);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }

    void TearDown() override
    {
        host.reset();
        engine::Director::destroyInstance();
        delete view;
        DataManager::releaseInstance();
        CloudKeyManager::releaseInstance();
        SoundManager::releaseInstance();
        HostBridge::install(nullptr);
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        GameData::useDeviceLanguage();
        engine::Clock::setReal();
    }

    host::HostConfig config(bool ads = true) const
    {
        host::HostConfig c;
        c.dataDir = dir;
        c.adsAvailable = ads;
        c.headless = true;
        return c;
    }

    // A new host on the test's data folder, installed for the game.
    host::DesktopHost& makeHost(const host::HostConfig& c)
    {
        host.reset();
        host = std::make_unique<host::DesktopHost>(c);
        HostBridge::install(host.get());
        return *host;
    }
    host::DesktopHost& makeHost(bool ads = true) { return makeHost(config(ads)); }

    // One pass of the desktop's main loop: the host, then the engine's frame.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            host->frame();
            engine::Director::getInstance()->mainLoop();
        }
    }

    static void tap(const engine::Vec2& at)
    {
        engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
        d->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
        d->handleTouch(engine::EventTouch::EventCode::ENDED, 0, at);
    }

    static void backKey()
    {
        engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
        d->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        d->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    // Taps the middle of the top overlay's button with that caption.
    void tapButton(const std::string& caption)
    {
        host::Overlay* top = host->topOverlay();
        ASSERT_NE(top, nullptr) << "no overlay to tap " << caption << " on";
        engine::Rect r = top->buttonRect(caption);
        ASSERT_GT(r.size.width, 0) << "no button " << caption;
        tap(engine::Vec2(r.getMidX(), r.getMidY()));
    }

    bool overlayInScene(const host::Overlay* o) const
    {
        return o && o->root()->getParent() == engine::Director::getInstance()->getRunningScene();
    }

    static std::string readText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    testsupport::Sandbox sandbox{"grabbaroo-host"};
    std::string dir;
    engine::GLView* view = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<host::DesktopHost> host;
};
