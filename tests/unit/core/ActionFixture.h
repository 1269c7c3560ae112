// Shared set-up of the action tests: a running scene on the view-less director, frames of exactly 1/60 s,
// and a probe action that counts how it is driven.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }

    ActionManager* manager() const { return Director::getInstance()->getActionManager(); }

    Node* addNode(const Vec2& position = Vec2())
    {
        Node* node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    // One frame of the action phase, then the pool drain that ends every frame; `frame` counts from 1 for the
    // first step after runAction.
    void stepFrame()
    {
        ++frame;
        manager()->update(kFrame);
        AutoreleasePool::getInstance().drain();
    }
    void stepFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            stepFrame();
    }

    Scene* scene = nullptr;
    int frame = 0;
};

// Records every start, stop and update it gets, so tests can see how a composite drove its children.
class ProbeAction : public ActionInterval {
public:
    static ProbeAction* create(float duration)
    {
        auto* probe = new ProbeAction();
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void stop() override
    {
        ++stops;
        ActionInterval::stop();
    }
    void update(float t) override
    {
        updates.push_back(t);
        if (t == 1.0f)
            ++ends;
    }
    ProbeAction* clone() const override { return create(_duration); }

    int starts = 0;
    int stops = 0;
    int ends = 0;  // updates with exactly t = 1
    std::vector<float> updates;
};

} // namespace engine::test
