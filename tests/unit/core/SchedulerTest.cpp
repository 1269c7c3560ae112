// Timers and per-frame updates on the scene clock, including changes made from inside a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {
// Attaches callbacks to nodes on a running scene, steps the director a fixed number of frames and
// counts the calls. The counts depend on a constant 1/60 s step and on a timer's first frame only
// starting its clock, so a 1 s timer fires on frame 61 and not 60.
constexpr float kDt = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    Scene* scene = nullptr;
};

// Node whose per-frame update appends its name to a vector owned by the test, which must outlive
// the node.
struct Ticker : Node {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void update(float) override { log->push_back(name); }
    static Ticker* make(std::vector<std::string>* log, const std::string& name)
    {
        auto* t = new Ticker();
        t->log = log;
        t->name = name;
        // Leaves the new node to the autorelease pool, so a test should give it a parent before
        // running frames.
        t->autorelease();
        return t;
    }
};
} // namespace

TEST_F(SchedulerTest, IntervalTimerFiresOncePerInterval)
{
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 1.0f, "tick");
    frames(60);
    EXPECT_EQ(calls, 0);  // the first frame only starts the timer
    frames(1);
    EXPECT_EQ(calls, 1);
    // 361 frames in total: one to start the clock and six full intervals of 60.
    frames(60 * 5);
    EXPECT_EQ(calls, 6);
}

TEST_F(SchedulerTest, OnceAfterDelayAndRepeatCounts)
{
    Node* n = Node::create();
    scene->addChild(n);
    int once = 0, repeated = 0;
    n->scheduleOnce([&](float) { ++once; }, 2.0f, "once");
    n->schedule([&](float) { ++repeated; }, 0.5f, 2, 0.0f, "three");
    // Three seconds pass both the 2 s delay and the end of the repeats, so both keys must be gone
    // by then.
    frames(60 * 3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // the first call and two repeats
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_FALSE(n->isScheduled("three"));
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameAndStopWithTheNode)
{
    std::vector<std::string> log;
    Ticker* a = Ticker::make(&log, "a");
    scene->addChild(a);
    a->scheduleUpdate();
    frames(3);
    EXPECT_EQ(log.size(), 3u);
    a->removeFromParent();
    frames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SchedulerTest, NodeNotRunningHasItsTimersPaused)
{
    Node* n = Node::create();
    // The node has no parent during the first frames, so the test's own reference keeps it alive.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "every");
    frames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    frames(5);
    EXPECT_GT(calls, 0);
    n->release();
}

TEST_F(SchedulerTest, CallbacksMayRemoveTheirTargetAndScheduleMore)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bCalls = 0, lateCalls = 0;
    // The remover is set up before b's timer, and b must not be called even in the same tick.
    a->schedule(
        [&](float) {
            // Removing a sibling and adding a timer mid-tick must neither crash nor call the removed one.
            b->removeFromParent();
            // Dropping its own timer makes this run once, so b, which may be gone by then, is not
            // touched again.
            a->unschedule("remover");
            a->schedule([&](float) { ++lateCalls; }, "late");
        },
        "remover");
    b->schedule([&](float) { ++bCalls; }, "b");
    frames(4);
    EXPECT_EQ(bCalls, 0);
    EXPECT_GT(lateCalls, 0);
}

TEST_F(SchedulerTest, SameKeyReplacesTheInterval)
{
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 1.0f, "k");
    n->schedule([&](float) { ++calls; }, 0.5f, "k");
    frames(61);
    // The 0.5 s timer fires on frames 31 and 61. Had the first timer survived, it would add a
    // third call on frame 61.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersButFramesGoOn)
{
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "every");
    frames(2);
    int before = calls;
    Director::getInstance()->pause();
    frames(5);
    EXPECT_EQ(calls, before);
    Director::getInstance()->resume();
    frames(1);
    // Exactly one call: the five paused frames are not made up for.
    EXPECT_EQ(calls, before + 1);
    EXPECT_FLOAT_EQ(Director::getInstance()->getDeltaTime(), kDt);
}
