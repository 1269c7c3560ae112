// Play never wedges: whatever the machine holds, a grab ends with the crane at the top, the arms stay on their
// hinges inside the machine, a paid drop ends in a result and the bonus room popup always closes.
#include "GameSceneFixture.h"

using namespace engine;

namespace {
PhysicsBody* bodyOf(Node* node) { return node ? dynamic_cast<PhysicsBody*>(node->getPhysicsBody()) : nullptr; }

// Puts the crane (not yet dropped) at x.
void placeCrane(GameScene* game, float x)
{
    const Crane& c = game->crane;
    float dx = x - c.body()->getPositionX();
    for (Sprite* part : {c.body(), c.leftArm(), c.rightArm()}) part->setPositionX(part->getPositionX() + dx);
}

bool grabOver(const GameScene* game) { return game->round.playState == PlayState::Aiming || game->round.playState == PlayState::Prize; }
} // namespace

TEST_F(GameSceneTest, NothingInTheMachineCanHoldTheRise)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    const float w = game->visibleSize.width, h = game->visibleSize.height;
    placeCrane(game, w / 2 + 120);
    game->doCheckPush();
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Rising; }, 900));

    // A ledge of the machine right over the claw, as solid as the walls: a crane that can be held would
    // stay under it for ever.
    PhysicsBody* ledge = PhysicsBody::createBox(Size(400, 40));
    ledge->setDynamic(false);
    ledge->setTag(GameScene::kTagWall);
    Node* holder = Node::create();
    holder->setPosition(game->crane.body()->getPosition() + Vec2(0, 90));
    holder->setPhysicsBody(ledge);
    game->getParent()->addChild(holder);

    float highest = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (game->round.hasCrane && game->crane.bodyPhysics())
                highest = std::max(highest, game->crane.body()->getPositionY());
            return grabOver(game);
        },
        60 * 8))
        << "the grab did not end; the crane got to y " << highest;
    EXPECT_GE(highest, h + 200);
}

TEST_F(GameSceneTest, ArmsStayOnTheirHingesAndInsideTheMachine)
{
    enter(11);
    const float w = game->visibleSize.width;
    for (float x : {w / 2 - 120, w / 2 + 120, w / 2}) {
        ASSERT_TRUE(waitAiming());
        placeCrane(game, x);
        game->doCheckPush();
        ASSERT_EQ(game->round.playState, PlayState::Dropping);
        int frame = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                if (grabOver(game)) return true;
                ++frame;
                const Crane& c = game->crane;
                float body = c.body()->getRotation();
                // Node rotation is clockwise: the left arm closes towards negative, the right towards positive.
                float left = c.leftArm()->getRotation() - body, right = c.rightArm()->getRotation() - body;
                // The stops are 80 degrees closed and 4 open; a hard knock may press an arm a few degrees past one.
                EXPECT_TRUE(left >= -88 && left <= 12) << "left arm at " << left << " at frame " << frame;
                EXPECT_TRUE(right >= -12 && right <= 88) << "right arm at " << right << " at frame " << frame;
                for (Sprite* arm : {c.leftArm(), c.rightArm()}) {
                    PhysicsBody* b = bodyOf(arm);
                    if (!b || arm->getPositionY() > game->visibleSize.height / 2 + 50) continue;
                    for (PhysicsShape* shape : b->getShapes()) {
                        auto* polygon = dynamic_cast<PhysicsShapePolygon*>(shape);
                        if (!polygon) continue;
                        for (const Vec2& p : polygon->getPoints()) {
                            float px = b->local2World(p).x;
                            EXPECT_TRUE(px >= w / 2 - 280 && px <= w / 2 + 280)
                                << "an arm reached x " << px << " at frame " << frame;
                        }
                    }
                }
                return false;
            },
            60 * 12));
        if (game->round.playState == PlayState::Prize) closeAllPrizes();
        if (HasFailure()) return;
    }
}

TEST_F(GameSceneTest, ADropMadeJustBeforeTheBonusRoomOpensEndsInAResult)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // The last toy of the machine was just caught: the next crane opens the bonus room a second after it
    // appears, and the player drops at once.
    for (int t : GameData::machineToys(11)) dm()->AddToy(t);
    dm()->gold = 250;  // above the refill's cap, so only the drop changes it
    game->createCrane();
    frames(10);
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->gold, 240);

    bool rose = false;
    ASSERT_TRUE(runUntil(
        [&] {
            rose = rose || game->round.playState == PlayState::Rising || game->round.playState == PlayState::Loosening;
            EXPECT_NE(game->round.playState, PlayState::BonusRoom) << "the popup opened over the drop";
            return grabOver(game);
        },
        60 * 12));
    EXPECT_TRUE(rose) << "the drop closed and rose to a result";
    EXPECT_EQ(dm()->rooms[20].state, 1) << "the room is open already";
    if (game->round.playState == PlayState::Prize) closeAllPrizes();
    // Aiming again, the popup comes; it closes and play goes on.
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::BonusRoom; }, 600));
    game->doClose();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->gold, 240) << "one drop, paid once";
}

TEST_F(GameSceneTest, EnteringACompleteMachineShowsTheBonusRoomAfterTheFillAndItCloses)
{
    for (bool withBack : {false, true}) {
        enter(11, [](DataManager& d) {
            for (int t : GameData::machineToys(11)) d.AddToy(t);
            d.rooms[20].state = 0;
        });
        // Not during the fill: the popup waits until the player can aim.
        ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::BonusRoom; }, 900));
        EXPECT_EQ(game->round.fillsRunning, 0);
        ASSERT_NE(game->popup.panel(), nullptr);
        frames(120);
        EXPECT_EQ(game->round.playState, PlayState::BonusRoom) << "nothing else takes the state while it is open";
        if (withBack) backKey();
        else game->doClose();
        EXPECT_EQ(game->round.playState, PlayState::Aiming);
        ASSERT_TRUE(waitAiming());
        game->doCheckPush();
        EXPECT_EQ(game->round.playState, PlayState::Dropping) << "play goes on";
    }
}

TEST_F(GameSceneTest, ADropThatNeverLandsStillClosesAndEnds)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    emptyMachine();
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::Dropping);
    // Caught on nothing, hanging where it is: no toy and no floor ever touches it.
    for (PhysicsBody* body : {game->crane.bodyPhysics(), game->crane.leftArmPhysics(), game->crane.rightArmPhysics()}) {
        body->setGravityEnable(false);
        body->setVelocity(Vec2(0, 0));
    }
    frames(Crane::kMaxDropTicks - 10);
    EXPECT_EQ(game->round.playState, PlayState::Dropping) << "a drop has its time to land";
    ASSERT_TRUE(runUntil([&] { return game->round.playState != PlayState::Dropping; }, 30));
    EXPECT_EQ(game->round.playState, PlayState::Gripping);
    EXPECT_TRUE(runUntil([&] { return grabOver(game); }, 60 * 10));
}
