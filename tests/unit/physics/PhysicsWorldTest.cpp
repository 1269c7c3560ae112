// Stepping, falling, mass, damping and limits, and the debug overlay of the physics world.
#include <cfloat>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"

using namespace physics_test;

namespace {

class WorldTest : public PhysicsFixture {};

TEST_F(WorldTest, ABodyFallsAsGravitySays)
{
    world->setGravity(Vec2(0, -500));
    EXPECT_EQ(world->getGravity(), Vec2(0, -500));
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    Node* node = put(ball, Vec2(320, 1000));

    const int n = 60;
    frames(n);
    float t = n * kFrame;
    float g = 500;
    // Symplectic Euler trails the exact parabola by at most one sub-step of velocity per second of fall.
    float h = kFrame / static_cast<float>(world->getSubsteps());
    float analytic = 1000 - 0.5f * g * t * t;
    EXPECT_NEAR(ball->getPosition().y, analytic, 0.5f * g * t * h + 1e-2f);
    EXPECT_GE(ball->getPosition().y, analytic);
    EXPECT_NEAR(ball->getVelocity().y, -g * t, 1e-2f);
    EXPECT_FLOAT_EQ(ball->getPosition().x, 320);
    // The node was written back after the step.
    expectNear(node->getPosition(), ball->getPosition());
}

TEST_F(WorldTest, MoreSubstepsFollowTheParabolaCloser)
{
    auto errorWith = [this](int substeps) {
        world->setSubsteps(substeps);
        PhysicsBody* ball = PhysicsBody::createCircle(10);
        Node* node = put(ball, Vec2(100, 1000));
        frames(30);
        float t = 30 * kFrame;
        float error = std::fabs(ball->getPosition().y - (1000 - 250 * t * t));
        node->removeFromParent();
        return error;
    };
    float coarse = errorWith(1);
    float fine = errorWith(8);
    EXPECT_LT(fine, coarse / 4);
    world->setSubsteps(0);
    EXPECT_EQ(world->getSubsteps(), 1);
}

TEST_F(WorldTest, TheSceneStepsItsWorldOnceAFrame)
{
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    put(ball, Vec2(320, 1000));
    Director::getInstance()->mainLoop();
    float afterOne = ball->getPosition().y;
    EXPECT_LT(afterOne, 1000);
    EXPECT_NEAR(ball->getVelocity().y, -500 * kFrame, 1e-3f);

    world->setAutoStep(false);
    Director::getInstance()->mainLoop();
    EXPECT_FLOAT_EQ(ball->getPosition().y, afterOne);
}

TEST_F(WorldTest, GravityOffIgnoresTheWorldsGravity)
{
    PhysicsBody* floating = PhysicsBody::createCircle(10);
    floating->setGravityEnable(false);
    PhysicsBody* falling = PhysicsBody::createCircle(10);
    put(floating, Vec2(100, 800));
    put(falling, Vec2(300, 800));
    frames(30);
    EXPECT_FLOAT_EQ(floating->getPosition().y, 800);
    EXPECT_LT(falling->getPosition().y, 800);

    // Switched back on, it falls like any other.
    floating->setGravityEnable(true);
    frames(1);
    EXPECT_LT(floating->getPosition().y, 800);
}

TEST_F(WorldTest, MassComesFromDensityUntilSetAndTheMomentFollowsTheShapes)
{
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 10), PhysicsMaterial(2, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(box->getMass(), 2 * 200);
    EXPECT_NEAR(box->getMoment(), 400 * (400 + 100) / 12.0f, 1e-2f);

    box->setMass(10);
    EXPECT_FLOAT_EQ(box->getMass(), 10);
    EXPECT_NEAR(box->getMoment(), 10 * 500 / 12.0f, 1e-3f);

    // Two shapes beside the origin: each carries half the mass at 10 units (parallel axes).
    PhysicsBody* pair = PhysicsBody::create();
    pair->addShape(PhysicsShapeBox::create(Size(20, 10), PHYSICSSHAPE_MATERIAL_DEFAULT, Vec2(10, 0)));
    pair->addShape(PhysicsShapeBox::create(Size(20, 10), PHYSICSSHAPE_MATERIAL_DEFAULT, Vec2(-10, 0)));
    pair->setMass(10);
    EXPECT_NEAR(pair->getMoment(), 2 * (5 * 500 / 12.0f + 5 * 100), 1e-2f);

    // A mass set explicitly stays when shapes change; the moment is recomputed.
    pair->removeShape(pair->getShapes().back());
    EXPECT_FLOAT_EQ(pair->getMass(), 10);
    EXPECT_NEAR(pair->getMoment(), 10 * 500 / 12.0f + 10 * 100, 1e-2f);

    pair->setRotationEnable(false);
    EXPECT_TRUE(std::isinf(pair->getMoment()));
}

TEST_F(WorldTest, BadMassesAreRefusedAndStaticBodiesKeepAHugeOne)
{
    PhysicsBody* floor = PhysicsBody::createEdgeBox(Size(554, 1));
    EXPECT_FALSE(floor->isDynamic());
    floor->setMass(FLT_MAX);
    EXPECT_FLOAT_EQ(floor->getMass(), FLT_MAX);
    put(floor, Vec2(320, 210));

    LogCapture log;
    PhysicsBody* ball = PhysicsBody::createCircle(5);
    ball->setMass(-1);
    ball->setMass(NAN);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_NEAR(ball->getMass(), 0.1f * 3.14159265f * 25, 1e-3f);
    put(ball, Vec2(320, 600));
    frames(120);
    EXPECT_TRUE(std::isfinite(ball->getPosition().y));
    EXPECT_GT(ball->getPosition().y, 210);  // on the floor, not through it
}

TEST_F(WorldTest, AStaticBodyTurnedDynamicFallsWithItsShapesMass)
{
    PhysicsBody* plank = PhysicsBody::createEdgeBox(Size(40, 10), PhysicsMaterial(1, 0.5f, 0.5f));
    put(plank, Vec2(320, 800));
    frames(10);
    EXPECT_FLOAT_EQ(plank->getPosition().y, 800);
    plank->setDynamic(true);
    EXPECT_NEAR(plank->getMass(), plank->getFirstShape()->getArea(), 1e-3f);
    EXPECT_GT(plank->getMoment(), 0);
    frames(10);
    EXPECT_LT(plank->getPosition().y, 800);
    plank->setDynamic(false);
    EXPECT_EQ(plank->getVelocity(), Vec2());
}

struct MotionCase {
    const char* name;
    float linearDamping, angularDamping, velocityLimit, angularLimit;
    Vec2 v0;
    float w0;
    bool gravity;
};

TEST_F(WorldTest, DampingAndLimitsActInEverySubstep)
{
    const float inf = INFINITY;
    const MotionCase cases[] = {
        {"linear damping", 1.0f, 0, inf, inf, Vec2(100, 0), 0, false},
        {"angular damping", 0, 2.0f, inf, inf, Vec2(), 3.0f, false},
        {"both with gravity", 0.7f, 1.0f, inf, inf, Vec2(50, 0), -4.0f, true},
        {"velocity limit", 0, 0, 50, inf, Vec2(300, 40), 0, false},
        {"limit caps gravity", 0, 0, 100, inf, Vec2(), 0, true},
        {"angular limit 0", 0, 0, inf, 0, Vec2(), 5.0f, false},
        {"angular limit 1", 0, 0, inf, 1, Vec2(), -5.0f, false},
    };
    const int substepsPerSecond = 60 * world->getSubsteps();
    const double h = 1.0 / substepsPerSecond;
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsBody* body = PhysicsBody::createCircle(10);
        body->setLinearDamping(c.linearDamping);
        body->setAngularDamping(c.angularDamping);
        body->setVelocityLimit(c.velocityLimit);
        body->setAngularVelocityLimit(c.angularLimit);
        body->setGravityEnable(c.gravity);
        Node* node = put(body, Vec2(320, 5000));
        body->setVelocity(c.v0);
        body->setAngularVelocity(c.w0);
        frames(60);

        // The model written in PhysicsWorld.h, one sub-step at a time.
        double vx = c.v0.x, vy = c.v0.y, w = c.w0;
        for (int i = 0; i < substepsPerSecond; ++i) {
            if (c.gravity) vy += -500 * h;
            vx /= 1 + h * c.linearDamping;
            vy /= 1 + h * c.linearDamping;
            w /= 1 + h * c.angularDamping;
            double speed = std::hypot(vx, vy);
            if (speed > c.velocityLimit) {
                vx *= c.velocityLimit / speed;
                vy *= c.velocityLimit / speed;
            }
            w = std::fmax(-c.angularLimit, std::fmin(c.angularLimit, w));
        }
        EXPECT_NEAR(body->getVelocity().x, vx, 1e-2);
        EXPECT_NEAR(body->getVelocity().y, vy, 1e-2);
        EXPECT_NEAR(body->getAngularVelocity(), w, 1e-4);
        node->removeFromParent();
    }
}

TEST_F(WorldTest, AVelocitySetAboveTheLimitMovesOnceThenIsClamped)
{
    PhysicsBody* body = PhysicsBody::createCircle(10);
    body->setGravityEnable(false);
    body->setVelocityLimit(100);
    body->setAngularVelocityLimit(0);
    put(body, Vec2(0, 500));
    body->setVelocity(Vec2(1000, 0));
    body->setAngularVelocity(6);
    frames(1);
    float h = kFrame / static_cast<float>(world->getSubsteps());
    // First sub-step at the set speed, the rest at the limit.
    EXPECT_NEAR(body->getPosition().x, 1000 * h + 100 * (kFrame - h), 1e-3f);
    EXPECT_FLOAT_EQ(body->getVelocity().x, 100);
    EXPECT_NEAR(body->getRotation(), -6 * h * 180 / 3.14159265f, 1e-3f);
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 0);
}

TEST_F(WorldTest, ATravelSpeedLimitHoldsFromTheFirstSubStep)
{
    // A velocity set from outside, as the solver leaves one, moves the body no faster than the limit even in
    // the sub-step right after it (the velocity limit lets that one through).
    PhysicsBody* kicked = PhysicsBody::createCircle(10);
    kicked->setGravityEnable(false);
    kicked->setTravelSpeedLimit(100);
    put(kicked, Vec2(0, 500));
    kicked->setVelocity(Vec2(1e6f, 0));
    frames(1);
    EXPECT_NEAR(kicked->getPosition().x, 100 * kFrame, 1e-3f);
    EXPECT_FLOAT_EQ(kicked->getVelocity().x, 100);
}

TEST_F(WorldTest, AllBodiesCanBeListedAndFoundByTag)
{
    floorAt(100);
    for (int i = 0; i < 5; ++i) {
        PhysicsBody* toy = PhysicsBody::createBox(Size(30, 30));
        toy->setTag(i + 1);
        put(toy, Vec2(100 + 60 * i, 500));
    }
    EXPECT_EQ(world->getAllBodies().size(), 6u);
    ASSERT_NE(world->getBody(3), nullptr);
    EXPECT_EQ(world->getBody(3)->getTag(), 3);
    EXPECT_EQ(world->getBody(42), nullptr);

    // The punch: every toy gets an upward velocity.
    for (PhysicsBody* body : world->getAllBodies()) {
        if (body->getTag() < 999) body->setVelocity(Vec2(0, 300));
    }
    frames(1);
    for (PhysicsBody* body : world->getAllBodies()) {
        if (body->getTag() < 999) {
            EXPECT_GT(body->getPosition().y, 500);
        }
    }
}

TEST_F(WorldTest, DebugOverlayDrawsEveryShapeAndJoint)
{
    PhysicsBody* anchor = PhysicsBody::createEdgeBox(Size(100, 20));
    put(anchor, Vec2(320, 800));
    PhysicsBody* ball = PhysicsBody::createCircle(10);
    put(ball, Vec2(320, 700));
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 20));
    put(box, Vec2(200, 700));
    world->addJoint(PhysicsJointDistance::construct(anchor, ball, Vec2(), Vec2()));

    Renderer* renderer = Director::getInstance()->getRenderer();
    auto drawsWith = [&](int mask) {
        world->setDebugDrawMask(mask);
        renderer->beginFrame(640, 1136, 640, 1136, false);
        scene->drawPhysicsDebug(renderer);
        unsigned draws = renderer->getStats().draws;
        renderer->endFrame();
        return draws;
    };
    unsigned shapes = drawsWith(PhysicsWorld::DEBUGDRAW_SHAPE);
    unsigned joints = drawsWith(PhysicsWorld::DEBUGDRAW_JOINT);
    EXPECT_GE(shapes, 4u + 4u + 2u);  // four edges, the box's outline and fill, the circle
    EXPECT_GE(joints, 1u);
    EXPECT_EQ(drawsWith(PhysicsWorld::DEBUGDRAW_ALL), shapes + joints);
    EXPECT_EQ(drawsWith(PhysicsWorld::DEBUGDRAW_NONE), 0u);
}

} // namespace

TEST_F(WorldTest, AKinematicBodyGoesAtItsSpeedWhateverLiesOnIt)
{
    // A heavy box resting on a lighter one that rises at a set speed: nothing, gravity included, slows it.
    PhysicsBody* lift = PhysicsBody::createBox(Size(100, 20));
    put(lift, Vec2(320, 300));
    PhysicsBody* load = PhysicsBody::createBox(Size(80, 80));
    load->setMass(1e9f);
    put(load, Vec2(320, 351));
    lift->setKinematic(true);
    lift->setVelocity(Vec2(0, 120));
    frames(60);
    EXPECT_NEAR(lift->getPosition().y, 420, 1);
    EXPECT_GT(load->getPosition().y, 440) << "the load was carried up";
    // Back to dynamic it falls again from the speed it had.
    lift->setKinematic(false);
    frames(30);
    EXPECT_LT(lift->getVelocity().y, 120);
}

TEST_F(WorldTest, AHingeMotorTurnsWithinItsStops)
{
    // An arm pinned to a fixed body: the motor turns it counter-clockwise at its rate until the stop holds it.
    PhysicsBody* base = PhysicsBody::createBox(Size(40, 40));
    base->setDynamic(false);
    put(base, Vec2(320, 500));
    PhysicsBody* arm = PhysicsBody::createBox(Size(100, 10), PHYSICSSHAPE_MATERIAL_DEFAULT, Vec2(50, 0));
    arm->setGravityEnable(false);
    put(arm, Vec2(320, 500));
    PhysicsJointDistance* pin = PhysicsJointDistance::construct(base, arm, Vec2(), Vec2());
    ASSERT_NE(pin, nullptr);
    pin->setCollisionEnable(false);  // the arm's root lies inside the base
    ASSERT_TRUE(world->addJoint(pin));
    PhysicsJointRotaryLimit* stops = PhysicsJointRotaryLimit::construct(base, arm, -0.2f, 0.5f);
    ASSERT_NE(stops, nullptr);
    ASSERT_TRUE(world->addJoint(stops));
    PhysicsJointMotor* motor = PhysicsJointMotor::construct(base, arm, 1.0f);
    ASSERT_NE(motor, nullptr);
    // A motor of unlimited torque would fight the stops to a draw; a real one gives way to them.
    motor->setMaxForce(arm->getMoment() * 100);
    ASSERT_TRUE(world->addJoint(motor));

    frames(12);  // 0.2 s at 1 rad/s
    EXPECT_NEAR(-arm->getRotation(), 0.2f * 57.2958f, 1.5f) << "counter-clockwise at its rate";
    frames(60);
    EXPECT_NEAR(-arm->getRotation(), 0.5f * 57.2958f, 1.0f) << "held at the closed stop";
    motor->setRate(-1.0f);
    frames(90);
    EXPECT_NEAR(-arm->getRotation(), -0.2f * 57.2958f, 1.0f) << "and at the open one";

    // Without torque the motor does nothing: a spin given to the arm carries it to the other stop.
    motor->setMaxForce(0);
    arm->setAngularVelocity(3);
    frames(30);
    EXPECT_NEAR(-arm->getRotation(), 0.5f * 57.2958f, 1.0f);
    EXPECT_EQ(PhysicsJointRotaryLimit::construct(base, arm, 0.5f, 0.1f), nullptr) << "min above max";
}
