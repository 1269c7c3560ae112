// Action timing and end states at 1/60 s frames: when each action starts, which frame it ends on, and that the
// composites give every child exactly one t = 1.
#include <cmath>
#include <functional>
#include <string>

#include "ActionFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace engine::test;

namespace {
class ActionTest : public ActionFixture {};
} // namespace

TEST_F(ActionTest, MoveToLandsExactlyOnItsEndAfterSixtyFrames)
{
    // Awkward start and end values: the end must not be start + (end - start) with float rounding.
    Node* node = addNode(Vec2(0.1f, 0.3f));
    node->runAction(MoveTo::create(1.0f, Vec2(0.7f, 1234.567f)));

    stepFrame();  // the first step is time 0
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.3f));
    stepFrames(29);  // frame 30: t = 29/60
    EXPECT_NEAR(node->getPositionX(), 0.1f + 0.6f * 29.0f / 60.0f, 1e-5f);
    stepFrames(30);  // frame 60: one frame short
    EXPECT_LT(node->getPositionY(), 1234.567f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrame();  // frame 61: sixty frames of time have passed
    EXPECT_EQ(node->getPosition(), Vec2(0.7f, 1234.567f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, DurationsInFramesDoNotDriftWithRounding)
{
    // Each duration must end on frame round(duration * 60) + 1, however 1/60 rounds in float.
    struct Case {
        float seconds;
        int endFrame;
    };
    for (const Case& c : {Case{0.01f, 2}, Case{0.05f, 4}, Case{0.1f, 7}, Case{0.25f, 16}, Case{0.3f, 19},
                          Case{1.4f, 85}, Case{2.0f, 121}, Case{3.0f, 181}}) {
        SCOPED_TRACE(c.seconds);
        Node* node = addNode();
        int calledAt = 0;
        frame = 0;
        node->runAction(Sequence::create(DelayTime::create(c.seconds), CallFunc::create([&] { calledAt = frame; }),
                                         nullptr));
        while (node->getNumberOfRunningActions() > 0 && frame < 400)
            stepFrame();
        EXPECT_EQ(calledAt, c.endFrame);
        EXPECT_EQ(frame, c.endFrame);
    }
}

TEST_F(ActionTest, SequenceCallsItsCallbackOnceOnTheFrameTheMoveEnds)
{
    Node* node = addNode(Vec2(5, 5));
    std::vector<int> calls;
    Vec2 positionAtCall;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] {
                                         calls.push_back(frame);
                                         positionAtCall = node->getPosition();
                                     }),
                                     nullptr));
    stepFrames(40);
    EXPECT_EQ(calls, std::vector<int>{31});
    EXPECT_EQ(positionAtCall, Vec2(15, 5));
}

TEST_F(ActionTest, SequenceRunsChildrenInOrderAndInstantsBetweenThemAtTheBoundary)
{
    Node* node = addNode();
    std::string log;
    auto mark = [&](const char* what) { return CallFunc::create([&log, &node, what, this] {
                                            log += what + std::string("@") + std::to_string(frame) + ":" +
                                                   std::to_string(static_cast<int>(node->getPositionX())) + " ";
                                        }); };
    node->runAction(Sequence::create(mark("a"), MoveBy::create(0.1f, Vec2(10, 0)), mark("b"), mark("c"),
                                     MoveBy::create(0.1f, Vec2(10, 0)), mark("d"), nullptr));
    stepFrames(20);
    EXPECT_EQ(log, "a@1:0 b@7:10 c@7:10 d@13:20 ");
}

TEST_F(ActionTest, EveryChildGetsOneEndUpdateEvenWhenAFrameSpansSeveral)
{
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(std::vector<ProbeAction*>&)> build;
        int probes;
        int endsEach;
    };
    auto probes = [](std::vector<ProbeAction*>& out, std::initializer_list<float> durations) {
        for (float d : durations)
            out.push_back(ProbeAction::create(d));
    };
    const Case cases[] = {
        {"sequence", [&](auto& p) { probes(p, {0.1f, 0.2f, 0.3f}); return Sequence::create(p[0], p[1], p[2], nullptr); }, 3, 1},
        {"spawn", [&](auto& p) { probes(p, {0.1f, 0.5f}); return Spawn::create(p[0], p[1], nullptr); }, 2, 1},
        {"repeat", [&](auto& p) { probes(p, {0.1f}); return Repeat::create(p[0], 3); }, 1, 3},
        {"nested", [&](auto& p) {
             probes(p, {0.1f, 0.1f, 0.2f});
             return Sequence::create(Repeat::create(p[0], 2), Spawn::create(p[1], p[2], nullptr), nullptr);
         }, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ProbeAction*> p;
        Node* node = addNode();
        node->runAction(c.build(p));
        manager()->update(kFrame);  // time 0
        manager()->update(5.0f);    // far past the end in one frame
        ASSERT_EQ(p.size(), static_cast<size_t>(c.probes));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        for (size_t i = 0; i < p.size(); ++i) {
            SCOPED_TRACE(i);
            const int expected = c.endsEach ? c.endsEach : (i == 0 ? 2 : 1);
            EXPECT_EQ(p[i]->ends, expected);
            EXPECT_EQ(p[i]->starts, expected);
            EXPECT_EQ(p[i]->stops, expected);
            EXPECT_EQ(p[i]->updates.back(), 1.0f);
        }
    }
}

TEST_F(ActionTest, RepeatRunsExactlyTheGivenNumberOfRounds)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(frame); }), nullptr), 3));
    stepFrames(60);
    EXPECT_EQ(calls, (std::vector<int>{7, 13, 19}));

    // Each round of a move starts where the last one ended.
    Node* mover = addNode(Vec2(1, 2));
    mover->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10, -1)), 3));
    stepFrames(50);
    EXPECT_EQ(mover->getPosition(), Vec2(31, -1));
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsAnExactPeriod)
{
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(frame); }), nullptr)));
    stepFrames(601);
    ASSERT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls.front(), 31);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i] - calls[i - 1], 30) << "round " << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // The wiggle of the arrows: four moves that cancel out come back exactly to the start each round.
    Node* arrow = addNode(Vec2(100, 200));
    arrow->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.1f, Vec2(-10, 0)), MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(10, 0)),
        MoveBy::create(0.1f, Vec2(-10, 0)), nullptr)));
    stepFrames(24 * 10 + 1);  // ten rounds and the time-0 frame
    EXPECT_NEAR(arrow->getPositionX(), 100.0f, 1e-3f);
    EXPECT_EQ(arrow->getPositionY(), 200.0f);
}

TEST_F(ActionTest, ACallbackThatRearmsItselfKeepsAOneSecondPeriod)
{
    // The coin tick: each run ends by running "wait 1 s, then me again" on the same node.
    Node* node = addNode();
    std::vector<int> calls;
    std::function<void()> tick = [&] {
        calls.push_back(frame);
        node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create(tick), nullptr));
    };
    node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create(tick), nullptr));
    stepFrames(300);
    EXPECT_EQ(calls, (std::vector<int>{61, 121, 181, 241}));
}

TEST_F(ActionTest, SpawnRunsChildrenTogetherAndEndsWithTheLongest)
{
    // The flying star: move (eased), turn, grow and fade, all over 1 s, then remove itself.
    Node* star = addNode(Vec2(320, 718));
    star->setScale(0.5f);
    RefPtr<Node> keep(star);
    star->runAction(Sequence::create(Spawn::create(EaseSineOut::create(MoveBy::create(1.0f, Vec2(-120, 45))),
                                                   RotateBy::create(1.0f, -360.0f), ScaleTo::create(1.0f, 1.2f),
                                                   FadeOut::create(1.0f), nullptr),
                                     RemoveSelf::create(), nullptr));
    stepFrames(31);
    // Sine out is ahead of linear at the middle.
    EXPECT_NEAR(star->getPositionX(), 320 - 120 * std::sin(0.25f * 3.14159265f), 1e-3f);
    EXPECT_NEAR(star->getRotation(), -180.0f, 1e-3f);
    EXPECT_NEAR(star->getScale(), 0.85f, 1e-5f);
    stepFrames(30);
    EXPECT_EQ(star->getPosition(), Vec2(200, 763));
    EXPECT_EQ(star->getRotation(), -360.0f);
    EXPECT_EQ(star->getScaleX(), 1.2f);
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(star->getParent(), nullptr);

    // A shorter child ends on its own frame while the longer one goes on.
    Node* node = addNode();
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(60, 0)), FadeOut::create(0.5f), nullptr));
    stepFrames(31);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, MovesAddToMovesMadeByOthersMeanwhile)
{
    // The crane's entry drop while the player steers it sideways, one step a frame.
    Node* body = addNode(Vec2(320, 900));
    body->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(0, -100)),
                                     EaseElasticOut::create(MoveBy::create(1.0f, Vec2(0, -100)), 0.3f), nullptr));
    for (int i = 0; i < 121; ++i) {
        body->setPositionX(body->getPositionX() + 0.5f);
        stepFrame();
    }
    EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(body->getPositionX(), 320 + 0.5f * 121);
    EXPECT_FLOAT_EQ(body->getPositionY(), 700);
}

TEST_F(ActionTest, ScaleActionsUniformAndPerAxis)
{
    Node* node = addNode();
    node->setScale(1.5f);
    node->runAction(ScaleBy::create(0.5f, 2.0f));
    stepFrames(31);
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);

    // The draw machine's squash: only the y axis changes.
    Node* machine = addNode();
    machine->runAction(Sequence::create(ScaleTo::create(0.3f, 1.0f, 0.85f), CallFunc::create([&] {
                                            EXPECT_EQ(machine->getScaleY(), 0.85f);
                                            EXPECT_EQ(machine->getScaleX(), 1.0f);
                                        }),
                                        ScaleTo::create(0.3f, 1.0f, 1.0f), nullptr));
    stepFrames(10);  // t = 0.5 of the squash
    EXPECT_FLOAT_EQ(machine->getScaleY(), 0.925f);
    stepFrames(30);
    EXPECT_EQ(machine->getScaleY(), 1.0f);

    // Reversed, a scale by undoes itself.
    Node* back = addNode();
    back->runAction(Sequence::create(ScaleBy::create(0.1f, 4.0f, 2.0f), ScaleBy::create(0.1f, 4.0f, 2.0f)->reverse(),
                                     nullptr));
    stepFrames(13);
    EXPECT_EQ(back->getScaleX(), 1.0f);
    EXPECT_EQ(back->getScaleY(), 1.0f);
}

TEST_F(ActionTest, RotateToTakesTheShorterWayRound)
{
    struct Case {
        float from, to, half, end;  // rotations at the middle and the end; end is to plus whole turns
    };
    for (const Case& c : {Case{350, 10, 360, 370}, Case{10, 350, 0, -10}, Case{0, -90, -45, -90},
                          Case{-350, 350, -360, -370}, Case{720, 90, 45, 90}, Case{0, 180, 90, 180}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.5f, c.to));
        stepFrames(16);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-3f);
        stepFrames(15);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3f);
    }

    // The gacha box shake: six rounds of -2, +4, -2 degrees end where they began.
    Node* box = addNode();
    box->runAction(Repeat::create(Sequence::create(RotateBy::create(0.05f, -2), RotateBy::create(0.1f, 4),
                                                   RotateBy::create(0.05f, -2), nullptr),
                                  6));
    stepFrames(3);
    EXPECT_NEAR(box->getRotation(), -4.0f / 3.0f, 1e-4f);
    stepFrames(80);
    EXPECT_NEAR(box->getRotation(), 0.0f, 1e-4f);
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FadesAndTintsReachTheirValuesAndClampOvershoot)
{
    Node* node = addNode();
    node->runAction(FadeTo::create(0.5f, 128));
    stepFrames(16);
    EXPECT_EQ(node->getOpacity(), 191);  // 255 - 127 / 2, truncated
    stepFrames(15);
    EXPECT_EQ(node->getOpacity(), 128);

    // The unlock popup's machine: black, then tint to white.
    Node* machine = addNode();
    machine->setColor(Color3B::black());
    machine->runAction(Sequence::create(DelayTime::create(1.0f), TintTo::create(0.5f, 255, 255, 255), nullptr));
    stepFrames(61 + 15);
    EXPECT_EQ(machine->getColor(), Color3B(127, 127, 127));
    stepFrames(15);
    EXPECT_EQ(machine->getColor(), Color3B::white());

    // The punch warning: red and back, three times.
    Node* inside = addNode();
    inside->runAction(Repeat::create(
        Sequence::create(TintTo::create(0.5f, Color3B::red()), TintTo::create(0.5f, Color3B::white()), nullptr), 3));
    stepFrames(31);
    EXPECT_EQ(inside->getColor(), Color3B::red());
    stepFrames(150);
    EXPECT_EQ(inside->getColor(), Color3B::white());
    EXPECT_EQ(inside->getNumberOfRunningActions(), 0u);

    // An elastic fade-in passes 1 early on: the opacity holds at 255 instead of wrapping to a small number.
    Node* glow = addNode();
    glow->setOpacity(0);
    glow->runAction(EaseElasticOut::create(FadeIn::create(1.0f)));
    stepFrames(31);  // eased t = 1.015625
    EXPECT_EQ(glow->getOpacity(), 255);

    Node* tinted = addNode();
    tinted->setColor(Color3B(100, 200, 250));
    tinted->runAction(TintBy::create(0.1f, 50, 100, -300));
    stepFrames(7);
    EXPECT_EQ(tinted->getColor(), Color3B(150, 255, 0));
}

TEST_F(ActionTest, BezierPathsFollowTheCubicCurve)
{
    BezierConfig config{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)};
    Node* to = addNode();
    to->runAction(BezierTo::create(1.0f, config));
    Node* by = addNode(Vec2(10, 10));
    by->runAction(BezierBy::create(1.0f, config));
    stepFrames(31);  // t = 0.5: x = 3/8 * 100 + 1/8 * 100, y = 3/8 * 100 + 3/8 * 100
    EXPECT_NEAR(to->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(to->getPositionY(), 75.0f, 1e-3f);
    EXPECT_NEAR(by->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(by->getPositionY(), 85.0f, 1e-3f);
    stepFrames(30);
    EXPECT_EQ(to->getPosition(), Vec2(100, 0));
    EXPECT_EQ(by->getPosition(), Vec2(110, 10));

    // Reversed, a path comes back along itself.
    Node* back = addNode(Vec2(10, 10));
    BezierBy* path = BezierBy::create(0.5f, config);
    back->runAction(Sequence::create(path, path->reverse(), nullptr));
    stepFrames(46);  // t = 0.5 of the way back is the middle of the curve again
    EXPECT_NEAR(back->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(back->getPositionY(), 85.0f, 1e-3f);
    stepFrames(15);
    EXPECT_NEAR(back->getPositionX(), 10.0f, 1e-4f);
    EXPECT_NEAR(back->getPositionY(), 10.0f, 1e-4f);
}

TEST_F(ActionTest, InstantActionsActOnTheirFrame)
{
    Node* node = addNode();
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), DelayTime::create(0.1f),
                                     ToggleVisibility::create(), Place::create(Vec2(7, 8)), nullptr));
    stepFrame();
    EXPECT_FALSE(node->isVisible());
    stepFrames(5);
    EXPECT_FALSE(node->isVisible());
    stepFrame();
    EXPECT_TRUE(node->isVisible());
    stepFrames(6);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));

    Node* passed = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { passed = n; }));
    stepFrame();
    EXPECT_EQ(passed, node);
}

TEST_F(ActionTest, ClonesRunIndependentlyAndReversesPlayBackwards)
{
    // The doors: one move made once, run on several nodes through clones.
    MoveBy* open = MoveBy::create(0.5f, Vec2(-640, 0));
    Node* left = addNode(Vec2(320, 0));
    Node* line = addNode(Vec2(300, 50));
    left->runAction(open);
    line->runAction(open->clone());
    stepFrames(31);
    EXPECT_EQ(left->getPosition(), Vec2(-320, 0));
    EXPECT_EQ(line->getPosition(), Vec2(-340, 50));

    Node* node = addNode(Vec2(0, 0));
    auto* seq = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(0, 20)), nullptr);
    node->runAction(Sequence::create(seq, seq->reverse(), nullptr));
    stepFrames(19);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    stepFrames(12);  // the reverse first undoes the y move
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    stepFrames(6);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);

    // To-actions have no reverse: they say so and give null.
    LogCapture capture;
    EXPECT_EQ(MoveTo::create(1.0f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), ScaleTo::create(1, 2), nullptr)->reverse(), nullptr);
    EXPECT_TRUE(capture.contains("no reverse"));
}
