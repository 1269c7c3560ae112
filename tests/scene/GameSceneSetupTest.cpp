// Entering a machine and the scene's own input: what set-up reads and writes, the fill, the first crane, the
// punch and its warning, the banner reward, the desktop keys, the accelerometer, and leaving play.
#include "GameSceneFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/Menu.h"

using namespace engine;
using K = EventKeyboard::KeyCode;

TEST_F(GameSceneTest, EnteringFillsTheMachineThenBuildsTheCraneAndMarksItOutOfOrder)
{
    enter(11);
    EXPECT_EQ(game->round.machineNo, 11);
    EXPECT_EQ(game->round.playState, PlayState::Filling);  // the first fill runs at once
    EXPECT_FALSE(game->round.hasCrane);
    // The machine is out of order for 300 s from entry, saved at once.
    EXPECT_EQ(store()->getIntegerForKey("Machine11State"), 2);
    EXPECT_EQ(store()->getInteger64ForKey("Machine11Time"), kNow + 300);

    // Eight layers in z order 0..7.
    const Layer* layers[] = {game->bgLayer, game->craneLayer, game->toyLayer, game->coverLayer,
                             game->uiLayer, game->popupLayer, game->effectLayer, game->tutorialLayer};
    for (int z = 0; z < 8; ++z) {
        ASSERT_NE(layers[z], nullptr);
        EXPECT_EQ(layers[z]->getLocalZOrder(), z);
    }

    // n toys over n x 0.05 s: every fifth from the rare pool, starting with the first.
    const int n = game->round.startToyCount;
    ASSERT_EQ(n, 24);
    EXPECT_EQ(game->round.toysInMachine, n);
    frames(n * 3 + 5);
    ASSERT_EQ(static_cast<int>(game->toyList.size()), n);
    for (int i = 0; i < n; ++i) {
        int kind = dm()->toyInfo[game->toyList[i].toyNumber - 1].kind;
        EXPECT_EQ(kind, i % 5 == 0 ? 2 : 1) << "toy " << i + 1 << " of the fill";
        auto* body = dynamic_cast<PhysicsBody*>(game->toyList[i].sprite->getPhysicsBody());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getTag(), game->toyList[i].toyNumber);
        EXPECT_FLOAT_EQ(body->getMass(), GameData::ToyMass(GameData::toy(game->toyList[i].toyNumber)->cubeValue) * 100);
    }
    // The special toy is chosen just after the fill, and only its copies glow.
    frames(10);
    ASSERT_NE(game->round.specialToy, 0);
    for (const stInGameToyData& toy : game->toyList)
        EXPECT_EQ(toy.glow->isVisible(), toy.toyNumber == game->round.specialToy);

    // The crane comes 3 s after set-up; play starts when the fill's 3 s are over.
    EXPECT_TRUE(runUntil([&] { return game->round.hasCrane; }, 200));
    EXPECT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 200));
    EXPECT_EQ(game->crane.power(), 60);  // crane 1 at level 1: its catalogue power
}

TEST_F(GameSceneTest, DailyBonusCutsTheMissionToAThirdOnceTheTutorialIsDone)
{
    enter(1, [](DataManager& d) {
        d.dailyCheckReward = 1;
        d.SaveDaily();
        d.SaveTuto(TutorialStep::ChangeCrane);
    });
    EXPECT_EQ(game->round.missionTarget, 4);  // 13 / 3
}

TEST_F(GameSceneTest, DailyBonusDoesNotCutTheMissionDuringTheTutorial)
{
    enter(1, [](DataManager& d) {
        d.dailyCheckReward = 1;
        d.SaveDaily();
        d.SaveTuto(TutorialStep::UnlockMachine);
    });
    EXPECT_EQ(game->round.missionTarget, 13);
}

TEST_F(GameSceneTest, PunchZoneTouchesPunchThenWarnThenPunchAgainAfterTheWarning)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;

    // Outside the zone nothing happens.
    tap(Vec2(w / 2 + 200, h / 2 - 379));
    tap(Vec2(w / 2 + 200, h / 2 + 1));
    EXPECT_EQ(game->round.punchCooldown, 0);
    EXPECT_FALSE(game->round.warningShown);

    tap(Vec2(w / 2 + 200, h / 2 - 378));
    EXPECT_EQ(game->round.punchCooldown, 60);
    int jumping = 0;
    for (const stInGameToyData& toy : game->toyList) {
        auto* body = dynamic_cast<PhysicsBody*>(toy.sprite->getPhysicsBody());
        float vy = body->getVelocity().y;
        EXPECT_GE(vy, 500 * 0.4f - 0.01f);
        EXPECT_LE(vy, 500 * 0.9f + 0.01f);
        float spin = std::fabs(body->getAngularVelocity());
        EXPECT_GE(spin, 10);
        EXPECT_LE(spin, 20);
        ++jumping;
    }
    EXPECT_EQ(jumping, static_cast<int>(game->toyList.size()));

    // A second touch within the cooldown warns; during the warning the crane neither moves nor drops.
    frames(10);
    tap(Vec2(w / 2, h / 2));
    EXPECT_TRUE(game->round.warningShown);
    int gold = dm()->gold;
    float x = game->crane.body()->getPositionX();
    key(K::KEY_RIGHT_ARROW, true);
    frames(30);
    key(K::KEY_RIGHT_ARROW, false);
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->gold, gold);
    EXPECT_FLOAT_EQ(game->crane.body()->getPositionX(), x);
    tap(Vec2(w / 2, h / 2));  // ignored while the warning runs
    EXPECT_TRUE(game->round.warningShown);

    frames(185);  // the warning's 3 s are over
    EXPECT_FALSE(game->round.warningShown);
    EXPECT_EQ(game->round.punchCooldown, 0);
    tap(Vec2(w / 2, h / 2 - 100));
    EXPECT_EQ(game->round.punchCooldown, 60);
}

TEST_F(GameSceneTest, TouchOnTheCraneOpensTheListAndStillPunches)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float h = game->visibleSize.height;
    // Put the crane in the punch zone, as it is at the bottom of a drop.
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(h / 2 - 100);
    tap(game->crane.body()->getPosition());
    EXPECT_EQ(game->round.playState, PlayState::CraneList);
    EXPECT_EQ(game->round.punchCooldown, 60);
}

TEST_F(GameSceneTest, BannerRewardIsPaidOncePerArmingAndTheLinkOpensInAnyState)
{
    PlayHost host;
    HostBridge::install(&host);
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->round.bannerRewardArmed = true;
    Vec2 banner = game->hud.banner->getPosition();
    tap(banner);
    tap(banner);
    EXPECT_EQ(dm()->pendingGold, 5);
    EXPECT_FALSE(game->round.bannerRewardArmed);
    EXPECT_EQ(host.count("openBannerLink"), 2);

    game->round.playState = PlayState::GoldLess;
    tap(banner);
    EXPECT_EQ(host.count("openBannerLink"), 3);
}

TEST_F(GameSceneTest, ArrowKeysHoldTheDirectionButtonsAndSpaceDrops)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    float x = game->crane.body()->getPositionX();
    key(K::KEY_LEFT_ARROW, true);
    frames(10);
    EXPECT_TRUE(game->hud.isHeld(PlayHud::Control::Left));
    key(K::KEY_LEFT_ARROW, false);
    EXPECT_FALSE(game->hud.isHeld(PlayHud::Control::Left));
    EXPECT_LT(game->crane.body()->getPositionX(), x - 3);
    EXPECT_EQ(game->crane.moveSoundPlaying(), 0);  // released: doMoveEnd

    int gold = dm()->gold;
    key(K::KEY_SPACE, true);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);  // the drop button acts on release
    key(K::KEY_SPACE, false);
    EXPECT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->gold, gold - 10);
}

TEST_F(GameSceneTest, BackKeyInPlayOnlySounds)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    LogCapture log;
    backKey();
    EXPECT_TRUE(log.hasLine("SOUND : sound/popup.wav"));
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), game->getScene());
}

TEST_F(GameSceneTest, TiltMovesTheBackdropFromTheFirstReadingWithinItsBounds)
{
    enter(11);
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    auto* d = Director::getInstance()->getEventDispatcher();
    Acceleration a;
    a.x = 0.3;
    a.y = -0.2;
    d->handleAcceleration(a);  // the reference: no drift yet
    EXPECT_FLOAT_EQ(game->backdrop->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(game->backdrop->getPositionY(), h / 2 + 50);
    a.x = 0.8;  // +0.5 of tilt
    d->handleAcceleration(a);
    EXPECT_FLOAT_EQ(game->backdrop->getPositionX(), w / 2 + 0.5f);
    // Held far over, each reading moves at most 6 and the backdrop stops at its bounds.
    a.x = 20;
    a.y = 20;
    for (int i = 0; i < 40; ++i) d->handleAcceleration(a);
    EXPECT_FLOAT_EQ(game->backdrop->getPositionX(), w / 2 + 94);
    EXPECT_FLOAT_EQ(game->backdrop->getPositionY(), h / 2 + 94);
}

TEST_F(GameSceneTest, LeavingTakesBackALoanedCraneAndRestoresTheChosenOne)
{
    enter(11, [](DataManager& d) { d.cranes[3].level = 2; });
    ASSERT_TRUE(waitAiming());
    // A loan as the crane list makes it: crane 4 is owned, crane 7 is borrowed with plays left.
    game->round.startCraneType = 4;
    dm()->craneType = 7;
    dm()->cranes[6].level = 1;
    dm()->cranes[6].trialPlays = 2;
    game->doPause();
    EXPECT_EQ(dm()->cranes[6].level, 0);
    EXPECT_EQ(dm()->craneType, 4);
    EXPECT_EQ(store()->getIntegerForKey("Crane7Lv"), 0);
    EXPECT_EQ(store()->getIntegerForKey("CraneType"), 4);
    EXPECT_EQ(store()->getIntegerForKey("Machine11State"), 2);
}

TEST_F(GameSceneTest, LeavingWithEveryCraneOwnedKeepsCraneOne)
{
    // With every crane owned the offer index is 0, which is crane 1's: crane 1 must keep its level.
    enter(11, [](DataManager& d) {
        for (stCraneInfo& c : d.cranes) c.level = std::max(c.level, 1);
    });
    ASSERT_EQ(game->round.adCrane, 0);
    ASSERT_TRUE(waitAiming());
    game->doPause();
    EXPECT_EQ(dm()->cranes[0].level, 1);
    EXPECT_EQ(store()->getIntegerForKey("Crane1Lv"), 1);
}

TEST_F(GameSceneTest, PauseOnlyAimingOrAtTheTutorialsEnd)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->round.playState = PlayState::CraneList;
    game->doPause();
    frames(1);
    EXPECT_EQ(GameScene::running(), game);
    game->round.playState = PlayState::Aiming;
    game->doPause();
    frames(1);
    EXPECT_EQ(GameScene::running(), nullptr);  // the lobby now
}

TEST_F(GameSceneTest, RewardsStillCountingAreKeptWhenPlayIsLeft)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    int cube = dm()->cube, gold = dm()->gold;
    game->round.pendingCubes = 137;
    dm()->pendingGold = 45;
    game->doPause();
    EXPECT_EQ(store()->getIntegerForKey("Cube"), cube + 137);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), gold + 45);
    EXPECT_EQ(dm()->pendingGold, 0);
}

TEST_F(GameSceneTest, RewardsStillCountingAreSavedWhenTheAppGoesToTheBackground)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    int cube = dm()->cube;
    game->round.pendingCubes = 500;
    game->round.specialRewardDue = true;  // a special toy's 30 not paid yet
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_GAME_DID_ENTER_BACKGROUND);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), cube + 530);
    EXPECT_EQ(game->round.pendingCubes, 0);
    // Coming back, nothing is paid twice.
    game->prize.doSpecialToyAfter(game->round);
    frames(30);
    EXPECT_EQ(dm()->cube, cube + 530);
}
