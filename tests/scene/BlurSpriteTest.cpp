// The blur sprite on a real GL context (headless Mesa) with the generated shader asset: a new one draws the picture
// unblurred with radius 0 and 7 samples, a radius blurs its edges, and after the context is recreated the shader
// is rebuilt with the radius kept and the samples back to 7. The frames are saved under build/test-shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SpriteBlur.h"

#include "engine/app/Director.h"
#include "engine/app/ScreenCapture.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 1136;

class BlurSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        FileUtils::getInstance()->setAssetsRoot(GRABBAROO_ASSETS_DIR);
        view = GLView::createHeadless("test", kW, kH);
        ASSERT_NE(view, nullptr);
        Director* director = Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderEveryFrame(true);
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(128, 128, 128, 255)));
        director->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        delete view;
        FileUtils::destroyInstance();
    }

    // 64 x 64: black on the left half, white on the right, drawn 4 times larger in the middle of the screen.
    SpriteBlur* halfAndHalf()
    {
        std::vector<uint8_t> px(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = &px[(y * 64 + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
        SpriteBlur* sprite = SpriteBlur::createWithTexture(Texture2D::createWithRGBA(px.data(), 64, 64));
        if (!sprite) return nullptr;
        sprite->setScale(4);
        sprite->setPosition(kW / 2, kH / 2);
        scene->addChild(sprite);
        return sprite;
    }

    // One frame, its pixels, and a copy saved for people to look at.
    std::vector<uint8_t> frame(const std::string& name)
    {
        Director::getInstance()->mainLoop();
        int w = 0, h = 0;
        std::vector<uint8_t> px = Director::getInstance()->getRenderer()->readPixels(w, h);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        const std::string dir = std::string(GRABBAROO_BINARY_DIR) + "/test-shots";
        std::filesystem::create_directories(dir);
        utils::savePNG(dir + "/" + name + ".png", px.data(), w, h);
        return px;
    }
    // Grey level at a screen point (design units, origin bottom-left); rows come top first.
    static int grey(const std::vector<uint8_t>& px, int x, int y) { return px[((kH - 1 - y) * kW + x) * 4 + 1]; }
    static float uniform(SpriteBlur* s, const char* name)
    {
        const GLProgramState::Uniform* u = s->getGLProgramState() ? s->getGLProgramState()->getUniform(name) : nullptr;
        return u ? u->values[0] : -1.0f;
    }

    GLView* view = nullptr;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(BlurSpriteTest, PicturesThatCannotBeLoadedGiveNull)
{
    LogCapture log;
    EXPECT_EQ(SpriteBlur::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(SpriteBlur::createWithTexture(nullptr), nullptr);
    EXPECT_TRUE(log.hasLine("Assert failed: Invalid texture for sprite"));
}

TEST_F(BlurSpriteTest, ARadiusBlursTheEdgeAndSurvivesAContextRecreation)
{
    SpriteBlur* sprite = halfAndHalf();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getGLProgramState(), nullptr);
    EXPECT_FLOAT_EQ(uniform(sprite, "blurRadius"), 0.0f);
    EXPECT_FLOAT_EQ(uniform(sprite, "sampleNum"), 7.0f);
    const GLProgramState::Uniform* resolution = sprite->getGLProgramState()->getUniform("resolution");
    ASSERT_NE(resolution, nullptr);
    EXPECT_FLOAT_EQ(resolution->values[0], 64.0f);
    EXPECT_FLOAT_EQ(resolution->values[1], 64.0f);

    // The edge runs down the screen's middle (x 320); the picture spans x 192..448.
    const int cy = kH / 2;
    std::vector<uint8_t> sharp = frame("blur-radius0");
    EXPECT_LT(grey(sharp, 312, cy), 10);
    EXPECT_GT(grey(sharp, 328, cy), 245);

    sprite->setBlurRadius(6);
    std::vector<uint8_t> blurred = frame("blur-radius6");
    const int left = grey(blurred, 312, cy), right = grey(blurred, 328, cy);
    EXPECT_GT(left, 30);
    EXPECT_LT(right, 225);
    EXPECT_LT(left, right);
    EXPECT_LT(grey(blurred, 220, cy), 10);  // far from the edge the picture is as it was
    EXPECT_GT(grey(blurred, 420, cy), 245);

    sprite->setBlurSampleNum(2);
    EXPECT_FLOAT_EQ(uniform(sprite, "sampleNum"), 2.0f);
    std::vector<uint8_t> coarse = frame("blur-radius6-samples2");
    EXPECT_NE(grey(coarse, 316, cy), grey(blurred, 316, cy));

    GLProgram* before = sprite->getGLProgram();
    before->retain();  // held, so the new program cannot be given its address
    view->recreateContext();
    EXPECT_NE(sprite->getGLProgram(), before);  // built again for the new context
    before->release();
    EXPECT_FLOAT_EQ(uniform(sprite, "blurRadius"), 6.0f);
    EXPECT_FLOAT_EQ(uniform(sprite, "sampleNum"), 7.0f);
    EXPECT_FLOAT_EQ(sprite->getBlurSampleNum(), 2.0f);  // the last one given, though the shader is back at 7
    std::vector<uint8_t> again = frame("blur-radius6-recreated");
    for (int x : {300, 312, 316, 320, 324, 328, 340})
        EXPECT_NEAR(grey(again, x, cy), grey(blurred, x, cy), 2) << x;
}

TEST_F(BlurSpriteTest, AToyPictureLosesItsFineDetailWhenBlurred)
{
    // The same toy twice, from its file: sharp on the left, blurred on the right.
    SpriteBlur* sharp = SpriteBlur::create("toy/1.png");
    SpriteBlur* soft = SpriteBlur::create("toy/1.png");
    ASSERT_NE(sharp, nullptr);
    ASSERT_NE(soft, nullptr);
    sharp->setPosition(kW / 4, kH / 2);
    soft->setPosition(3 * kW / 4, kH / 2);
    soft->setBlurRadius(5);
    scene->addChild(sharp);
    scene->addChild(soft);
    std::vector<uint8_t> px = frame("blur-toy");

    // Detail: how much neighbouring pixels differ, over each copy's box.
    auto detail = [&](Node* n) {
        const Rect box = n->getBoundingBox();
        long sum = 0;
        for (int y = static_cast<int>(box.getMinY()) + 1; y < static_cast<int>(box.getMaxY()) - 1; ++y)
            for (int x = static_cast<int>(box.getMinX()) + 1; x < static_cast<int>(box.getMaxX()) - 1; ++x)
                sum += std::abs(grey(px, x, y) - grey(px, x + 1, y)) + std::abs(grey(px, x, y) - grey(px, x, y + 1));
        return sum;
    };
    const long sharpDetail = detail(sharp), softDetail = detail(soft);
    EXPECT_GT(sharpDetail, 0);
    EXPECT_LT(softDetail * 2, sharpDetail);
}
