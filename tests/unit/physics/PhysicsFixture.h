// A running physics scene on the view-less director, and helpers to put bodies on nodes in it.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = PhysicsScene::create();
        Director::getInstance()->runWithScene(scene);
        world = scene->getPhysicsWorld();
        world->setGravity(Vec2(0, -500));
    }

    void TearDown() override { Director::destroyInstance(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) world->step(kFrame);
    }

    // A node carrying the body, placed at position in parent (the scene by default).
    Node* put(PhysicsBody* body, const Vec2& position, Node* parent = nullptr)
    {
        Node* node = Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    // A static floor segment 400 wide whose surface is at y.
    PhysicsBody* floorAt(float y)
    {
        PhysicsBody* floor = PhysicsBody::createEdgeSegment(Vec2(-200, 0), Vec2(200, 0));
        floor->setTag(999);
        put(floor, Vec2(320, y));
        return floor;
    }

    PhysicsScene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

inline void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace physics_test
