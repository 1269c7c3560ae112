// Pages read ahead of time a slice at a time: a picture asked for in the middle of its page's read, after the
// scene that asked let everything go, or after the context was lost, shows exactly the pixels and hit tests of
// one loaded the usual way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "tests/support/HeadlessStage.h"

using namespace engine;

namespace {
// On a page of 900 rows or more: many slices, and a hit test with clear and covered pixels.
const char* kPicture = "ui/door_left.png";

class Preload : public testsupport::HeadlessStage {
protected:
    void SetUp() override
    {
        openStage(Color4B(20, 40, 60, 255));
        ASSERT_NE(view, nullptr);
        cache = director->getTextureCache();
        pagePath = FileUtils::getInstance()->fullPathForFilename(pageOf(kPicture));
        ASSERT_FALSE(pagePath.empty());

        // The reference: the picture loaded on the spot, drawn, and then let go entirely.
        Texture2D* usual = cache->addImage(kPicture);
        ASSERT_NE(usual, nullptr);
        ASSERT_TRUE(usual->isInPage());
        referenceWidth = usual->getPixelsWide();
        referenceHeight = usual->getPixelsHigh();
        ASSERT_GE(referenceHeight, 900);
        reference = drawn(usual);
        referenceHits = hits(usual);
        forgetAll();
        ASSERT_EQ(Texture2D::livePage(pagePath), nullptr);
    }
    // The page the generator put a picture on, from its index.
    static std::string pageOf(const std::string& picture)
    {
        for (const testsupport::AtlasRow& row : testsupport::atlasRows())
            if (row.picture == picture) return row.page;
        return "";
    }
    void forgetAll()
    {
        cache->removeAllTextures();
        AutoreleasePool::getInstance().drain();
    }
    std::vector<uint8_t> drawn(Texture2D* texture)
    {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(320, 568);
        scene->addChild(sprite);
        std::vector<uint8_t> pixels = frame();
        sprite->removeFromParent();
        return pixels;
    }
    std::vector<bool> hits(Texture2D* texture)
    {
        std::vector<bool> out;
        for (int y = 0; y < texture->getPixelsHigh(); y += 7)
            for (int x = 0; x < texture->getPixelsWide(); x += 5) out.push_back(texture->isCoveredAt(x, y));
        return out;
    }
    // Starts the page's read and sends a few slices of it, leaving most of it still to come.
    void readPartly()
    {
        cache->preload({kPicture});
        ASSERT_EQ(cache->preloadsPending(), 1u);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(cache->preloadStep(0));
        ASSERT_EQ(Texture2D::livePage(pagePath), nullptr) << "a page counts as live only once it is whole";
    }
    void expectSameAsUsual(Texture2D* texture)
    {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), referenceWidth);
        EXPECT_EQ(texture->getPixelsHigh(), referenceHeight);
        EXPECT_EQ(hits(texture), referenceHits);
        EXPECT_TRUE(drawn(texture) == reference) << "the picture's pixels differ from a picture loaded on the spot";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    TextureCache* cache = nullptr;
    std::string pagePath;
    std::vector<uint8_t> reference;
    int referenceWidth = 0, referenceHeight = 0;
    std::vector<bool> referenceHits;
};
} // namespace

TEST_F(Preload, FinishedAheadThePictureComesFromTheReadPage)
{
    cache->preload({kPicture, "ui/door_left.png"});
    EXPECT_EQ(cache->preloadsPending(), 1u) << "one page, however many of its pictures are named";
    // A budget of nothing still makes one step a call: the page's opening, then a slice of rows each.
    int steps = 0;
    while (cache->preloadStep(0) && steps < 1000) ++steps;
    EXPECT_GT(steps, 5) << "a page this size should take several slices";
    Texture2D* page = Texture2D::livePage(pagePath);
    ASSERT_NE(page, nullptr);
    Texture2D* texture = cache->addImage(kPicture);
    EXPECT_EQ(texture->getName(), page->getName());
    expectSameAsUsual(texture);
}

TEST_F(Preload, AskedForMidReadTheRestIsReadAtOnce)
{
    readPartly();
    Texture2D* texture = cache->addImage(kPicture);
    EXPECT_EQ(cache->preloadsPending(), 0u);
    EXPECT_NE(Texture2D::livePage(pagePath), nullptr);
    expectSameAsUsual(texture);
}

TEST_F(Preload, LetGoMidReadLeavesNothingHalfRead)
{
    // The scene that asked is left before the page is in: its read is dropped, and the next ask reads it whole.
    readPartly();
    forgetAll();
    EXPECT_EQ(cache->preloadsPending(), 0u);
    EXPECT_FALSE(cache->preloadStep(1));
    EXPECT_EQ(Texture2D::livePage(pagePath), nullptr);
    expectSameAsUsual(cache->addImage(kPicture));
}

TEST_F(Preload, ContextLostMidReadOrAfterDrawsTheSame)
{
    readPartly();
    view->recreateContext();
    while (cache->preloadStep(1)) {
    }
    Texture2D* texture = cache->addImage(kPicture);
    expectSameAsUsual(texture);

    view->recreateContext();
    expectSameAsUsual(texture);
}

TEST_F(Preload, PicturesOutsideTheAtlasAreLeftToTheirOwnLoad)
{
    // Not in the index: nothing is queued, and a name that does not exist costs nothing either.
    cache->preload({"particle/crane/particle_texture.png", "no/such/picture.png"});
    EXPECT_EQ(cache->preloadsPending(), 0u);
    EXPECT_NE(cache->addImage("particle/crane/particle_texture.png"), nullptr);
}

TEST_F(Preload, EveryPageTheGeneratorWritesCanBeReadAhead)
{
    // The ui page is the biggest and every scene's buttons come from it: left out, the lobby read it whole in the
    // frame it was built, a frame of three.
    std::vector<std::string> seen;
    for (const testsupport::AtlasRow& row : testsupport::atlasRows()) {
        if (row.picture == "-" || std::find(seen.begin(), seen.end(), row.page) != seen.end()) continue;
        seen.push_back(row.page);
        forgetAll();
        cache->preload({row.picture});
        EXPECT_EQ(cache->preloadsPending(), 1u) << row.page << " (of " << row.picture << ") is not read ahead";
        while (cache->preloadStep(50)) {
        }
    }
    EXPECT_GT(seen.size(), 1u);
}
