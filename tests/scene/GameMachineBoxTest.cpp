// The machine's box holds its toys: the strongest claw cannot press one through the floor or out past a wall,
// failures raise the power only up to their bound, and a machine whose toys are out of reach is filled again.
#include "GameSceneFixture.h"

using namespace engine;

namespace {
PhysicsBody* bodyOf(Node* node) { return node ? dynamic_cast<PhysicsBody*>(node->getPhysicsBody()) : nullptr; }

void placeCrane(GameScene* game, float x)
{
    const Crane& c = game->crane;
    float dx = x - c.body()->getPositionX();
    for (Sprite* part : {c.body(), c.leftArm(), c.rightArm()}) part->setPositionX(part->getPositionX() + dx);
}

// From the drop to the crane's return: the phases a grab runs through before play decides what it brought.
bool grabUnderWay(const GameScene* game)
{
    switch (game->round.playState) {
    case PlayState::Dropping:
    case PlayState::Gripping:
    case PlayState::Rising:
    case PlayState::Loosening: return true;
    default: return false;
    }
}
} // namespace

TEST_F(GameSceneTest, TheStrongestClawCannotPressAToyOutOfTheMachine)
{
    // The heaviest arms there are: the strongest crane at the top level, long past the failure bound.
    enter(11, [](DataManager& d) {
        d.cranes[8].level = 10;
        d.cranes[8].trialPlays = -1;
        d.craneType = 9;
    });
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    const float floorLine = h / 2 - GameScene::kFloorBelowMiddle;
    const int bounded = Crane::powerAfterFailures(game->round.cranePower, Crane::kMaxPowerFailures);

    for (float x : {w / 2 - 120, w / 2, w / 2 + 120, w / 2 - 60, w / 2 + 60}) {
        game->round.failCount = 40;
        game->createCrane();
        EXPECT_EQ(game->crane.power() + game->round.failPowerStep, bounded);
        ASSERT_TRUE(waitAiming());
        placeCrane(game, x);
        game->doCheckPush();
        ASSERT_EQ(game->round.playState, PlayState::Dropping);
        float lowest = h, widest = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                for (const stInGameToyData& toy : game->toyList) {
                    if (!toy.sprite) continue;
                    lowest = std::min(lowest, toy.sprite->getPositionY() - floorLine);
                    if (toy.sprite->getPositionY() < h / 2 + GameScene::kWallTopAboveMiddle)
                        widest = std::max(widest, std::fabs(toy.sprite->getPositionX() - w / 2));
                }
                return game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Prize;
            },
            1500));
        EXPECT_GE(lowest, 0) << "a toy's centre went below the floor, claw at " << x - w / 2;
        EXPECT_LE(widest, GameScene::kWallFromMiddle) << "a toy went out past a wall, claw at " << x - w / 2;
        for (const stInGameToyData& toy : game->toyList) EXPECT_TRUE(game->toyInReach(toy));
        if (game->round.playState == PlayState::Prize) closeAllPrizes();
    }
}

TEST_F(GameSceneTest, AMachineWhoseToysAreAllOutOfReachIsFilledAgainAfterAnEmptyGrab)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    ASSERT_GT(game->round.toysInMachine, game->round.restockLevel);
    // Every toy held where the claw cannot get at it: under the floor, and beside a wall below its top.
    std::vector<Sprite*> lost;
    for (size_t i = 0; i < game->toyList.size(); ++i) {
        stInGameToyData& toy = game->toyList[i];
        PhysicsBody* body = bodyOf(toy.sprite);
        ASSERT_NE(body, nullptr);
        body->setGravityEnable(false);
        body->setVelocity(Vec2(0, 0));
        if (i % 2 == 0) toy.sprite->setPosition(w / 2 + static_cast<float>(i) * 10 - 100, h / 2 - 700);
        else toy.sprite->setPosition(w / 2 - GameScene::kWallFromMiddle - 400, h / 2 - 100);
        // Held, so a new toy's sprite cannot be made at a lost one's address and pass for it.
        toy.sprite->retain();
        lost.push_back(toy.sprite);
    }
    const int special = game->round.specialToy;
    ASSERT_NE(special, 0);

    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    ASSERT_TRUE(runUntil([&] { return !grabUnderWay(game); }, 1500));
    // An empty grab, and the machine fills at once with new toys only.
    EXPECT_EQ(game->round.playState, PlayState::Filling);
    EXPECT_EQ(game->round.toysInMachine, game->round.startToyCount);
    for (const stInGameToyData& toy : game->toyList)
        EXPECT_EQ(std::find(lost.begin(), lost.end(), toy.sprite), lost.end());
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 900));
    EXPECT_EQ(static_cast<int>(game->toyList.size()), game->round.startToyCount);
    for (const stInGameToyData& toy : game->toyList) EXPECT_TRUE(game->toyInReach(toy));
    // The special toy went with the lost ones; the fill chose one of its own.
    EXPECT_NE(game->round.specialToy, 0);
    EXPECT_TRUE(std::any_of(game->toyList.begin(), game->toyList.end(),
                            [&](const stInGameToyData& t) { return t.toyNumber == game->round.specialToy; }));
    for (Sprite* sprite : lost) sprite->release();
}

TEST_F(GameSceneTest, AToyKickedAsHardAsTheSolverCanStaysInTheBox)
{
    // A toy squeezed between the heavy arms was once given 12.9 million units a second in one step; whatever
    // the direction, it must end up back on the machine's floor.
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    ASSERT_GE(game->toyList.size(), 4u);
    const Vec2 kicks[] = {{0, -1.3e7f}, {-1.3e7f, 0}, {1.3e7f, -1.3e7f}, {-9e6f, -9e6f}};
    for (size_t i = 0; i < 4; ++i) {
        PhysicsBody* body = bodyOf(game->toyList[i].sprite);
        ASSERT_NE(body, nullptr);
        body->setVelocity(kicks[i]);
    }
    frames(240);
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 at = game->toyList[i].sprite->getPosition();
        EXPECT_TRUE(game->toyInReach(game->toyList[i])) << "kick " << i << " left it at " << at.x - w / 2 << ", "
                                                        << at.y - h / 2;
        EXPECT_LT(at.y, h / 2 + GameScene::kWallTopAboveMiddle) << "kick " << i;
    }
}

namespace {
// Holds every toy still, lying on the floor: the first `underTrack` where the claw can close on them, the rest
// in the strips beside the walls that the arms only brush.
void layToys(GameScene* game, size_t underTrack)
{
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    const float reach = Crane::kTravel + Crane::kArmFromBody;
    const float floorY = h / 2 - GameScene::kFloorBelowMiddle + 40;
    for (size_t i = 0; i < game->toyList.size(); ++i) {
        stInGameToyData& toy = game->toyList[i];
        PhysicsBody* body = bodyOf(toy.sprite);
        ASSERT_NE(body, nullptr);
        body->setGravityEnable(false);
        body->setVelocity(Vec2(0, 0));
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float out = i < underTrack ? reach - 20 : (reach + GameScene::kWallFromMiddle) / 2;
        toy.sprite->setPosition(w / 2 + side * out, floorY + static_cast<float>(i / 2) * 30);
    }
}
} // namespace

TEST_F(GameSceneTest, AMachineWhoseToysLieByTheWallsIsFilledAgainAfterAnEmptyGrab)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    ASSERT_GT(game->round.toysInMachine, game->round.restockLevel);
    layToys(game, 0);
    for (const stInGameToyData& toy : game->toyList) {
        ASSERT_TRUE(game->toyInReach(toy));
        ASSERT_FALSE(game->toyInGrasp(toy));
    }
    std::vector<Sprite*> byTheWalls;
    for (const stInGameToyData& toy : game->toyList) byTheWalls.push_back(toy.sprite);
    const int before = game->round.toysInMachine;

    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    ASSERT_TRUE(runUntil([&] { return !grabUnderWay(game); }, 1500));
    EXPECT_EQ(game->round.playState, PlayState::Filling);
    EXPECT_EQ(game->round.toysInMachine, before + game->round.startToyCount);
    // The toys by the walls stay in the machine where they lie.
    for (Sprite* sprite : byTheWalls)
        EXPECT_TRUE(std::any_of(game->toyList.begin(), game->toyList.end(),
                                [&](const stInGameToyData& t) { return t.sprite == sprite; }));
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 900));
    EXPECT_EQ(static_cast<int>(game->toyList.size()), before + game->round.startToyCount);
}

TEST_F(GameSceneTest, TheWallStripsFillTheMachineOnlyWhenFewAreLeftToGrabInPlayAndNotPastTwiceItsStart)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const int level = game->round.restockLevel, start = game->round.startToyCount;
    ASSERT_GT(static_cast<int>(game->toyList.size()), level + 1);
    struct Case {
        const char* what;
        size_t underTrack;
        PlayState state;
        int inMachine;
        bool fills;
    };
    const Case cases[] = {
        {"all by the walls", 0, PlayState::Aiming, start, true},
        {"as many under the track as the restock level", static_cast<size_t>(level), PlayState::Aiming, start, true},
        {"one more than that under the track", static_cast<size_t>(level + 1), PlayState::Aiming, start, false},
        {"a free drop of the tutorial", 0, PlayState::FreeDrop, start, false},
        {"already twice its start", 0, PlayState::Aiming, 2 * start, false},
    };
    for (const Case& c : cases) {
        layToys(game, c.underTrack);
        game->round.toysInMachine = c.inMachine;
        game->round.playState = c.state;
        game->restockWhenLow();
        EXPECT_EQ(game->round.toysInMachine, c.inMachine + (c.fills ? start : 0)) << c.what;
        EXPECT_EQ(game->round.playState, c.fills ? PlayState::Filling : c.state) << c.what;
        // Let a fill land before the next case, then take its toys out again.
        ASSERT_TRUE(runUntil([&] { return game->round.fillsRunning == 0; }, 900)) << c.what;
        while (static_cast<int>(game->toyList.size()) > start) {
            stInGameToyData& toy = game->toyList.back();
            if (toy.sprite) toy.sprite->removeFromParent();
            if (toy.glow) toy.glow->removeFromParent();
            game->toyList.pop_back();
        }
    }
}
