// A collection room on the real engine with no window: its own store and writable folder, the generated
// assets, a virtual clock, a fixed seed, English names and a recording host. Tests set up the collection
// through DataManager, save it, open the room and drive it with touches and frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "CloudKeyManager.h"
#include "DataManager.h"
#include "Economy.h"
#include "GameData.h"
#include "HostBridge.h"
#include "RoomScene.h"
#include "SoundManager.h"
#include "tests/support/FreshGame.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Sandbox.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"

class RoomSceneTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = testsupport::kGameNow;
    using Code = engine::EventTouch::EventCode;

    // Subclasses that need pixels (a capture that succeeds) make a headless GL view instead.
    virtual engine::GLView* makeView() { return engine::GLView::createNull(); }

    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        ASSERT_TRUE(testsupport::startFreshGame(dir, "store.sqlite", 11, GRABBAROO_ASSETS_DIR));
        view = makeView();
        ASSERT_NE(view, nullptr);
        engine::Director::getInstance()->setOpenGLView(view);
        AppDelegate::connectGameToEngine();
        HostBridge::install(&host);
        dm = DataManager::getInstance();
    }

    void TearDown() override
    {
        testsupport::endGame(view);
        view = nullptr;
    }

    // ---- setting up the collection ----

    // Puts an owned toy into a slot of a room (1-based room number) at a place.
    void place(int roomNumber, int slot, int toy, engine::Vec2 at, int flip = 0)
    {
        stRoomInfo& room = dm->rooms[roomNumber - 1];
        room.slotToy[slot] = toy;
        room.slotPos[slot] = at;
        room.slotFlip[slot] = flip;
        if (room.state == 0) room.state = 1;
        dm->toyCount[toy - 1] = std::max(1, dm->toyCount[toy - 1]);
    }
    void putInBox(int slot, int toy)
    {
        dm->box[slot].toy = toy;
        dm->toyCount[toy - 1] = std::max(1, dm->toyCount[toy - 1]);
    }
    void openRoom(int roomNumber)
    {
        if (dm->rooms[roomNumber - 1].state == 0) dm->rooms[roomNumber - 1].state = 1;
    }
    // A full room 1: toys 1..10 in a row across the middle of the room.
    void fillRoom1()
    {
        for (int s = 0; s < 10; ++s) place(1, s, s + 1, engine::Vec2(120 + 40.0f * s, 400));
    }

    // Saves the collection and shows the room scene as the running scene.
    RoomScene* openRooms()
    {
        dm->SaveData();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(RoomScene::createScene());
        else director->runWithScene(RoomScene::createScene());
        frames(1);
        room = RoomScene::running();
        return room;
    }

    // The layer of type T in the running scene, or null.
    template <class T>
    static T* runningLayer()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // ---- driving it ----

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static void down(engine::Vec2 p) { dispatcher()->handleTouch(Code::BEGAN, 0, p); }
    static void moveTo(engine::Vec2 p) { dispatcher()->handleTouch(Code::MOVED, 0, p); }
    static void up(engine::Vec2 p) { dispatcher()->handleTouch(Code::ENDED, 0, p); }
    static void tap(engine::Vec2 p)
    {
        down(p);
        up(p);
    }
    // Presses, moves by `by` in `steps` equal moves (a frame between each, as a finger does) and lets go.
    static void drag(engine::Vec2 from, engine::Vec2 by, int steps = 4)
    {
        down(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            moveTo(from + by * (static_cast<float>(i) / steps));
            frames(1);
        }
        up(from + by);
    }
    static void backKey()
    {
        dispatcher()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher()->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    // A world point on the opaque picture of a sprite, near its middle.
    static engine::Vec2 grip(engine::Sprite* sprite)
    {
        const engine::Size size = sprite->getContentSize();
        for (float dy = 0; dy < size.height / 2; dy += 2)
            for (float sign : {1.0f, -1.0f}) {
                engine::Vec2 local(size.width / 2, size.height / 2 + sign * dy);
                if (sprite->isOpaqueAt(local)) return sprite->convertToWorldSpace(local);
            }
        ADD_FAILURE() << "no opaque pixel in the sprite";
        return sprite->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The texts of the status messages on screen.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (engine::Node* child : room->popupLayer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }
    bool hasMessage(const std::string& text) const
    {
        for (const std::string& m : messages())
            if (m == text) return true;
        return false;
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    float w() const { return room->visibleSize.width; }
    float h() const { return room->visibleSize.height; }

    testsupport::Sandbox sandbox{"grabbaroo-room"};
    std::string dir;
    engine::GLView* view = nullptr;
    RecordingHost host;
    DataManager* dm = nullptr;
    RoomScene* room = nullptr;
};
