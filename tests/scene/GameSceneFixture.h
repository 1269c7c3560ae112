// A play scene on the real engine and physics with no window: a temporary store, a virtual clock, a fixed seed,
// English, no host, and the generated assets. Tests drive it frame by frame and read the scene's record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Sandbox.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/physics/Physics.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/MenuItem.h"

// A host that offers every method and keeps the names of those called, in order.
class PlayHost : public HostBridge::Host {
public:
    bool offers(const std::string&, const std::string&, const std::string&) override { return true; }
    int invoke(const HostBridge::Call& call) override
    {
        calls.push_back(call.method);
        return 0;
    }
    int count(const std::string& method) const { return static_cast<int>(std::count(calls.begin(), calls.end(), method)); }
    std::vector<std::string> calls;
};

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = testsupport::kGameNow;

    void SetUp() override
    {
        ASSERT_TRUE(_sandbox.ok());
        _dir = _sandbox.path();
        ASSERT_TRUE(testsupport::startFreshGame(_dir, "store.sqlite", 7, GRABBAROO_ASSETS_DIR));
        ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("shapedata/toyshape.plist"))
            << "the generated assets are missing from " << GRABBAROO_ASSETS_DIR << " (build the assets target)";
        _view = engine::GLView::createNull();
        engine::Director::getInstance()->setOpenGLView(_view);
        DataManager::setVisibleSizeQuery([] { return engine::Director::getInstance()->getVisibleSize(); });
    }

    // The scene settles and saves as it leaves, so it goes before the record and the store.
    void TearDown() override { testsupport::endGame(_view); }

    static DataManager* dm() { return DataManager::getInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Enters machine `number` as the lobby does: what `before` changes in the record is saved first, since
    // the play scene reloads the record when it is built.
    GameScene* enter(int number = 11, const std::function<void(DataManager&)>& before = {})
    {
        DataManager* d = dm();
        if (before) before(*d);
        d->SaveData();
        d->SaveGameCenter();
        for (int i = 0; i < DataManager::kMachines; ++i)
            if (d->machinesSorted[i]->number == number) d->selectedMachineSlot = i;
        engine::Scene* scene = GameScene::createScene();
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
        game = GameScene::running();
        EXPECT_NE(game, nullptr);
        return game;
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
    }

    // Runs frames until the condition holds; false when it never did within the limit.
    static bool runUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Director::getInstance()->mainLoop();
        }
        return done();
    }

    // Entered, filled, and the crane has finished coming in: the player can aim and drop.
    bool waitAiming(int maxFrames = 900)
    {
        bool ok = runUntil([this] { return game->round.playState == PlayState::Aiming && game->round.hasCrane; }, maxFrames);
        frames(130);  // the crane's two-second entry
        return ok && game->round.playState == PlayState::Aiming;
    }

    static void key(engine::EventKeyboard::KeyCode code, bool pressed)
    {
        engine::Director::getInstance()->getEventDispatcher()->handleKey(code, pressed);
    }
    static void tap(const engine::Vec2& at)
    {
        auto* d = engine::Director::getInstance()->getEventDispatcher();
        d->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
        d->handleTouch(engine::EventTouch::EventCode::ENDED, 0, at);
    }
    static void backKey()
    {
        key(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        key(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }

    // Takes every toy out of the machine (their bodies leave the world with them).
    void emptyMachine()
    {
        for (stInGameToyData& toy : game->toyList) {
            if (toy.sprite) toy.sprite->removeFromParent();
            if (toy.glow) toy.glow->removeFromParent();
        }
        game->toyList.clear();
    }

    // Lifts the toys at these indices of toyList above the top and holds them there, as if the claw carried
    // them out; the crane is put where a finished rise ends, so the next tick ends the grab.
    void carryOut(std::initializer_list<size_t> indices)
    {
        const engine::Size vs = game->visibleSize;
        float x = vs.width / 2 - 100;
        for (size_t i : indices) {
            stInGameToyData& toy = game->toyList.at(i);
            if (auto* body = dynamic_cast<engine::PhysicsBody*>(toy.sprite->getPhysicsBody())) {
                body->setGravityEnable(false);
                body->setVelocity(engine::Vec2(0, 0));
            }
            toy.sprite->setPosition(x, vs.height + 60);
            x += 100;
        }
        game->round.playState = PlayState::Loosening;
        game->crane.body()->setPosition(vs.width / 2, vs.height + 250);
    }

    // Closes prize popups until the chain is over (the conversion of a duplicate takes about two seconds).
    void closeAllPrizes(int maxFrames = 2400)
    {
        for (int i = 0; i < maxFrames && game->round.playState == PlayState::Prize; ++i) {
            if (game->prize.btnPrizeDone && game->prize.btnPrizeDone->isEnabled() && i % 10 == 0) game->doClose();
            frames(1);
        }
    }

    GameScene* game = nullptr;

private:
    testsupport::Sandbox _sandbox{"grabbaroo-play"};
    std::string _dir;
    engine::GLView* _view = nullptr;
};
