// Clipping on real pixels: a headless GL surface at half the design resolution, scenes of flat colours, and
// the frame read back after it is drawn. Covers clipping nodes (alpha threshold, inverted, nested) and the
// scissor of scroll views (offsets, nesting).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Director.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);

struct Pixel {
    uint8_t r = 0, g = 0, b = 0;
    bool is(const Color4B& c) const { return std::abs(r - c.r) < 8 && std::abs(g - c.g) < 8 && std::abs(b - c.b) < 8; }
    bool black() const { return r < 8 && g < 8 && b < 8; }
};

std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "rgb(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

class ClippingSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { view = GLView::createHeadless("clipping test", 320, 568); }
    static void TearDownTestSuite()
    {
        delete view;
        view = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(view, nullptr) << "no headless GL surface";
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderEveryFrame(true);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }

    // Draws one frame and keeps its pixels.
    void render()
    {
        Director* director = Director::getInstance();
        director->runAfterDraw([this] { pixels = Director::getInstance()->getRenderer()->readPixels(width, height); });
        director->mainLoop();
        ASSERT_EQ(width, 320);
        ASSERT_EQ(height, 568);
        ASSERT_FALSE(pixels.empty());
    }
    // The pixel under a point in design units (two units a pixel, origin bottom-left).
    Pixel at(float x, float y) const
    {
        int px = static_cast<int>(x / 2), row = height - 1 - static_cast<int>(y / 2);
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }

    LayerColor* fill(Node* parent, const Color4B& color, float x, float y, float w, float h, int z = 0)
    {
        LayerColor* layer = LayerColor::create(color, w, h);
        layer->setPosition(Vec2(x, y));
        parent->addChild(layer, z);
        return layer;
    }

    // A 100 x 100 picture: an opaque disc of radius 25, a faint ring (alpha 20 of 255) out to 45, clear beyond.
    static Sprite* discSprite()
    {
        std::vector<uint8_t> rgba(100 * 100 * 4);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                float d = std::hypot(x + 0.5f - 50, y + 0.5f - 50);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * 100 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = d < 25 ? 255 : d < 45 ? 20 : 0;
            }
        Texture2D* texture = Texture2D::createWithRGBA(rgba.data(), 100, 100, "disc");
        return Sprite::createWithTexture(texture);
    }

    // A clipping node at the screen centre (320, 568) whose stencil is the disc scaled to 400 x 400,
    // clipping a red fill of the whole screen.
    ClippingNode* clippedDisc(float threshold, bool inverted = false)
    {
        Sprite* stencil = discSprite();
        stencil->setScale(4);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setInverted(inverted);
        clip->setPosition(Vec2(320, 568));
        fill(clip, kRed, -320, -568, 640, 1136);
        scene->addChild(clip, 1);
        return clip;
    }

    static GLView* view;
    Scene* scene = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

GLView* ClippingSceneTest::view = nullptr;

// Points of the disc scene, in design units: radius 0, 140 (the faint ring), 198 (clear, inside the picture's
// square) and outside the square.
const Vec2 kCentre(320, 568), kRing(460, 568), kClearCorner(460, 708), kOutside(560, 568), kFar(20, 20);

TEST_F(ClippingSceneTest, ChildrenShowOnlyWhereTheStencilIsAboveTheThreshold)
{
    struct Case {
        float threshold;
        bool inverted;
        bool centre, ring, clearCorner, outside;
    };
    const Case cases[] = {
        {0.05f, false, true, true, false, false},  // the game's shine: every visible pixel of the picture
        {0.5f, false, true, false, false, false},  // only the opaque disc
        {1.0f, false, true, true, true, false},    // the whole square the picture covers
        {0.05f, true, false, false, true, true},   // inverted: everywhere but the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << (c.inverted ? " inverted" : ""));
        scene->removeAllChildren();
        clippedDisc(c.threshold, c.inverted);
        // Drawn after the clipping node, this is not clipped.
        fill(scene, kGreen, 600, 1100, 40, 36, 2);
        render();
        EXPECT_EQ(at(kCentre.x, kCentre.y).is(kRed), c.centre) << at(kCentre.x, kCentre.y);
        EXPECT_EQ(at(kRing.x, kRing.y).is(kRed), c.ring) << at(kRing.x, kRing.y);
        EXPECT_EQ(at(kClearCorner.x, kClearCorner.y).is(kRed), c.clearCorner) << at(kClearCorner.x, kClearCorner.y);
        EXPECT_EQ(at(kOutside.x, kOutside.y).is(kRed), c.outside) << at(kOutside.x, kOutside.y);
        EXPECT_EQ(at(kFar.x, kFar.y).is(kRed), c.inverted) << at(kFar.x, kFar.y);
        EXPECT_TRUE(at(620, 1120).is(kGreen)) << at(620, 1120);
        // Where nothing passes, the clear colour shows: the stencil itself is never drawn.
        if (!c.inverted) {
            EXPECT_TRUE(at(kFar.x, kFar.y).black());
        }
    }
}

TEST_F(ClippingSceneTest, ClippingSurvivesANewGLContext)
{
    ClippingNode* clip = clippedDisc(0.05f);
    render();
    ASSERT_TRUE(at(kRing.x, kRing.y).is(kRed));
    view->recreateContext();
    // The test's picture is not in the texture cache, which reloads only its own.
    static_cast<Sprite*>(clip->getStencil())->getTexture()->reload();
    render();
    EXPECT_TRUE(at(kCentre.x, kCentre.y).is(kRed)) << at(kCentre.x, kCentre.y);
    EXPECT_TRUE(at(kRing.x, kRing.y).is(kRed)) << at(kRing.x, kRing.y);
    EXPECT_TRUE(at(kClearCorner.x, kClearCorner.y).black()) << at(kClearCorner.x, kClearCorner.y);
}

TEST_F(ClippingSceneTest, StencilMovesTheClippedArea)
{
    ClippingNode* clip = clippedDisc(0.05f);
    clip->getStencil()->setPosition(Vec2(-200, 0));
    render();
    EXPECT_TRUE(at(120, 568).is(kRed)) << at(120, 568);
    EXPECT_TRUE(at(250, 568).is(kRed)) << "in the moved ring: " << at(250, 568);
    EXPECT_TRUE(at(400, 568).black()) << at(400, 568);
}

TEST_F(ClippingSceneTest, NestedClippingIntersectsAndRestoresTheOuterClip)
{
    // Outer: the left half of the screen (a flat stencil counts by its rectangle).
    LayerColor* half = LayerColor::create(kRed, 320, 1136);
    ClippingNode* outer = ClippingNode::create(half);
    scene->addChild(outer, 1);
    // Inner: the disc, in the outer's content, then a blue band drawn after it in the outer's content.
    Sprite* disc = discSprite();
    disc->setScale(4);
    ClippingNode* inner = ClippingNode::create(disc);
    inner->setAlphaThreshold(0.5f);
    inner->setPosition(Vec2(320, 568));
    fill(inner, kRed, -320, -568, 640, 1136);
    outer->addChild(inner, 1);
    fill(outer, kBlue, 0, 100, 640, 100, 2);
    render();

    EXPECT_TRUE(at(290, 568).is(kRed)) << "disc and left half: " << at(290, 568);
    EXPECT_TRUE(at(350, 568).black()) << "disc but right half: " << at(350, 568);
    EXPECT_TRUE(at(100, 568).black()) << "left half outside the disc: " << at(100, 568);
    EXPECT_TRUE(at(100, 150).is(kBlue)) << "after the inner node, the outer clip alone: " << at(100, 150);
    EXPECT_TRUE(at(500, 150).black()) << at(500, 150);
}

TEST_F(ClippingSceneTest, ScrollViewShowsItsContentOnlyInsideItsWindow)
{
    // A 300 x 400 window at (100, 200) onto a red strip with a green head, scrolled 50 in.
    Layer* container = Layer::create();
    container->setContentSize(Size(1000, 400));
    fill(container, kRed, 0, 0, 1000, 400);
    fill(container, kGreen, 0, 0, 100, 400, 1);
    ScrollView* strip = ScrollView::create(Size(300, 400), container);
    strip->setDirection(ScrollView::Direction::HORIZONTAL);
    strip->setPosition(Vec2(100, 200));
    scene->addChild(strip, 1);
    strip->setContentOffset(Vec2(-50, 0));
    fill(scene, kBlue, 0, 1000, 640, 40, 2);  // drawn after the view: no scissor left behind
    render();

    EXPECT_TRUE(at(120, 300).is(kGreen)) << at(120, 300);   // content x 70
    EXPECT_TRUE(at(160, 300).is(kRed)) << at(160, 300);     // content x 110
    EXPECT_TRUE(at(390, 590).is(kRed)) << at(390, 590);
    EXPECT_TRUE(at(90, 300).black()) << "left of the window: " << at(90, 300);
    EXPECT_TRUE(at(410, 300).black()) << "right of the window: " << at(410, 300);
    EXPECT_TRUE(at(200, 610).black()) << "above the window: " << at(200, 610);
    EXPECT_TRUE(at(200, 190).black()) << "below the window: " << at(200, 190);
    EXPECT_TRUE(at(300, 1020).is(kBlue)) << at(300, 1020);

    // Scrolled further the green head leaves the window.
    strip->setContentOffset(Vec2(-120, 0));
    render();
    EXPECT_TRUE(at(104, 300).is(kRed)) << at(104, 300);
    EXPECT_TRUE(at(90, 300).black()) << at(90, 300);

    // Switched off, the content spills over.
    strip->setClippingToBounds(false);
    render();
    EXPECT_TRUE(at(90, 300).is(kRed)) << at(90, 300);
    EXPECT_TRUE(at(60, 300).is(kGreen)) << at(60, 300);
}

TEST_F(ClippingSceneTest, NestedScrollViewsClipToTheirOverlap)
{
    Layer* outerContent = Layer::create();
    outerContent->setContentSize(Size(400, 400));
    ScrollView* outer = ScrollView::create(Size(400, 400), outerContent);
    outer->setPosition(Vec2(100, 100));
    scene->addChild(outer, 1);

    // The inner window reaches past the outer one's right and top edges.
    Layer* innerContent = Layer::create();
    innerContent->setContentSize(Size(600, 600));
    fill(innerContent, kRed, 0, 0, 600, 600);
    ScrollView* inner = ScrollView::create(Size(300, 300), innerContent);
    inner->setPosition(Vec2(250, 250));  // screen (350, 350) to (650, 650)
    outerContent->addChild(inner);
    fill(outerContent, kGreen, -50, 0, 150, 100, 1);  // after the inner view: back to the outer window
    render();

    EXPECT_TRUE(at(400, 400).is(kRed)) << at(400, 400);
    EXPECT_TRUE(at(490, 490).is(kRed)) << at(490, 490);
    EXPECT_TRUE(at(520, 400).black()) << "inner window, outside the outer: " << at(520, 400);
    EXPECT_TRUE(at(400, 520).black()) << at(400, 520);
    EXPECT_TRUE(at(340, 400).black()) << "outer window, left of the inner: " << at(340, 400);
    EXPECT_TRUE(at(150, 150).is(kGreen)) << at(150, 150);
    EXPECT_TRUE(at(90, 150).black()) << at(90, 150);
}

TEST_F(ClippingSceneTest, ClippingNodeInsideAScrollView)
{
    Layer* content = Layer::create();
    content->setContentSize(Size(640, 400));
    ScrollView* strip = ScrollView::create(Size(400, 400), content);
    strip->setPosition(Vec2(0, 368));  // screen y 368 to 768, x 0 to 400
    scene->addChild(strip, 1);
    Sprite* disc = discSprite();
    disc->setScale(4);
    ClippingNode* clip = ClippingNode::create(disc);
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(Vec2(320, 200));  // the disc centred at screen (320, 568)
    fill(clip, kRed, -320, -200, 640, 400);
    content->addChild(clip);
    render();

    EXPECT_TRUE(at(320, 568).is(kRed)) << at(320, 568);
    EXPECT_TRUE(at(380, 568).is(kRed)) << at(380, 568);
    EXPECT_TRUE(at(420, 568).black()) << "inside the disc, outside the window: " << at(420, 568);
    EXPECT_TRUE(at(100, 568).black()) << "inside the window, outside the disc: " << at(100, 568);
}

// The game's own capture holds its scene only: a node hidden in captures (the host's toasts and panels) is left
// out of it, also when it sits inside a clipping node, while the screen drawn the same frame still shows it.
TEST_F(ClippingSceneTest, ASceneCaptureLeavesOutWhatIsHiddenInCaptures)
{
    fill(scene, kBlue, 0, 0, 640, 1136);
    LayerColor* toast = fill(scene, kGreen, 100, 100, 200, 200, 5);
    toast->setHiddenInCaptures(true);
    ClippingNode* clip = clippedDisc(1.0f);
    LayerColor* inside = fill(clip, kGreen, -50, -50, 100, 100, 2);
    inside->setHiddenInCaptures(true);

    std::vector<uint8_t> captured;
    int cw = 0, ch = 0;
    Director* director = Director::getInstance();
    director->runAfterSceneDraw([&] { captured = director->getRenderer()->readPixels(cw, ch); });
    render();
    ASSERT_EQ(cw, 320);
    ASSERT_FALSE(captured.empty());

    EXPECT_TRUE(at(200, 200).is(kGreen)) << "the screen shows the toast: " << at(200, 200);
    EXPECT_TRUE(at(320, 568).is(kGreen)) << at(320, 568);
    pixels.swap(captured);
    EXPECT_TRUE(at(200, 200).is(kBlue)) << "the capture is without it: " << at(200, 200);
    EXPECT_TRUE(at(320, 568).is(kRed)) << at(320, 568);
    EXPECT_TRUE(at(500, 1000).is(kBlue)) << at(500, 1000);
}

} // namespace
