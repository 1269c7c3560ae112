// A window draws only the frames where something on screen changed: a still screen is not rasterised again, a
// set of the value a node already holds is no change, and a capture is always drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "tests/support/HeadlessStage.h"

using namespace engine;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class StillFrames : public testsupport::HeadlessStage {
protected:
    void SetUp() override
    {
        openStage(Color4B(20, 40, 60, 255));
        ASSERT_NE(view, nullptr);
        director->setRenderEveryFrame(false);
        director->setRenderChangedFrames(true);
        director->setCheckStillFrames(true);
        sprite = Sprite::create("ui/btn_back.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(200, 300);
        scene->addChild(sprite);
        label = Label::createWithTTF("123", kFont, 30);
        label->setPosition(320, 700);
        label->setTextColor(Color4B(0, 200, 0, 255));
        scene->addChild(label);
        settle();
    }
    void TearDown() override
    {
        // Whatever a test did, no frame it left undrawn differed from the last one drawn.
        if (director) {
            EXPECT_EQ(director->stillFramesThatChanged(), 0u);
        }
        HeadlessStage::TearDown();
    }
    // Frames until the screen is still again.
    void settle()
    {
        for (int i = 0; i < 3; ++i) director->mainLoop();
    }
    bool drawn() { return director->mainLoop(), director->getLastFrameTimes().drawn; }

    Sprite* sprite = nullptr;
    Label* label = nullptr;
};

TEST_F(StillFrames, AStillScreenIsNotDrawnAgain)
{
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(drawn()) << "frame " << i;
    EXPECT_GE(director->stillFramesChecked(), 30u);
}

// A clipping node lends its stencil an alpha-test program for each frame it draws and gives it back: that is no
// change, and a clipped picture rests like any other.
TEST_F(StillFrames, AClippedPictureRests)
{
    ClippingNode* clip = ClippingNode::create(Sprite::create("ui/btn_back.png"));
    ASSERT_NE(clip, nullptr);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(400, 900);
    clip->addChild(Sprite::create("ui/btn_back.png"));
    scene->addChild(clip);
    EXPECT_TRUE(drawn());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(drawn()) << "frame " << i;
}

// Each change is drawn in the frame it was made in, and once: the frame after it is still again. Setting what is
// already there is no change at all.
TEST_F(StillFrames, AChangeIsDrawnOnceAndASetOfTheSameValueIsNone)
{
    struct Case {
        const char* what;
        std::function<void()> same, other;
    };
    std::vector<Case> cases = {
        {"position", [&] { sprite->setPosition(200, 300); }, [&] { sprite->setPosition(210, 300); }},
        {"scale", [&] { sprite->setScale(1); }, [&] { sprite->setScale(1.5f); }},
        {"rotation", [&] { sprite->setRotation(0); }, [&] { sprite->setRotation(30); }},
        {"opacity", [&] { sprite->setOpacity(255); }, [&] { sprite->setOpacity(100); }},
        {"colour", [&] { sprite->setColor(Color3B::white()); }, [&] { sprite->setColor(Color3B(255, 0, 0)); }},
        {"flip", [&] { sprite->setFlippedX(false); }, [&] { sprite->setFlippedX(true); }},
        {"anchor", [&] { sprite->setAnchorPoint(Vec2(0.5f, 0.5f)); }, [&] { sprite->setAnchorPoint(Vec2(0, 0)); }},
        {"text", [&] { label->setString("123"); }, [&] { label->setString("124"); }},
        {"text colour", [&] { label->setTextColor(Color4B(0, 200, 0, 255)); },
         [&] { label->setTextColor(Color4B(0, 255, 0, 255)); }},
        {"font size", [&] { label->setTTFConfig(kFont, 30); }, [&] { label->setTTFConfig(kFont, 32); }},
        {"visible", [&] { sprite->setVisible(true); }, [&] { sprite->setVisible(false); }},
        // Reordering at the same z still brings the node to the front of its equals: no "same" set for it.
        {"z order", [] {}, [&] { label->setLocalZOrder(5); }},
    };
    for (const Case& c : cases) {
        c.same();
        EXPECT_FALSE(drawn()) << c.what << " set to what it was";
        c.other();
        EXPECT_TRUE(drawn()) << c.what << " changed";
        EXPECT_FALSE(drawn()) << c.what << ": the frame after the change";
    }
}

// What is off screen (hidden, or under a hidden parent) changes nothing shown until it shows again.
TEST_F(StillFrames, AHiddenNodeChangesNothingOnScreen)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    Sprite* inner = Sprite::create("ui/btn_back.png");
    ASSERT_NE(inner, nullptr);
    holder->addChild(inner);
    holder->setVisible(false);
    settle();
    inner->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f), nullptr)));
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(drawn()) << "frame " << i;
    holder->setVisible(true);
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "the pulse runs on screen now";
}

TEST_F(StillFrames, ChildrenComingAndGoingAreChanges)
{
    Sprite* extra = Sprite::create("ui/btn_back.png");
    ASSERT_NE(extra, nullptr);
    scene->addChild(extra);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    extra->removeFromParent();
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
}

// An action draws every frame it moves something, and the screen rests once it is done; a delay moves nothing.
TEST_F(StillFrames, AnActionIsDrawnWhileItMovesSomething)
{
    sprite->runAction(Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.25f, Vec2(60, 0)), nullptr));
    int drawnFrames = 0, stillFrames = 0;
    for (int i = 0; i < 60; ++i) (drawn() ? drawnFrames : stillFrames) += 1;
    EXPECT_GE(drawnFrames, 14);
    EXPECT_LE(drawnFrames, 17);
    EXPECT_FALSE(drawn());
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 260);
}

TEST_F(StillFrames, AUniformThatChangesIsDrawnOneThatHoldsIsNot)
{
    GLProgramState* state = GLProgramState::create(director->getRenderer()->defaultProgram());
    sprite->setGLProgramState(state);
    state->setUniformFloat("u_level", 0.5f);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    state->setUniformFloat("u_level", 0.5f);
    EXPECT_FALSE(drawn());
    state->setUniformFloat("u_level", 0.75f);
    EXPECT_TRUE(drawn());
}

// The capture reads what a still screen shows: the same pixels as the frame drawn when it last changed.
TEST_F(StillFrames, ACaptureOfAStillScreenIsDrawnAndMatchesTheLastFrameDrawn)
{
    sprite->setPosition(250, 320);
    director->mainLoop();
    int w = 0, h = 0;
    std::vector<uint8_t> changed = director->getRenderer()->readPixels(w, h);
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(drawn());
    std::vector<uint8_t> captured;
    director->runAfterDraw([&] { captured = director->getRenderer()->readPixels(w, h); });
    EXPECT_TRUE(drawn());
    ASSERT_FALSE(captured.empty());
    EXPECT_TRUE(captured == changed);
    EXPECT_FALSE(drawn());
}

// A set made while the frame is drawn (an overlay placing its label) shows in the next frame.
TEST_F(StillFrames, AChangeMadeWhileDrawingIsDrawnInTheNextFrame)
{
    bool once = true;
    director->setOverlay([&](Renderer*) {
        if (once) sprite->setPosition(300, 300);
        once = false;
    });
    sprite->setPosition(290, 300);
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    director->setOverlay(nullptr);
}

} // namespace
