// The desktop host over the real engine with no window (the null view): a running scene to draw over, the game's
// state record on a store of its own, a virtual clock, and helpers that drive frames and tap host buttons.
#pragma once

#include "GameData.h"
#include "GameSharing.h"
#include "HostBridge.h"
#include "host/DesktopHost.h"
#include "host/Overlay.h"
#include "host/VideoOverlay.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Sandbox.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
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
    static constexpr int64_t kNow = testsupport::kGameNow;

    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        // The overlays' font; labels come out empty (and the tests still hold) when assets were not generated.
        ASSERT_TRUE(testsupport::startFreshGame(dir, engine::UserDefault::defaultFileName(), 3, GRABBAROO_ASSETS_DIR));
        engine::Device::setHeadless(true);
        view = testsupport::startNullDirector();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop();
    }

    void TearDown() override
    {
        host.reset();
        testsupport::endGame(view);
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
