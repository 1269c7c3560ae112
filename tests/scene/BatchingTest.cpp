// Fewer draw calls without a changed pixel: pictures packed into atlas pages (none overlapping, a picture of one
// colour as a single texel) keep their names, sizes, hit tests and looks (also after a lost context); draws join
// an earlier call of the same texture only when nothing drawn between them overlaps; labels share pages and give
// their room back.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "tests/support/HeadlessStage.h"

using namespace engine;

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Batching : public testsupport::HeadlessStage {
protected:
    void SetUp() override
    {
        openStage(Color4B(0, 0, 0, 255));
        ASSERT_NE(view, nullptr);
    }
    // Two pictures the generator put on the same page, from its index, each stored as it is shown.
    std::vector<std::string> picturesOfOnePage()
    {
        std::string firstPage;
        std::vector<std::string> out;
        for (const testsupport::AtlasRow& row : testsupport::atlasRows()) {
            if (row.picture == "-" || row.stretched()) continue;
            if (firstPage.empty()) firstPage = row.page;
            if (row.page == firstPage) out.push_back(row.picture);
            if (out.size() == 2) break;
        }
        return out;
    }
    // An atlas picture checked against its own PNG: the same size, the same hit test at every pixel (and none
    // outside), and the same look. Both are drawn at (320.3, 568.6), scaled and mirrored so that filtering
    // reaches the borders; the atlas one is left shown, and its frame and the rectangle compared are returned.
    struct Drawn {
        Sprite* sprite = nullptr;
        std::vector<uint8_t> frame;
        int x = 0, y = 0, w = 0, h = 0;
    };
    Drawn expectSameAsOwnFile(Texture2D* inPage, const std::string& name, float scale);
};
// Largest difference of any channel between two frames inside a rectangle (design units = pixels, y up);
// channels 3 leaves the frame's alpha out.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int w, int h,
                      int channels = 4)
{
    int worst = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < channels; ++c) {
                size_t i = (static_cast<size_t>(1135 - y) * 640 + x) * 4 + c;
                worst = std::max(worst, std::abs(a[i] - b[i]));
            }
    return worst;
}
} // namespace

Batching::Drawn Batching::expectSameAsOwnFile(Texture2D* inPage, const std::string& name, float scale)
{
    Drawn out;
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    SDL_Surface* png = IMG_Load(full.c_str());
    EXPECT_NE(png, nullptr);
    if (!png) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(inPage->getPixelsWide(), rgba->w);
    EXPECT_EQ(inPage->getPixelsHigh(), rgba->h);
    EXPECT_EQ(inPage->getContentSize().width, static_cast<float>(rgba->w));
    EXPECT_EQ(inPage->getContentSize().height, static_cast<float>(rgba->h));
    int mismatches = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            uint8_t alpha = static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
            if (inPage->isCoveredAt(x, rgba->h - 1 - y) != (alpha > 0)) ++mismatches;
        }
    for (auto [x, y] : {std::pair{-1, 0}, {rgba->w, 0}, {0, -1}, {0, rgba->h}}) mismatches += inPage->isCoveredAt(x, y);
    SDL_FreeSurface(rgba);
    EXPECT_EQ(mismatches, 0) << "the hit-test mask matches the picture's own alpha";

    Texture2D* own = Texture2D::createWithFile(full);
    EXPECT_NE(own, nullptr);
    if (!own) return out;
    EXPECT_FALSE(own->isInPage());
    Sprite* fromPage = Sprite::createWithTexture(inPage);
    Sprite* fromFile = Sprite::createWithTexture(own);
    for (Sprite* s : {fromPage, fromFile}) {
        s->setScale(scale);
        s->setFlippedX(true);
        s->setPosition(320.3f, 568.6f);
        scene->addChild(s);
    }
    fromFile->setVisible(false);
    out.sprite = fromPage;
    out.frame = frame();
    fromPage->setVisible(false);
    fromFile->setVisible(true);
    std::vector<uint8_t> file = frame();
    fromFile->removeFromParent();
    fromPage->setVisible(true);
    out.w = static_cast<int>(inPage->getPixelsWide() * scale) + 8;
    out.h = static_cast<int>(inPage->getPixelsHigh() * scale) + 8;
    out.x = 320 - out.w / 2;
    out.y = 568 - out.h / 2;
    EXPECT_LE(largestDifference(out.frame, file, out.x, out.y, out.w, out.h), 2);
    return out;
}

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
    Drawn page = expectSameAsOwnFile(first, names[0], 1.37f);
    ASSERT_NE(page.sprite, nullptr);

    // After a lost context the page is read from its file again.
    view->recreateContext();
    std::vector<uint8_t> again = frame();
    EXPECT_LE(largestDifference(page.frame, again, page.x, page.y, page.w, page.h), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Batching, APictureOfOneColourIsOneTexelShownAtItsFullSize)
{
    // The generator keeps a picture of one colour as a single texel of its page, which the engine stretches: it
    // must measure, hit-test and look as its PNG does, and still draw in its page's call. Over a coloured
    // backdrop, so that a translucent dimmer shows what it does.
    std::vector<testsupport::AtlasRow> rows = testsupport::atlasRows(), solid;
    for (const testsupport::AtlasRow& row : rows)
        if (row.picture != "-" && row.stretched()) solid.push_back(row);
    for (const char* name : {"ui/black.png", "ui/white.png"}) {
        auto it = std::find_if(solid.begin(), solid.end(), [&](const auto& row) { return row.picture == name; });
        ASSERT_NE(it, solid.end()) << name << " is one colour all over";
        EXPECT_EQ(it->w * it->h, 1) << name;
    }
    scene->addChild(LayerColor::create(Color4B(90, 160, 220, 255)));
    TextureCache* cache = director->getTextureCache();
    for (const testsupport::AtlasRow& row : solid) {
        SCOPED_TRACE(row.picture);
        Texture2D* texture = cache->addImage(row.picture);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isInPage());
        float scale = std::min({1.37f, 600.0f / row.fullW, 1100.0f / row.fullH});
        Drawn drawn = expectSameAsOwnFile(texture, row.picture, scale);
        ASSERT_NE(drawn.sprite, nullptr);

        // With a picture stored as it is shown, from the same page, over and under it: one call for all.
        auto plain = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r.page == row.page && r.picture != "-" && !r.stretched();
        });
        ASSERT_NE(plain, rows.end());
        Texture2D* neighbour = cache->addImage(plain->picture);
        ASSERT_NE(neighbour, nullptr);
        EXPECT_EQ(neighbour->getName(), texture->getName());
        Sprite* under = Sprite::createWithTexture(neighbour);
        Sprite* over = Sprite::createWithTexture(neighbour);
        under->setPosition(300, 500);
        over->setPosition(340, 620);
        drawn.sprite->setLocalZOrder(1);
        over->setLocalZOrder(2);
        scene->addChild(under);
        scene->addChild(over);
        frame();
        EXPECT_EQ(director->getRenderer()->getStats().drawCalls, 1u);
        for (Sprite* s : {drawn.sprite, under, over}) s->removeFromParent();
    }
}

TEST(AtlasPages, EveryPictureLiesInsideItsPageClearOfTheOthers)
{
    // Each picture with its repeated edges (2 texels a side) lies inside its page and overlaps no other, nor the
    // white 5 x 5 corner; the rows kept for run-time pictures span the page's foot.
    constexpr int kPad = 2, kCorner = 5;
    struct Cell {
        std::string picture;
        int x0, y0, x1, y1;
    };
    std::map<std::string, std::vector<Cell>> pages;
    for (const testsupport::AtlasRow& row : testsupport::atlasRows()) {
        const int pad = row.picture == "-" ? 0 : kPad;
        pages[row.page].push_back({row.picture, row.x - pad, row.y - pad, row.x + row.w + pad, row.y + row.h + pad});
    }
    ASSERT_FALSE(pages.empty()) << "the generated assets have no atlas index";
    for (auto& [page, cells] : pages) {
        SCOPED_TRACE(page);
        std::ifstream in(std::string(GRABBAROO_ASSETS_DIR) + "/" + page, std::ios::binary);
        uint8_t header[12] = {};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(header), sizeof header));
        ASSERT_EQ(std::string(reinterpret_cast<char*>(header), 4), "GTZ1");
        auto le32 = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24; };
        const int width = le32(4), height = le32(8);
        for (const Cell& c : cells) {
            EXPECT_TRUE(c.x0 >= 0 && c.y0 >= 0 && c.x1 <= width && c.y1 <= height) << c.picture << " leaves the page";
            if (c.picture == "-") {
                EXPECT_TRUE(c.x0 == 0 && c.x1 == width && c.y1 == height) << "run-time rows";
            }
        }
        cells.push_back({"the white corner", 0, 0, kCorner, kCorner});
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i + 1; j < cells.size(); ++j) {
                const Cell& a = cells[i];
                const Cell& b = cells[j];
                EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << a.picture << " and " << b.picture;
            }
    }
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

namespace {
// One frame drawn straight through the renderer: `draw` queues its draws between the frame's start and end.
std::vector<uint8_t> drawnFrame(Renderer* renderer, const std::function<void()>& draw)
{
    renderer->beginFrame(640, 1136, 640, 1136, true);
    draw();
    renderer->endFrame();
    int w = 0, h = 0;
    return renderer->readPixels(w, h);
}
} // namespace

TEST_F(Batching, RewrittenBlendsGiveTheSamePixels)
{
    // Plain colours with SRC_ALPHA and additive pictures are drawn premultiplied so they can join other calls.
    // The same draws through a copy of the default program are left as they are: the frames' colours must be
    // equal over every destination value and every alpha. (The frame's own alpha differs; nothing reads it:
    // captures are made opaque and no blend uses DST_ALPHA.)
    Renderer* renderer = director->getRenderer();
    GLProgram* plainCopy = GLProgram::createWithByteArrays(GLProgram::defaultVertexShader(), GLProgram::defaultFragmentShader());
    ASSERT_NE(plainCopy, nullptr);
    plainCopy->retain();
    std::vector<uint8_t> ramp(256 * 4), glow(32 * 32 * 4);
    for (int i = 0; i < 256; ++i) {
        ramp[i * 4] = static_cast<uint8_t>(i);
        ramp[i * 4 + 1] = static_cast<uint8_t>(255 - i);
        ramp[i * 4 + 2] = static_cast<uint8_t>(i * 7);
        ramp[i * 4 + 3] = 255;
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &glow[(y * 32 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 200;
            p[3] = static_cast<uint8_t>((x + y) * 4);
        }
    Texture2D* rampTexture = Texture2D::createWithRGBA(ramp.data(), 256, 1);
    Texture2D* glowTexture = Texture2D::createWithRGBA(glow.data(), 32, 32);
    const Color4B colours[] = {{255, 128, 7, 0}, {13, 200, 99, 0}, {77, 0, 255, 0}};
    auto draw = [&](GLProgram* program) {
        AffineTransform id = AffineTransform::identity();
        renderer->drawQuad(id, Rect(0, 0, 640, 1136), rampTexture, Rect(0, 0, 1, 1), Color4B(255, 255, 255, 255),
                           BlendFunc::alphaPremultiplied(), program);
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 3; ++c) {
                Color4B colour = colours[c];
                colour.a = static_cast<uint8_t>(a);
                renderer->drawQuad(id, Rect(c * 200.0f, a * 4.0f, 200, 4), nullptr, Rect(0, 0, 1, 1), colour,
                                   BlendFunc::alphaNonPremultiplied(), program);
            }
        for (int i = 0; i < 64; ++i)
            renderer->drawQuad(id, Rect(i * 10.0f, 1030, 40, 100), glowTexture, Rect(0, 0, 1, 1),
                               Color4B(255, static_cast<uint8_t>(i * 4), 128, static_cast<uint8_t>(i * 4 + 3)),
                               BlendFunc{BlendFunc::ONE, BlendFunc::ONE}, program);
    };
    std::vector<uint8_t> rewritten = drawnFrame(renderer, [&] { draw(nullptr); });
    unsigned rewrittenCalls = renderer->getStats().drawCalls;
    std::vector<uint8_t> asGiven = drawnFrame(renderer, [&] { draw(plainCopy); });
    unsigned givenCalls = renderer->getStats().drawCalls;
    EXPECT_LE(rewrittenCalls, givenCalls);
    EXPECT_EQ(largestDifference(rewritten, asGiven, 0, 0, 640, 1136, 3), 0);
    plainCopy->release();
}

TEST_F(Batching, PlainColoursAndLabelsJoinThePageTheySitOn)
{
    // Two pictures of one atlas page, a translucent plain colour between them and a label: one draw call for all
    // (the fixture's opaque background included), as the page has a white corner and room for run-time pictures.
    TextureCache* cache = director->getTextureCache();
    Label* before = Label::createWithTTF("Prize 42", kFont, 30);
    ASSERT_NE(before, nullptr);
    before->retain();
    Texture2D* left = cache->addImage("ui/btn_left.png");
    Texture2D* right = cache->addImage("ui/btn_right.png");
    ASSERT_TRUE(left && right);
    ASSERT_EQ(left->getName(), right->getName());
    Label* after = Label::createWithTTF("Prize 42", kFont, 30);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getTexture()->getName(), left->getName()) << "a label made while the ui page lives lands on it";
    EXPECT_NE(before->getTexture()->getName(), left->getName());

    Sprite* a = Sprite::createWithTexture(left);
    LayerColor* veil = LayerColor::create(Color4B(20, 40, 200, 130), 300, 200);
    Sprite* b = Sprite::createWithTexture(right);
    a->setPosition(200, 300);
    veil->setPosition(150, 250);
    b->setPosition(300, 330);
    after->setPosition(320, 700);
    for (Node* n : std::initializer_list<Node*>{a, veil, b, after}) scene->addChild(n);
    std::vector<uint8_t> joined = frame();
    EXPECT_EQ(director->getRenderer()->getStats().drawCalls, 1u);
    // Where only the veil lies over the black background, its colour scaled by its alpha.
    const uint8_t* px = &joined[(static_cast<size_t>(1135 - 440) * 640 + 440) * 4];
    EXPECT_NEAR(px[2], 200 * 130 / 255, 1);

    // The label looks the same as the one in a page of its own, and hit-tests the same, also after a lost context.
    after->setVisible(false);
    scene->addChild(before);
    before->setPosition(320, 700);
    std::vector<uint8_t> own = frame();
    Size size = after->getContentSize();
    int w = static_cast<int>(size.width) + 4, h = static_cast<int>(size.height) + 4;
    EXPECT_EQ(largestDifference(joined, own, 320 - w / 2, 700 - h / 2, w, h), 0);
    int differ = 0;
    for (int y = 0; y < after->getTexture()->getPixelsHigh(); ++y)
        for (int x = 0; x < after->getTexture()->getPixelsWide(); ++x)
            differ += after->getTexture()->isCoveredAt(x, y) != before->getTexture()->isCoveredAt(x, y);
    EXPECT_EQ(differ, 0);
    before->setVisible(false);
    after->setVisible(true);
    view->recreateContext();
    std::vector<uint8_t> again = frame();
    EXPECT_EQ(largestDifference(joined, again, 320 - w / 2, 700 - h / 2, w, h), 0);
    before->release();
}
