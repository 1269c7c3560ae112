// Scene switches that build the next scene only once the running one has ended: what only the old scene drew
// is gone before the next one loads, the pages every scene shares are not read again, and a build that fails
// leaves the loop running with no scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "tests/support/HeadlessStage.h"

using namespace engine;

namespace {
const char* kShared = "ui/btn_options.png";  // on the ui page, which every scene draws from
const char* kOwn = "ui/door_left.png";       // on a page of its own, drawn by the lobby alone

// As the game's scenes do: ending, a scene lets the cache's textures go.
class PurgesOnExit : public Node {
public:
    void onExit() override
    {
        Director::getInstance()->purgeCachedData();
        Node::onExit();
    }
};

class SceneSwitch : public testsupport::HeadlessStage {
protected:
    void SetUp() override
    {
        openStage(Color4B(0, 0, 0, 255));
        ASSERT_NE(view, nullptr);
        cache = director->getTextureCache();
        sharedPage = pageOf(kShared);
        ownPage = pageOf(kOwn);
        ASSERT_FALSE(sharedPage.empty());
        ASSERT_FALSE(ownPage.empty());
        ASSERT_NE(sharedPage, ownPage);
    }
    static std::string pageOf(const std::string& picture)
    {
        for (const testsupport::AtlasRow& row : testsupport::atlasRows())
            if (row.picture == picture) return FileUtils::getInstance()->fullPathForFilename(row.page);
        return "";
    }
    // The running scene shows both pictures and purges on exit, like a lobby.
    void showBoth()
    {
        auto* purger = new PurgesOnExit();
        purger->autorelease();
        scene->addChild(purger);
        scene->addChild(Sprite::create(kShared));
        scene->addChild(Sprite::create(kOwn));
        frame();
        ASSERT_NE(Texture2D::livePage(ownPage), nullptr);
        ASSERT_NE(Texture2D::livePage(sharedPage), nullptr);
    }

    TextureCache* cache = nullptr;
    std::string sharedPage, ownPage;
};

TEST_F(SceneSwitch, TheOldSceneEndsBeforeTheNextIsBuiltAndKeptPagesCarryOver)
{
    cache->keepPagesOf({kShared});
    showBoth();
    Texture2D* shared = Texture2D::livePage(sharedPage);

    bool built = false;
    director->replaceScene([&]() -> Scene* {
        built = true;
        EXPECT_EQ(director->getRunningScene(), nullptr);
        EXPECT_EQ(Texture2D::livePage(ownPage), nullptr) << "what only the old scene drew is gone";
        EXPECT_EQ(Texture2D::livePage(sharedPage), shared) << "the kept page is the one loaded before";
        Scene* next = Scene::create();
        next->addChild(Sprite::create(kShared));
        return next;
    });
    EXPECT_FALSE(built) << "nothing is built before the next frame";
    frame();
    EXPECT_TRUE(built);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 1u);
    EXPECT_EQ(Texture2D::livePage(sharedPage), shared);
}

TEST_F(SceneSwitch, WithNothingKeptTheSharedPageGoesWithTheOldScene)
{
    showBoth();
    director->replaceScene([&]() -> Scene* {
        EXPECT_EQ(Texture2D::livePage(sharedPage), nullptr);
        return Scene::create();
    });
    frame();
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(SceneSwitch, KeptPagesLastThroughPurgesUntilReplacedOrRemovedWithEverything)
{
    cache->keepPagesOf({kShared});
    ASSERT_NE(cache->addImage(kShared), nullptr);
    ASSERT_NE(cache->addImage(kOwn), nullptr);
    cache->purge();
    AutoreleasePool::getInstance().drain();
    EXPECT_NE(Texture2D::livePage(sharedPage), nullptr);
    EXPECT_EQ(Texture2D::livePage(ownPage), nullptr);

    // A new set lets go of the pages no longer in it.
    cache->keepPagesOf({kOwn});
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Texture2D::livePage(sharedPage), nullptr);

    ASSERT_NE(cache->addImage(kOwn), nullptr);
    cache->removeAllTextures();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Texture2D::livePage(ownPage), nullptr);
}

TEST_F(SceneSwitch, ABuildThatFailsLeavesNoSceneAndTheLoopGoesOn)
{
    director->replaceScene([]() -> Scene* { return nullptr; });
    frame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frame();

    Scene* next = Scene::create();
    director->replaceScene(next);
    frame();
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(SceneSwitch, TheLastReplacementAskedForWins)
{
    Scene* prebuilt = Scene::create();
    director->replaceScene([]() -> Scene* { return Scene::create(); });
    director->replaceScene(prebuilt);
    frame();
    EXPECT_EQ(director->getRunningScene(), prebuilt);

    Scene* built = nullptr;
    director->replaceScene(Scene::create());
    director->replaceScene([&]() -> Scene* { return built = Scene::create(); });
    frame();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(director->getRunningScene(), built);
}

} // namespace
