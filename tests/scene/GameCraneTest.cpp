// The crane on the real physics: its power and glow, moving, paying and dropping, the contacts that close the
// claw and weigh what it touched, closing, and the rise with its loosening.
#include "GameSceneFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {
PhysicsBody* bodyOf(Node* node) { return dynamic_cast<PhysicsBody*>(node->getPhysicsBody()); }

// A point inside the first shape of a body, in world coordinates.
Vec2 insideOf(PhysicsBody* body)
{
    auto* polygon = dynamic_cast<PhysicsShapePolygon*>(body->getFirstShape());
    Vec2 c;
    std::vector<Vec2> points = polygon->getPoints();
    for (const Vec2& p : points) c = c + p;
    return body->local2World(c * (1.0f / static_cast<float>(points.size())));
}
} // namespace

TEST_F(GameSceneTest, ExactlyTenGoldPaysForOneDrop)
{
    enter(11, [](DataManager& d) {
        d.gold = 10;
        d.SaveGold();
    });
    ASSERT_TRUE(waitAiming());
    // The refill must not top the gold up during the test.
    dm()->refillElapsed = -100000;
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->gold, 0);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 0);

    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Prize; }, 1500));
    if (game->round.playState == PlayState::Prize) closeAllPrizes();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 600));
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::GoldLess);  // the gold-less popup instead of a drop
    EXPECT_EQ(dm()->gold, 0);
}

TEST_F(GameSceneTest, ALoanWithOnePlayLeftDropsOnceThenOpensTheListWithoutPaying)
{
    // Lent in play (a loan saved while in use would load as owned): crane 5 with one play left.
    enter(11);
    dm()->craneType = 5;
    dm()->cranes[4].level = 1;
    dm()->cranes[4].trialPlays = 1;
    ASSERT_TRUE(waitAiming());
    int gold = dm()->gold;
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->cranes[4].trialPlays, 0);
    EXPECT_EQ(dm()->gold, gold - 10);

    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Prize; }, 1500));
    if (game->round.playState == PlayState::Prize) closeAllPrizes();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 600));
    gold = dm()->gold;
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::CraneList);  // the crane list
    EXPECT_EQ(dm()->gold, gold);
    EXPECT_EQ(dm()->cranes[4].level, 0);  // taken back
    EXPECT_EQ(dm()->craneType, 1);
}

TEST_F(GameSceneTest, HoldingRightAfterLeftStartsFromTheSlowestSpeed)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    for (int i = 0; i < 10; ++i) game->doLeft();
    EXPECT_NEAR(game->round.moveSpeed, -1.0f, 1e-4);
    float x = game->crane.body()->getPositionX();
    game->doRight();
    EXPECT_NEAR(game->round.moveSpeed, 0.1f, 1e-6);
    EXPECT_NEAR(game->crane.body()->getPositionX(), x + 0.1f, 1e-3);
    // Released and held again in the same direction, the speed carries on.
    game->doMoveEnd();
    game->doRight();
    EXPECT_NEAR(game->round.moveSpeed, 0.2f, 1e-6);
}

TEST_F(GameSceneTest, TheCraneStopsAtItsLimitPassingItByAtMostOneStep)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width;
    for (int i = 0; i < 400; ++i) game->doRight();
    float x = game->crane.body()->getPositionX();
    EXPECT_GE(x, w / 2 + 120);
    EXPECT_LT(x, w / 2 + 120 + 6);
    EXPECT_EQ(game->round.moveSpeed, 0);
    // The arms stay with the body.
    EXPECT_NEAR(game->crane.leftArm()->getPositionX(), x - 42, 1e-3);
    EXPECT_NEAR(game->crane.rightArm()->getPositionX(), x + 42, 1e-3);
}

TEST_F(GameSceneTest, ADropOnTheBareFloorClosesAtTheFloor)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    ASSERT_TRUE(runUntil([&] { return game->round.playState != PlayState::Dropping; }, 600));
    EXPECT_EQ(game->round.playState, PlayState::Gripping);
    EXPECT_FALSE(game->crane.dropArmed());
    // The claw reached the floor (h/2 - 358) before it closed.
    EXPECT_LT(game->crane.body()->getPositionY(), game->visibleSize.height / 2 - 200);
    // Arm masses come from the power.
    EXPECT_FLOAT_EQ(game->crane.leftArmPhysics()->getMass(), 60000);
    EXPECT_FLOAT_EQ(game->crane.rightArmPhysics()->getMass(), 60000);
}

TEST_F(GameSceneTest, ClosingSetsTheArmsTurningRatherThanAddingToIt)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Gripping; }, 600));
    // Two ticks with no physics step between them: a speed that was added to would read 4.
    game->GameTick(1 / 60.0f);
    game->GameTick(1 / 60.0f);
    EXPECT_FLOAT_EQ(game->crane.leftArmPhysics()->getAngularVelocity(), 2);
    EXPECT_FLOAT_EQ(game->crane.rightArmPhysics()->getAngularVelocity(), -2);
    frames(20);
    // The claw closes: the left arm turns counter-clockwise (negative node rotation), the right one clockwise.
    EXPECT_LT(game->crane.leftArm()->getRotation(), -10);
    EXPECT_GT(game->crane.rightArm()->getRotation(), 10);
}

TEST_F(GameSceneTest, GlowShowsTheFailuresInItsAlphas)
{
    enter(11);
    ASSERT_TRUE(runUntil([&] { return game->round.hasCrane; }, 300));
    struct Case {
        int fails;
        float start, end;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0.1f}, Case{4, 0.3f, 0.4f}, Case{10, 0.9f, 1.0f},
                          Case{11, 0.9f, 1.0f}, Case{30, 0.9f, 1.0f}}) {
        game->round.failCount = c.fails;
        game->createCrane();
        ASSERT_NE(game->crane.glow(), nullptr);
        EXPECT_NEAR(game->crane.glow()->getStartColor().a, c.start, 1e-5) << c.fails << " failures";
        EXPECT_NEAR(game->crane.glow()->getEndColor().a, c.end, 1e-5) << c.fails << " failures";
        EXPECT_NEAR(game->crane.glow()->getStartColorVar().a, c.start, 1e-5);
        EXPECT_NEAR(game->crane.glow()->getEndColorVar().a, c.end, 1e-5);
    }
}

TEST_F(GameSceneTest, FailuresRaiseThePowerThroughTheCountUp)
{
    enter(11);
    ASSERT_TRUE(runUntil([&] { return game->round.hasCrane; }, 300));
    game->round.failCount = 3;
    game->createCrane();
    const float base = 60;
    EXPECT_EQ(game->round.cranePower, 60);
    EXPECT_EQ(game->crane.power(), GameData::CraneFailMass(2, base));
    EXPECT_EQ(game->round.failPowerStep, GameData::CraneFailMass(3, base) - GameData::CraneFailMass(2, base));
    frames(120);
    EXPECT_EQ(game->crane.power(), GameData::CraneFailMass(3, base));
    EXPECT_EQ(game->hud.powerText, std::to_string(GameData::CraneFailMass(3, base)));
}

TEST_F(GameSceneTest, OnlyTheFirstArmToTouchWhileRisingIsWeighedUnlessTheRightCameFirst)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // Two toys kept aside; the claw drops on the bare floor.
    ASSERT_GE(game->toyList.size(), 2u);
    stInGameToyData a = game->toyList[0], b = game->toyList[1];
    for (size_t i = 2; i < game->toyList.size(); ++i) game->toyList[i].sprite->removeFromParent();
    game->toyList.resize(2);
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    auto park = [&](const stInGameToyData& t, float x) {
        bodyOf(t.sprite)->setGravityEnable(false);
        bodyOf(t.sprite)->setVelocity(Vec2(0, 0));
        t.sprite->setPosition(x, h - 50);
    };
    park(a, 60);
    park(b, w - 60);
    game->doCheckPush();
    // Once the claw closes, lift it well clear of the floor: the rise must start touching nothing.
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Gripping; }, 900));
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() + 450);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    ASSERT_EQ(game->crane.toyMass(), 0);

    a.sprite->setPosition(insideOf(game->crane.leftArmPhysics()));
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Rising);
    EXPECT_FALSE(game->crane.leftArmFree());
    b.sprite->setPosition(insideOf(game->crane.rightArmPhysics()));
    frames(1);
    EXPECT_TRUE(game->crane.rightArmFree());
    float massA = bodyOf(a.sprite)->getMass();
    EXPECT_FLOAT_EQ(game->crane.toyMass(), massA);
    float expected = (massA - 10000) * 0.00001f;
    EXPECT_NEAR(game->crane.openingSpeed(), expected < 0 ? 0.0001f : expected, 1e-6);
}

TEST_F(GameSceneTest, RightArmFirstThenLeftWeighsBoth)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    ASSERT_GE(game->toyList.size(), 2u);
    stInGameToyData a = game->toyList[0], b = game->toyList[1];
    for (size_t i = 2; i < game->toyList.size(); ++i) game->toyList[i].sprite->removeFromParent();
    game->toyList.resize(2);
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    for (auto [t, x] : {std::pair{a, 60.0f}, std::pair{b, w - 60}}) {
        bodyOf(t.sprite)->setGravityEnable(false);
        t.sprite->setPosition(x, h - 50);
    }
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Gripping; }, 900));
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() + 450);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    ASSERT_EQ(game->crane.toyMass(), 0);
    b.sprite->setPosition(insideOf(game->crane.rightArmPhysics()));
    frames(1);
    float fixAfterRight = game->crane.openingSpeed();
    a.sprite->setPosition(insideOf(game->crane.leftArmPhysics()));
    frames(1);
    EXPECT_FALSE(game->crane.rightArmFree());
    EXPECT_FALSE(game->crane.leftArmFree());
    EXPECT_FLOAT_EQ(game->crane.toyMass(), bodyOf(a.sprite)->getMass() + bodyOf(b.sprite)->getMass());
    // The opening speed is fixed by the first weighing.
    EXPECT_FLOAT_EQ(game->crane.openingSpeed(), fixAfterRight);
}

TEST_F(GameSceneTest, DeepInTheMachineTheRiseLoosensByTheMachinesMass)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    const float h = game->visibleSize.height;
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() - game->crane.body()->getPositionY() + h / 2 - 310);
    LogCapture log;
    frames(1);
    EXPECT_TRUE(log.hasLine("Auto Fix Angle"));
    EXPECT_EQ(game->round.playState, PlayState::Loosening);
    EXPECT_NEAR(game->crane.openingSpeed(), game->round.massAccumulator * 0.00001f, 1e-6);
}

TEST_F(GameSceneTest, WithNothingTouchedWhileRisingTheClawStaysClosedToTheTop)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() + 200);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Loosening; }, 60));
    float closed = game->crane.closedAngle();
    int failures = game->round.failCount;
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 900));
    // Empty, so the grab counted as a failure and a new crane came; the old one never opened.
    EXPECT_EQ(game->round.failCount, failures + 1);
    EXPECT_GT(closed, 20);
}

TEST_F(GameSceneTest, AFullCollectionOpensItsPopupInsteadOfDropping)
{
    enter(11, [](DataManager& d) {
        int toy = 1;
        for (int s = 0; s < 10; ++s) d.rooms[0].slotToy[s] = toy++;
        d.rooms[0].state = 2;
        for (stBoxInfo& slot : d.box) slot.toy = toy++;
        for (int t = 1; t < toy; ++t) d.toyCount[t - 1] = 1;
    });
    ASSERT_TRUE(waitAiming());
    int gold = dm()->gold;
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::CollectionFull);
    EXPECT_EQ(dm()->gold, gold);
    ASSERT_NE(game->popup.panel(), nullptr);
}

TEST_F(GameSceneTest, TouchingTheFloorWhileRisingSpringsTheClawOpenWithoutSpinningIt)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Gripping; }, 900));
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() + 450);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    // The floor weighs the largest float: the claw opens as fast as it can, but at a finite speed.
    const float h = game->visibleSize.height;
    // Just above the depth of the automatic loosening, with the hooks reaching into the floor.
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(h / 2 - 280);
    frames(1);
    ASSERT_EQ(game->round.playState, PlayState::Rising);
    ASSERT_FALSE(game->crane.leftArmFree());
    EXPECT_GT(game->crane.openingSpeed(), 1.0f);
    EXPECT_LE(game->crane.openingSpeed(), 30.0f);
    ASSERT_TRUE(runUntil([&] { return game->crane.released() || game->round.playState == PlayState::Aiming; }, 120));
    EXPECT_LT(std::fabs(game->crane.leftArm()->getRotation()), 360.0f);
}

TEST_F(GameSceneTest, AGrabThatReachesTheTopBeforeItsLooseningStepLeavesTheNextCraneAlone)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));
    // The rise is over at once, before the loosening step that is still 0.2 s away.
    const float h = game->visibleSize.height;
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(h + 250);
    frames(1);
    // An empty machine fills again before the next grab.
    ASSERT_TRUE(game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Filling);
    ASSERT_EQ(game->crane.bodyPhysics(), nullptr);  // the next crane, not yet dropped
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_NE(game->round.playState, PlayState::Loosening) << "frame " << i;
    }
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 600));
    frames(60);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(game->crane.bodyPhysics(), nullptr);
    EXPECT_EQ(game->crane.closedAngle(), 0);
    // And the player can still play it to the end.
    frames(130);
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    // The refilled machine may give a prize, or fill again after a miss; either way the grab ends.
    EXPECT_TRUE(runUntil([&] {
        const PlayState s = game->round.playState;
        return s == PlayState::Aiming || s == PlayState::Prize || s == PlayState::Filling;
    }, 1500));
}

namespace {
// Drops the claw on the bare floor of an emptied machine, keeping one toy parked out of the way, and lifts the
// claw clear of the floor while it closes: the rise then starts touching nothing.
stInGameToyData closeClearOfTheFloor(GameSceneTest* test, GameScene* game, const std::function<void()>& whileGripping)
{
    stInGameToyData toy = game->toyList.at(0);
    for (size_t i = 1; i < game->toyList.size(); ++i) {
        game->toyList[i].sprite->removeFromParent();
        if (game->toyList[i].glow) game->toyList[i].glow->removeFromParent();
    }
    game->toyList = {toy};
    PhysicsBody* body = bodyOf(toy.sprite);
    body->setGravityEnable(false);
    body->setVelocity(Vec2(0, 0));
    toy.sprite->setPosition(60, game->visibleSize.height - 50);
    game->doCheckPush();
    (void)test;
    for (int i = 0; i < 900 && game->round.playState != PlayState::Gripping; ++i) engine::Director::getInstance()->mainLoop();
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(part->getPositionY() + 450);
    if (whileGripping) whileGripping();
    return toy;
}
} // namespace

TEST_F(GameSceneTest, AToyGrippedWhileClosingIsWeighedWhenTheGripStartsToLoosen)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    stInGameToyData toy = closeClearOfTheFloor(this, game, {});
    ASSERT_EQ(game->round.playState, PlayState::Gripping);
    frames(1);
    // In the claw before the rise: its contact began while closing, which weighs nothing.
    toy.sprite->setPosition(insideOf(game->crane.leftArmPhysics()));
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 120));
    EXPECT_EQ(game->crane.toyMass(), 0);
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Loosening; }, 60));
    EXPECT_FLOAT_EQ(game->crane.toyMass(), bodyOf(toy.sprite)->getMass());
    EXPECT_GT(game->crane.openingSpeed(), 0);
}

TEST_F(GameSceneTest, TheLevelAndTheFailuresBothRaiseWhatAToyMustWeighToOpenTheClaw)
{
    // A toy of 25,000: at level 1 with no failure the claw opens at 0.15 rad/s; three failures (25,000) or
    // level 10 (threshold 37,000) hold it at the least speed.
    struct Case {
        int level, fails;
        float speed;
    };
    for (const Case& c : {Case{1, 0, 0.15f}, Case{1, 3, 0.0001f}, Case{10, 0, 0.0001f}, Case{4, 0, 0.06f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.fails) + " failures");
        stCraneInfo info;
        info.power = 60;
        info.level = c.level;
        Crane crane;
        Layer* layer = Layer::create();
        crane.build(layer, Size(640, 1136), 1, info, c.fails);
        PhysicsBody* arm = PhysicsBody::createBox(Size(10, 10));
        arm->setTag(Crane::kTagLeftArm);
        PhysicsBody* toy = PhysicsBody::createBox(Size(10, 10));
        toy->setTag(7);
        toy->setMass(25000);
        crane.weighWhileRising(arm, toy, c.fails);
        EXPECT_NEAR(crane.openingSpeed(), c.speed, 1e-4);
    }
}

TEST_F(GameSceneTest, OnlyTheLooseningsOwnTurningLetsTheClawGo)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    closeClearOfTheFloor(this, game, {});
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Loosening; }, 200));
    // The pile pushes the left arm 10 degrees open; the rule itself turns at nothing.
    game->crane.leftArmPhysics()->setAngularVelocity(-10 * 3.14159265f / 180 * 60);
    frames(3);
    EXPECT_FALSE(game->crane.released());
}

TEST_F(GameSceneTest, AReleasedClawOpensEvenlyToItsStops)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    closeClearOfTheFloor(this, game, {});
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 120));
    // The hooks brought down into the floor while rising: the claw springs open.
    for (Sprite* part : {game->crane.body(), game->crane.leftArm(), game->crane.rightArm()})
        part->setPositionY(game->visibleSize.height / 2 - 280);
    ASSERT_TRUE(runUntil([&] { return game->crane.released() || game->round.playState == PlayState::Aiming; }, 900));
    ASSERT_TRUE(game->crane.released());
    frames(45);
    // Open to the stops on both sides, mirrored, and the body upright.
    EXPECT_NEAR(game->crane.leftArm()->getRotation(), -game->crane.rightArm()->getRotation(), 2.0f);
    EXPECT_LT(std::fabs(game->crane.leftArm()->getRotation()), 8.0f);
    EXPECT_LT(std::fabs(game->crane.body()->getRotation()), 2.0f);
}

TEST_F(GameSceneTest, AToyThatLeavesTheArmsNoLongerRisesWithTheRope)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    stInGameToyData toy = closeClearOfTheFloor(this, game, {});
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 120));
    PhysicsBody* body = bodyOf(toy.sprite);
    body->setGravityEnable(true);
    toy.sprite->setPosition(insideOf(game->crane.leftArmPhysics()));
    frames(1);
    // Carried up at the rope's speed, then out of the claw.
    toy.sprite->setPosition(game->visibleSize.width / 2 + 200, game->crane.body()->getPositionY());
    body->setVelocity(Vec2(0, 250));
    frames(2);
    EXPECT_LE(body->getVelocity().y, 0.0f);
    // A toy that did not just leave the arms keeps what it has (a punch throws toys up).
    body->setVelocity(Vec2(0, 250));
    frames(2);
    EXPECT_GT(body->getVelocity().y, 200.0f);
}
