// Fewer draw calls without a changed pixel: pictures packed into atlas pages keep their names, sizes, hit tests
// and looks (also after a lost context); draws join an earlier call of the same texture only when nothing drawn
// between them overlaps; labels share pages and give their room back.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Batching : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        FileUtils::getInstance()->setAssetsRoot(GRABBAROO_ASSETS_DIR);
        view = GLView::createHeadless("test", 640, 1136);
        ASSERT_NE(view, nullptr);
        director = Director::getInstance();
        director->setOpenGLView(view);
        director->setRenderEveryFrame(true);
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
        director->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        delete view;
    }
    std::vector<uint8_t> frame()
    {
        director->mainLoop();
        int w = 0, h = 0;
        return director->getRenderer()->readPixels(w, h);
    }
    // Two pictures the generator put on the same page, from its index.
    std::vector<std::string> picturesOfOnePage()
    {
        std::ifstream in(std::string(GRABBAROO_ASSETS_DIR) + "/atlas/index.txt");
        std::string line, firstPage;
        std::vector<std::string> out;
        while (std::getline(in, line) && out.size() < 2) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string picture, page;
            words >> picture >> page;
            if (firstPage.empty()) firstPage = page;
            if (page == firstPage) out.push_back(picture);
        }
        return out;
    }
    GLView* view = nullptr;
    Director* director = nullptr;
    Scene* scene = nullptr;
};

// Largest difference of any channel between two frames inside a rectangle (design units = pixels, y up).
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int w, int h)
{
    int worst = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 4; ++c) {
                size_t i = (static_cast<size_t>(1135 - y) * 640 + x) * 4 + c;
                worst = std::max(worst, std::abs(a[i] - b[i]));
            }
    return worst;
}
} // namespace

TEST_F(Batching, AnAtlasPictureKeepsItsNameSizeHitTestAndLook)
{
    std::vector<std::string> names = picturesOfOnePage();
    ASSERT_EQ(names.size(), 2u) << "the generated assets have no atlas index";
    TextureCache* cache = director->getTextureCache();
    Texture2D* first = cache->addImage(names[0]);
    Texture2D* second = cache->addImage(names[1]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isInPage());
    EXPECT_EQ(first->getName(), second->getName()) << "one page, one GL texture";

    std::string full = FileUtils::getInstance()->fullPathForFilename(names[0]);
    SDL_Surface* png = IMG_Load(full.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(first->getPixelsWide(), rgba->w);
    ASSERT_EQ(first->getPixelsHigh(), rgba->h);
    int mismatches = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            uint8_t alpha = static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            if (first->isCoveredAt(x, rgba->h - 1 - y) != (alpha > 0)) ++mismatches;
        }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(mismatches, 0) << "the hit-test mask matches the picture's own alpha";

    // Drawn from the page and from its own file, scaled and mirrored so filtering reaches the borders.
    Texture2D* own = Texture2D::createWithFile(full);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isInPage());
    Sprite* fromPage = Sprite::createWithTexture(first);
    Sprite* fromFile = Sprite::createWithTexture(own);
    for (Sprite* s : {fromPage, fromFile}) {
        s->setScale(1.37f);
        s->setFlippedX(true);
        scene->addChild(s);
    }
    fromFile->setVisible(false);
    fromPage->setPosition(320.3f, 500.6f);
    std::vector<uint8_t> page = frame();
    fromPage->setVisible(false);
    fromFile->setVisible(true);
    fromFile->setPosition(320.3f, 500.6f);
    std::vector<uint8_t> file = frame();
    int w = static_cast<int>(first->getPixelsWide() * 1.37f) + 8, h = static_cast<int>(first->getPixelsHigh() * 1.37f) + 8;
    EXPECT_LE(largestDifference(page, file, 320 - w / 2, 500 - h / 2, w, h), 2);

    // After a lost context the page is read from its file again.
    fromFile->setVisible(false);
    fromPage->setVisible(true);
    view->recreateContext();
    std::vector<uint8_t> again = frame();
    EXPECT_LE(largestDifference(page, again, 320 - w / 2, 500 - h / 2, w, h), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Batching, DrawsJoinAnEarlierCallOnlyWhenNothingBetweenOverlaps)
{
    std::vector<uint8_t> red(16 * 16 * 4), blue(16 * 16 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = red[i + 3] = 255;
        blue[i + 2] = blue[i + 3] = 255;
    }
    Texture2D* redTexture = Texture2D::createWithRGBA(red.data(), 16, 16);
    Texture2D* blueTexture = Texture2D::createWithRGBA(blue.data(), 16, 16);
    Sprite* a1 = Sprite::createWithTexture(redTexture);
    Sprite* b = Sprite::createWithTexture(blueTexture);
    Sprite* a2 = Sprite::createWithTexture(redTexture);
    a1->setPosition(100, 100);
    b->setPosition(300, 100);
    a2->setPosition(500, 100);
    for (Sprite* s : {a1, b, a2}) scene->addChild(s);

    frame();
    // The background, then red (both squares) and blue.
    EXPECT_EQ(director->getRenderer()->getStats().drawCalls, 3u);

    // Blue now lies over the second red square: red must come after it no more.
    b->setPosition(505, 100);
    std::vector<uint8_t> px = frame();
    EXPECT_EQ(director->getRenderer()->getStats().drawCalls, 4u);
    const uint8_t* over = &px[(static_cast<size_t>(1135 - 100) * 640 + 510) * 4];
    EXPECT_GT(over[2], 200) << "blue stays on top where it overlaps";
    EXPECT_LT(over[0], 50);
}

TEST_F(Batching, LabelsSharePagesAndGiveTheirRoomBack)
{
    Label* one = Label::createWithTTF("One", kFont, 30);
    Label* two = Label::createWithTTF("Two", kFont, 30);
    Label* big = Label::createWithTTF("Big", kFont, 30, Size(600, 600));
    ASSERT_TRUE(one && two && big);
    EXPECT_TRUE(one->getTexture()->isInPage());
    EXPECT_EQ(one->getTexture()->getName(), two->getTexture()->getName());
    EXPECT_FALSE(big->getTexture()->isInPage()) << "too big for a shared page: a texture of its own";

    // A label that changes its text every frame, a thousand times, stays on the one page.
    unsigned page = one->getTexture()->getName();
    one->retain();
    director->setRenderEveryFrame(false);
    for (int i = 0; i < 1000; ++i) {
        one->setString("Count " + std::to_string(i));
        director->mainLoop();
    }
    EXPECT_EQ(one->getTexture()->getName(), page);
    EXPECT_EQ(one->getString(), "Count 999");
    one->release();
}
