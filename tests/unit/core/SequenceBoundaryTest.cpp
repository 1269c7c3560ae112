// A sequence ending in an instant action, whose delay ends on a frame boundary: the float sum of frame times
// can reach the end a rounding early, and the last action must still run exactly once.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

TEST(SequenceBoundary, DelayThenCallRunsTheCallOnceForEveryDelayOnAFrameBoundary)
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
    int calls[40] = {};
    for (int i = 0; i < 40; ++i)
        scene->runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * 0.05f),
                                          CallFunc::create([&calls, i] { ++calls[i]; }), nullptr));
    for (int frame = 0; frame < 150; ++frame) Director::getInstance()->mainLoop();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(calls[i], 1) << "delay " << i * 0.05f << " s";
    Director::destroyInstance();
}
