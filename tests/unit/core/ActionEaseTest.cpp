// The easing curves against published values of the standard equations, and ease actions driving real nodes
// (the popups' elastic grow-in and back-in shrink-away).
#include <functional>

#include "ActionFixture.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace engine::test;

namespace {

struct Curve {
    const char* name;
    std::function<float(float)> f;
    float at[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

const Curve kCurves[] = {
    {"easeIn rate 2", [](float t) { return tweenfunc::easeIn(t, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"easeOut rate 2", [](float t) { return tweenfunc::easeOut(t, 2); }, {0, 0.5f, 0.7071068f, 0.8660254f, 1}},
    {"easeInOut rate 2", [](float t) { return tweenfunc::easeInOut(t, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"sineIn", tweenfunc::sineEaseIn, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {"sineOut", tweenfunc::sineEaseOut, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {"sineInOut", tweenfunc::sineEaseInOut, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {"elasticIn 0.3", [](float t) { return tweenfunc::elasticEaseIn(t, 0.3f); },
     {0, -0.0055243f, -0.015625f, 0.0883883f, 1}},
    {"elasticOut 0.3", [](float t) { return tweenfunc::elasticEaseOut(t, 0.3f); },
     {0, 0.9116117f, 1.015625f, 1.0055243f, 1}},
    {"elasticOut 0.45", [](float t) { return tweenfunc::elasticEaseOut(t, 0.45f); },
     {0, 1.1661158f, 0.9760611f, 1.0027621f, 1}},
    {"elasticInOut 0.3", [](float t) { return tweenfunc::elasticEaseInOut(t, 0.3f); },
     {0, -0.0078125f, 0.5f, 1.0078125f, 1}},
    {"backIn", tweenfunc::backEaseIn, {0, -0.0641366f, -0.0876975f, 0.1825903f, 1}},
    {"backOut", tweenfunc::backEaseOut, {0, 0.8174097f, 1.0876975f, 1.0641366f, 1}},
    {"backInOut", tweenfunc::backEaseInOut, {0, -0.0996818f, 0.5f, 1.0996818f, 1}},
    {"bounceIn", tweenfunc::bounceEaseIn, {0, 0.0273438f, 0.234375f, 0.5273438f, 1}},
    {"bounceOut", tweenfunc::bounceEaseOut, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {"bounceInOut", tweenfunc::bounceEaseInOut, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

class ActionEaseTest : public ActionFixture {};

} // namespace

TEST(EaseCurves, MatchTheStandardEquationsAtSamplePoints)
{
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(curve.f(ts[i]), curve.at[i], 2e-6f) << "t = " << ts[i];
        // Exactly, so that an eased action ends on its end value to the last bit.
        EXPECT_EQ(curve.f(0.0f), 0.0f);
        EXPECT_EQ(curve.f(1.0f), 1.0f);
    }
}

TEST_F(ActionEaseTest, PopupPanelGrowsElasticallyAndLandsOnScaleOne)
{
    Node* panel = addNode();
    panel->setScale(0.0f);
    panel->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
    stepFrames(16);  // t = 0.25
    EXPECT_NEAR(panel->getScale(), 0.9116117f, 1e-4f);
    stepFrames(15);  // t = 0.5: past 1
    EXPECT_NEAR(panel->getScale(), 1.015625f, 1e-4f);
    stepFrames(30);
    EXPECT_EQ(panel->getScaleX(), 1.0f);
    EXPECT_EQ(panel->getScaleY(), 1.0f);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, PopupPanelBacksUpThenShrinksAwayAndRemovesItself)
{
    Node* panel = addNode();
    RefPtr<Node> keep(panel);
    panel->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.3f, 0.0f)), RemoveSelf::create(), nullptr));
    stepFrames(10);  // t = 0.5: the back-in curve is below 0, so the panel is briefly larger
    EXPECT_NEAR(panel->getScale(), 1.0876975f, 1e-4f);
    stepFrames(8);
    EXPECT_EQ(panel->getParent(), scene);
    stepFrame();  // frame 19: 0.3 s
    EXPECT_EQ(panel->getScale(), 0.0f);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getReferenceCount(), 1u);  // only ours is left: the manager let go
}

TEST_F(ActionEaseTest, AnEasedPairSwingsAcrossBothChildren)
{
    // The prize name: scale to 1.2 then to 1, the pair under one elastic ease.
    Node* label = addNode();
    label->setScale(0.0f);
    label->runAction(EaseElasticOut::create(
        Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1.0f), nullptr), 0.3f));
    stepFrames(16);  // t = 0.5, eased 1.015625: the second child, slightly past its end
    EXPECT_NEAR(label->getScale(), 1.2f + (1.0f - 1.2f) * (2 * 1.015625f - 1), 1e-4f);
    stepFrames(15);
    EXPECT_EQ(label->getScale(), 1.0f);

    // Under an ease, a spawn's longest child follows every swing past 1, not only the first.
    Node* cube = addNode();
    cube->setScale(0.0f);
    cube->runAction(EaseElasticOut::create(Spawn::create(ScaleTo::create(1.0f, 1.0f), FadeIn::create(0.5f), nullptr)));
    stepFrames(16);  // t = 0.25, after the curve was already above 1 at t = 0.1
    EXPECT_NEAR(cube->getScale(), 0.9116117f, 1e-4f);
    stepFrames(45);
    EXPECT_EQ(cube->getScale(), 1.0f);
}

TEST_F(ActionEaseTest, RateEasesAndReversedEasesMirrorTheCurve)
{
    Node* in = addNode();
    in->runAction(EaseIn::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
    Node* out = addNode();
    out->runAction(EaseOut::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
    // Reversed, an elastic-out move becomes an elastic-in move back.
    Node* back = addNode(Vec2(100, 0));
    ActionEase* reversed = EaseElasticOut::create(MoveBy::create(1.0f, Vec2(100, 0)))->reverse();
    ASSERT_NE(dynamic_cast<EaseElasticIn*>(reversed), nullptr);
    back->runAction(reversed);
    stepFrames(31);
    EXPECT_NEAR(in->getPositionX(), 25.0f, 1e-3f);
    EXPECT_NEAR(out->getPositionX(), 70.71068f, 1e-3f);
    EXPECT_NEAR(back->getPositionX(), 100.0f + 100.0f * 0.015625f, 1e-3f);
    stepFrames(30);
    EXPECT_EQ(in->getPositionX(), 100.0f);
    EXPECT_EQ(back->getPositionX(), 0.0f);
}
