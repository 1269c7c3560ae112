// Node transforms, hierarchy and colour, on the view-less director.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Nodes made with create() belong to the autorelease pool, so the raw pointers in these tests stay
// valid until the pool is drained, here or in the test itself.
class NodeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // What the test made and never gave to a scene goes with the pool, as at the end of a frame.
        AutoreleasePool::getInstance().drain();
        // Comes after the drain, so the nodes the pool lets go are released while the director
        // still exists.
        Director::destroyInstance();
    }
};

// Transforms go through float arithmetic, and a rotation by 90 degrees need not give exact zeros,
// hence the tolerance of a thousandth.
void expectNear(const Vec2& a, const Vec2& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
} // namespace

TEST_F(NodeTest, PositionIsWhereTheAnchorSits)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the anchor in the middle the box starts half a size before the position: 200 - 50 = 150
    // and 300 - 25 = 275. Local (0, 0) is that corner, not the anchor.
    n->setPosition(200, 300);
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 150);
    EXPECT_FLOAT_EQ(box.getMinY(), 275);
    EXPECT_FLOAT_EQ(box.size.width, 100);
    expectNear(n->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 275));
}

TEST_F(NodeTest, RotationIsClockwiseInDegrees)
{
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    // With the anchor at the corner the pivot is the local origin, so the expected points are
    // purely rotated, with no offset.
    n->setAnchorPoint(Vec2(0, 0));
    n->setRotation(90);
    // A point to the right of the anchor ends up below it on screen.
    expectNear(n->convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));
    expectNear(n->convertToNodeSpace(Vec2(0, -10)), Vec2(10, 0));
}

TEST_F(NodeTest, ScaleAndParentTransformsCompose)
{
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    // The parent scales the child's position before adding its own: 100 + 2 * 10 = 120 and 100 + 2
    // * 5 = 110. The inverse must lead back to the child's origin.
    expectNear(child->convertToWorldSpace(Vec2()), Vec2(120, 110));
    expectNear(child->convertToNodeSpace(Vec2(120, 110)), Vec2());

    Node* mirrored = Node::create();
    mirrored->setScale(-1.0f, 1.0f);
    mirrored->setContentSize(Size(20, 20));
    mirrored->setAnchorPoint(Vec2(0.5f, 0.5f));
    mirrored->setPosition(50, 50);
    // The flip is about the anchor at local (10, 10). The point lies 10 to its left, so it lands
    // 10 to the right of x 50, while y is at the anchor's height and stays 50.
    expectNear(mirrored->convertToWorldSpace(Vec2(0, 10)), Vec2(60, 50));
}

TEST_F(NodeTest, LayersArePlacedByTheirCornerButScaleAboutTheirCentre)
{
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2()), Vec2(10, 20));
    layer->setScale(0.5f);
    Size s = layer->getContentSize();
    // The centre is the pivot, so it stays at position plus half the full size even at scale 0.5;
    // it is the corner that moves.
    expectNear(layer->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)), Vec2(10 + s.width / 2, 20 + s.height / 2));
}

TEST_F(NodeTest, ChildrenSortByZThenArrival)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->sortAllChildren();
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    // Reordering to the same z puts the node after its equals.
    root->reorderChild(a, 1);
    // a's z has not changed, but it now counts as the latest arrival among the nodes at z 1, so
    // the order becomes b, c, a.
    root->sortAllChildren();
    EXPECT_EQ(root->getChildren()[2], a);
}

TEST_F(NodeTest, TagsNamesAndRemoval)
{
    Node* root = Node::create();
    Node* a = Node::create();
    // The third argument is a tag when it is a number and a name when it is a string.
    root->addChild(a, 0, 7);
    Node* b = Node::create();
    root->addChild(b, 0, "bee");
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("bee"), b);
    // Keeps a alive so that it can still be inspected after the parent has let go of it.
    a->retain();
    root->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    // Our own reference plus the pool's, if the pool still holds the node. Anything above that
    // would be a reference the parent failed to drop.
    EXPECT_EQ(a->getReferenceCount(), 1u + (AutoreleasePool::getInstance().contains(a) ? 1u : 0u));
    a->release();
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    // Counts the calls after the base handlers have run. The counts catch a repeated enter or
    // exit, which isRunning() alone would not show.
    struct Probe : Node {
        int enters = 0, exits = 0;
        void onEnter() override { Node::onEnter(); ++enters; }
        void onExit() override { Node::onExit(); ++exits; }
    };
    auto* probe = new Probe();  // our own reference, so the probe outlives its scene
    Scene* scene = Scene::create();
    scene->addChild(probe);
    // Being added to a scene is not enough; a node enters only once that scene runs.
    EXPECT_FALSE(probe->isRunning());
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(probe->isRunning());
    EXPECT_EQ(probe->enters, 1);
    // Replacing takes effect at the next frame.
    Director::getInstance()->replaceScene(Scene::create());
    EXPECT_EQ(probe->exits, 0);
    // The frame carries out the pending replacement, and the old scene's children get their exit
    // here.
    Director::getInstance()->mainLoop();
    EXPECT_EQ(probe->exits, 1);
    EXPECT_FALSE(probe->isRunning());
    probe->release();
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The parent's opacity was set while cascading was off, so switching it on has to refresh the
    // children at once, without another setOpacity().
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The displayed value is the product of both: 128 * 128 / 255 gives 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Colours multiply channel by channel: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 * 128
    // / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheFrameEndsUnlessOwned)
{
    Node* kept = Node::create();
    kept->retain();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // This reference also saves the child: if the drain freed the parent, the parent's hold on the
    // child would go with it.
    parent->retain();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(child->getReferenceCount(), 1u);  // owned by its parent alone
    kept->release();
    // Drops the last reference to the parent and, through it, the child, which must therefore not
    // be released separately.
    parent->release();
}

TEST_F(NodeTest, MissingPictureGivesNull)
{
    // Creation reports failure by returning null and not an empty sprite, so callers have to check
    // the result.
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
}
