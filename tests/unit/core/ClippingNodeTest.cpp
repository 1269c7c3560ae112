// Clipping nodes without GL: the stencil lives and runs with its clipping node, and frames that are not
// rasterised still visit the stencil and the children. The pixels are checked in tests/scene.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ClippingNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }

    Scene* scene = nullptr;
};

// Counts its draws, so a visit can be seen without pixels.
class Probe : public Node {
public:
    static Probe* create()
    {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void draw(Renderer*, const AffineTransform& transform) override
    {
        ++draws;
        lastTransform = transform;
    }
    int draws = 0;
    AffineTransform lastTransform;
};

TEST_F(ClippingNodeTest, StencilRunsWhileTheClippingNodeIsOnTheScene)
{
    // Held here too: setStencil below releases the old stencil, and the test still looks at it afterwards.
    RefPtr<Node> stencilRef(Node::create());
    Node* stencil = stencilRef.get();
    int ticks = 0;
    stencil->schedule([&ticks](float) { ++ticks; }, "tick");
    RefPtr<ClippingNode> clip(ClippingNode::create(stencil));  // kept across the frames before it is added
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.0f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(stencil->getParent(), nullptr) << "the stencil is not a child";

    frames(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(clip.get());
    EXPECT_TRUE(stencil->isRunning());
    frames(4);
    EXPECT_EQ(ticks, 3);  // the first frame starts the timer's clock

    // A replaced stencil stops with its old owner; the new one starts at once.
    Node* next = Node::create();
    clip->setStencil(next);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(next->isRunning());
    frames(3);
    EXPECT_EQ(ticks, 3);

    clip->removeFromParent();
    EXPECT_FALSE(next->isRunning());
}

TEST_F(ClippingNodeTest, FramesWithoutPixelsStillVisitStencilAndChildren)
{
    Probe* stencil = Probe::create();
    Probe* child = Probe::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(Vec2(100, 50));
    stencil->setPosition(Vec2(10, 0));
    clip->addChild(child);
    scene->addChild(clip);

    frames(2);
    EXPECT_FALSE(Director::getInstance()->getRenderer()->isRasterising());
    EXPECT_EQ(stencil->draws, 2);
    EXPECT_EQ(child->draws, 2);
    // The stencil is placed in the clipping node's space.
    EXPECT_FLOAT_EQ(stencil->lastTransform.tx, 110.0f);
    EXPECT_FLOAT_EQ(child->lastTransform.tx, 100.0f);

    clip->setVisible(false);
    frames(1);
    EXPECT_EQ(child->draws, 2);
}

} // namespace
