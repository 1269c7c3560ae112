// The stage at any window shape: the whole design shown, undistorted and centred, bars (and nothing that waits
// off stage) around it, touches mapped into it, and all of it again after a resize.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/HeadlessStage.h"

#include "engine/scene/Layer.h"

using engine::Color4B;
using engine::fitStage;
using engine::Size;
using engine::StageFit;

namespace {

struct Shape {
    int width, height;
};
// Phones, desktop windows, fullscreen monitors, squares, odd sizes and the smallest window allowed.
const std::vector<Shape> kShapes = {{640, 1136}, {400, 900},  {600, 1200}, {1000, 700}, {1280, 720}, {1920, 1080},
                                    {600, 600},  {1136, 640}, {641, 1137}, {64, 64},    {2560, 1440}, {333, 1999}};

TEST(StageFit, TheWholeDesignCentredWithMatchingBarsAtEveryShape)
{
    const Size design(640, 1136);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const StageFit fit = fitStage(design, s.width, s.height);
        // Inside the framebuffer, and filling it one way: bars on one axis only.
        EXPECT_GE(fit.x, 0);
        EXPECT_GE(fit.y, 0);
        EXPECT_LE(fit.x + fit.width, s.width);
        EXPECT_LE(fit.y + fit.height, s.height);
        EXPECT_TRUE(fit.width == s.width || fit.height == s.height);
        // Not stretched: the design's aspect to within the rounding of one pixel.
        EXPECT_NEAR(static_cast<double>(fit.width) / fit.height, 640.0 / 1136.0, 1.0 / fit.height + 1.0 / fit.width);
        // Centred: the two bars of an axis differ by at most one pixel.
        EXPECT_LE(std::abs(fit.x - (s.width - fit.x - fit.width)), 1);
        EXPECT_LE(std::abs(fit.y - (s.height - fit.y - fit.height)), 1);
    }
}

TEST(StageFit, NothingToFitGivesAnEmptyStage)
{
    for (Shape s : std::vector<Shape>{{0, 0}, {0, 1136}, {640, -1}}) {
        const StageFit fit = fitStage(Size(640, 1136), s.width, s.height);
        EXPECT_EQ(fit.width, 0);
        EXPECT_EQ(fit.height, 0);
    }
}

// A red stage with a green card just past its right edge and one below it, as the lobby keeps its carousel cards
// and the title doors keep their opened halves.
class StageFitFrames : public testsupport::HeadlessStage {
protected:
    void SetUp() override
    {
        openStage(Color4B(200, 0, 0, 255));
        ASSERT_NE(view, nullptr);
        for (engine::Vec2 at : {engine::Vec2(640, 300), engine::Vec2(100, -400)}) {
            auto* card = engine::LayerColor::create(Color4B(0, 200, 0, 255), 400, 400);
            card->setPosition(at);
            scene->addChild(card);
        }
    }
    struct Pixel {
        uint8_t r, g, b;
    };
    // x, y from the framebuffer's bottom-left, as the fit gives them; the read-back runs top to bottom.
    static Pixel at(const std::vector<uint8_t>& px, int width, int height, int x, int y)
    {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

TEST_F(StageFitFrames, BarsStayBlackAndTheStageWholeThroughAResizeSequence)
{
    for (Shape s : std::vector<Shape>{{1000, 700}, {400, 900}, {600, 600}, {1280, 720}, {640, 1136}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        view->resizeFrame(s.width, s.height);
        ASSERT_EQ(view->getFrameBufferWidth(), s.width);
        ASSERT_EQ(view->getFrameBufferHeight(), s.height);
        // The game always lays out on the design, whatever the shape.
        EXPECT_EQ(view->getVisibleSize().width, 640);
        EXPECT_EQ(view->getVisibleSize().height, 1136);
        std::vector<uint8_t> px = frame();
        ASSERT_EQ(px.size(), static_cast<size_t>(s.width) * s.height * 4);
        const StageFit fit = view->getStage();
        int green = 0, barsLit = 0, stageUnlit = 0;
        for (int y = 0; y < s.height; y += 3) {
            for (int x = 0; x < s.width; x += 3) {
                Pixel p = at(px, s.width, s.height, x, y);
                if (p.g > 100) ++green;
                bool onStage = x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height;
                if (!onStage && (p.r | p.g | p.b)) ++barsLit;
                if (onStage && p.r < 150) ++stageUnlit;
            }
        }
        EXPECT_EQ(green, 0) << "what waits off stage shows";
        EXPECT_EQ(barsLit, 0) << "the bars are drawn on";
        EXPECT_EQ(stageUnlit, 0) << "part of the stage is missing";
        // A touch at the stage's corners and centre lands on the design's.
        engine::Vec2 centre = view->windowToDesign(fit.x + fit.width / 2, s.height - (fit.y + fit.height / 2));
        EXPECT_NEAR(centre.x, 320, 2);
        EXPECT_NEAR(centre.y, 568, 2);
        engine::Vec2 topLeft = view->windowToDesign(fit.x, s.height - (fit.y + fit.height));
        EXPECT_NEAR(topLeft.x, 0, 1);
        EXPECT_NEAR(topLeft.y, 1136, 1);
    }
}

TEST_F(StageFitFrames, TheGamesOwnCaptureHoldsTheStageWithoutBars)
{
    view->resizeFrame(1000, 700);
    frame();
    int w = 0, h = 0;
    std::vector<uint8_t> px = director->getRenderer()->readStagePixels(w, h);
    const StageFit fit = view->getStage();
    ASSERT_EQ(w, fit.width);
    ASSERT_EQ(h, fit.height);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
        EXPECT_GT(at(px, w, h, x, y).r, 150) << x << "," << y;
}

} // namespace
