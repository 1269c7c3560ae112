// A lost GL context: after the view makes a new one, every picture (cached, generated and label text) draws again
// and no GL error is left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/Director.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
struct Rgb {
    int r, g, b;
};

// Expects four bytes a pixel and checks no bounds, so the point must lie on the surface. Design
// point (100, 100) at height 1136 reads row 1035.
Rgb pixel(const std::vector<uint8_t>& px, int width, int height, float x, float y)
{
    // Design units equal pixels on a 640 x 1136 surface; rows come top first.
    int ix = static_cast<int>(x), iy = height - 1 - static_cast<int>(y);
    const uint8_t* p = &px[(static_cast<size_t>(iy) * width + ix) * 4];
    return {p[0], p[1], p[2]};
}
} // namespace

TEST(ContextRecreate, PicturesAndLabelsDrawAgainWithoutGLErrors)
{
    // SDL picks its video driver when video starts, so this has to be set before the view is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GLView* view = GLView::createHeadless("test", 640, 1136);
    ASSERT_NE(view, nullptr);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setRenderEveryFrame(true);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    std::vector<uint8_t> green(32 * 32 * 4);
    // The buffer starts zeroed; setting bytes 1 and 3 of each pixel makes it opaque green.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    // Built from memory with no file behind it, and the test never reloads it by hand: recreating
    // the context must be enough to bring it back.
    Sprite* square = Sprite::createWithTexture(Texture2D::createWithRGBA(green.data(), 32, 32));
    square->setScale(4);
    square->setPosition(100, 100);
    scene->addChild(square);
    Label* label = Label::createWithTTF("WWWW", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 120);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(320, 800);
    scene->addChild(label);
    director->runWithScene(scene);

    // Counts strongly red pixels among 60 samples, x 200 to 436, on one row through the label, so
    // strokes count and gaps don't.
    auto redInLabel = [&](const std::vector<uint8_t>& px, int w, int h) {
        int red = 0;
        for (int x = 200; x < 440; x += 4)
            if (pixel(px, w, h, x, 800).r > 200) ++red;
        return red;
    };

    director->mainLoop();
    int w = 0, h = 0;
    std::vector<uint8_t> before = director->getRenderer()->readPixels(w, h);
    ASSERT_FALSE(before.empty());
    EXPECT_GT(pixel(before, w, h, 100, 100).g, 200);
    int redBefore = redInLabel(before, w, h);
    EXPECT_GT(redBefore, 5);

    view->recreateContext();
    director->mainLoop();
    std::vector<uint8_t> after = director->getRenderer()->readPixels(w, h);
    EXPECT_GT(pixel(after, w, h, 100, 100).g, 200);
    // An exact match catches glyphs that come back missing, shifted or garbled; the check above on
    // redBefore rules out zero equalling zero.
    EXPECT_EQ(redInLabel(after, w, h), redBefore);
    // Asked while the new context still exists, before the teardown below.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Director::destroyInstance();
    delete view;
}
