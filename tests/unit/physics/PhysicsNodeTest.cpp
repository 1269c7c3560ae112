// Bodies and their nodes: the pose both ways, the rotation convention, entering and leaving the world, and
// distance joints between bodies.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"

using namespace physics_test;

namespace {

constexpr float kPi = 3.14159265f;

class NodeLinkTest : public PhysicsFixture {};

TEST_F(NodeLinkTest, TheBodySitsAtTheNodesAnchorAndFollowsTheGamesMoves)
{
    Node* layer = Node::create();
    layer->setPosition(100, 50);
    scene->addChild(layer);
    PhysicsBody* body = PhysicsBody::createBox(Size(40, 40));
    body->setGravityEnable(false);
    Node* node = Node::create();
    node->setContentSize(Size(40, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 20);
    node->setPhysicsBody(body);
    layer->addChild(node);
    EXPECT_EQ(body->getNode(), node);
    expectNear(body->getPosition(), Vec2(110, 70));

    node->setPosition(30, 40);
    expectNear(body->getPosition(), Vec2(130, 90));

    // Clockwise node degrees are a negative body angle.
    node->setRotation(30);
    EXPECT_NEAR(body->getRotation(), 30, 1e-4f);
    float a = -30 * kPi / 180;
    expectNear(body->local2World(Vec2(10, 0)), Vec2(130 + 10 * std::cos(a), 90 + 10 * std::sin(a)));
    expectNear(body->world2Local(body->local2World(Vec2(3, 4))), Vec2(3, 4));
}

TEST_F(NodeLinkTest, StepsWriteTheBodyBackIntoItsParentsSpace)
{
    Node* layer = Node::create();
    layer->setPosition(200, 300);
    layer->setRotation(90);  // the layer's x axis points down the screen
    scene->addChild(layer);
    PhysicsBody* body = PhysicsBody::createCircle(10);
    body->setGravityEnable(false);
    Node* node = put(body, Vec2(0, 0), layer);
    expectNear(body->getPosition(), Vec2(200, 300));
    EXPECT_NEAR(body->getRotation(), 90, 1e-4f);

    body->setVelocity(Vec2(60, 0));    // to the right on screen
    body->setAngularVelocity(kPi / 2);  // a quarter turn counter-clockwise per second
    frames(60);
    expectNear(body->getPosition(), Vec2(260, 300), 1e-2f);
    expectNear(node->getPosition(), Vec2(0, 60), 1e-2f);  // screen right is the layer's +y
    EXPECT_NEAR(body->getRotation(), 0, 1e-2f);
    EXPECT_NEAR(node->getRotation(), -90, 1e-2f);
    expectNear(node->convertToWorldSpace(node->getAnchorPointInPoints()), body->getPosition(), 1e-2f);

    // Static bodies are not written back; they stay where the game put them.
    PhysicsBody* wall = PhysicsBody::createEdgeBox(Size(10, 10));
    Node* wallNode = put(wall, Vec2(50, 50));
    frames(10);
    EXPECT_EQ(wallNode->getPosition(), Vec2(50, 50));
}

TEST_F(NodeLinkTest, ANodeTakesItsBodyInAndOutOfTheWorld)
{
    PhysicsBody* body = PhysicsBody::createCircle(10);
    Node* node = Node::create();
    node->setPosition(320, 600);
    node->setPhysicsBody(body);
    EXPECT_EQ(body->getWorld(), nullptr);  // not in the scene yet

    node->retain();
    scene->addChild(node);
    EXPECT_EQ(body->getWorld(), world);
    frames(10);
    EXPECT_LT(body->getPosition().y, 600);

    node->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
    float y = body->getPosition().y;
    frames(10);
    EXPECT_EQ(body->getPosition().y, y);

    // Back in, from where the node is now.
    node->setPosition(100, 800);
    scene->addChild(node);
    node->release();
    EXPECT_EQ(world->getAllBodies().size(), 1u);
    frames(1);
    EXPECT_NEAR(body->getPosition().x, 100, 1e-3f);
    EXPECT_LT(body->getPosition().y, 800);

    // A body replaced on its node leaves with it; a body explicitly removed stays out.
    PhysicsBody* other = PhysicsBody::createBox(Size(10, 10));
    node->setPhysicsBody(other);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(other->getWorld(), world);
    other->removeFromWorld();
    EXPECT_TRUE(world->getAllBodies().empty());

    // A scene without physics has no world to join.
    Scene* plain = Scene::create();
    PhysicsBody* lonely = PhysicsBody::createCircle(5);
    Node* holder = Node::create();
    holder->setPhysicsBody(lonely);
    plain->addChild(holder);
    Director::getInstance()->replaceScene(plain);
    Director::getInstance()->mainLoop();
    EXPECT_EQ(lonely->getWorld(), nullptr);
}

TEST_F(NodeLinkTest, ADistanceJointKeepsTheDistanceItWasMadeWith)
{
    PhysicsBody* hook = PhysicsBody::createEdgeBox(Size(20, 20));
    put(hook, Vec2(320, 800));
    PhysicsBody* bob = PhysicsBody::createCircle(10);
    put(bob, Vec2(420, 800));
    // Anchors in each body's own space: 10 to the right of the hook, 10 to the left of the bob.
    PhysicsJointDistance* joint = PhysicsJointDistance::construct(hook, bob, Vec2(10, 0), Vec2(-10, 0));
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->getDistance(), 80);
    ASSERT_TRUE(world->addJoint(joint));
    EXPECT_EQ(world->getAllJoints().size(), 1u);
    EXPECT_EQ(bob->getJoints().size(), 1u);

    float lowest = 800;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lowest = std::fmin(lowest, bob->getPosition().y);
        float d = hook->local2World(Vec2(10, 0)).distance(bob->local2World(Vec2(-10, 0)));
        ASSERT_NEAR(d, 80, 0.8f) << "frame " << i;
    }
    EXPECT_LT(lowest, 730);  // it swung down

    // Removed, the bob falls free.
    world->removeJoint(joint);
    EXPECT_TRUE(bob->getJoints().empty());
    frames(60);
    EXPECT_GT(hook->local2World(Vec2(10, 0)).distance(bob->getPosition()), 200);
}

TEST_F(NodeLinkTest, JointsNeedTheirBodiesInTheWorldAndLeaveWithThem)
{
    PhysicsBody* crane = PhysicsBody::createBox(Size(40, 20));
    Node* craneNode = put(crane, Vec2(320, 900));
    PhysicsBody* arm = PhysicsBody::createBox(Size(10, 40));
    Node* armNode = Node::create();
    armNode->setPosition(270, 900);
    armNode->setPhysicsBody(arm);

    LogCapture log;
    EXPECT_EQ(PhysicsJointDistance::construct(crane, crane, Vec2(), Vec2()), nullptr);
    EXPECT_EQ(PhysicsJointDistance::construct(crane, nullptr, Vec2(), Vec2()), nullptr);
    PhysicsJointDistance* joint = PhysicsJointDistance::construct(crane, arm, Vec2(-42, 0), Vec2());
    EXPECT_FALSE(world->addJoint(joint));  // the arm is not in the world yet
    EXPECT_EQ(log.lines().size(), 3u);

    scene->addChild(armNode);
    ASSERT_TRUE(world->addJoint(joint));
    frames(5);
    armNode->removeFromParent();
    EXPECT_TRUE(world->getAllJoints().empty());
    EXPECT_TRUE(crane->getJoints().empty());
    EXPECT_EQ(joint->getWorld(), nullptr);
    frames(5);
    craneNode->removeFromParent();
    EXPECT_TRUE(world->getAllBodies().empty());
}

TEST_F(NodeLinkTest, AJointMadeAndAddedInsideACallbackWorksAfterTheStep)
{
    PhysicsBody* floor = floorAt(100);
    floor->getFirstShape()->setContactTestBitmask(-1);
    PhysicsBody* anchor = PhysicsBody::createEdgeBox(Size(10, 10));
    put(anchor, Vec2(320, 600));
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    put(ball, Vec2(320, 130));

    PhysicsJointDistance* made = nullptr;
    PhysicsContactListener* listener = PhysicsContactListener::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        if (!made) {
            made = PhysicsJointDistance::construct(anchor, ball, Vec2(), Vec2());
            world->addJoint(made);
        }
        return true;
    };
    world->addContactListener(listener);
    frames(20);
    ASSERT_NE(made, nullptr);
    float length = made->getDistance();
    ball->setVelocity(Vec2(400, 0));  // free, it would fly off sideways
    frames(30);
    EXPECT_GT(ball->getPosition().y, 140);
    EXPECT_NEAR(anchor->getPosition().distance(ball->getPosition()), length, 1.0f);
}

} // namespace
