// The title doors over the first lobby of a run: what stands where, the touch that opens them, the lobby music
// a second later, and no doors on the next lobby.
#include "LobbyFixture.h"
#include "SceneKit.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

class LobbyDoorsTest : public LobbyFixture {
protected:
    // The smallest coin-insert animation: one bone that drops, one picture on it.
    void insertAnimation()
    {
        picture("title/insert.png", 32, 32);
        writeAsset("title/insert.atlas",
                   "\ninsert.png\nsize: 32, 32\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n"
                   "coin\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n");
        writeAsset("title/insert.json", R"({
  "skeleton": {"width": 32, "height": 32},
  "bones": [{"name": "root"}, {"name": "coin", "parent": "root", "y": 100}],
  "slots": [{"name": "coin", "bone": "coin", "attachment": "coin"}],
  "skins": {"default": {"coin": {"coin": {"width": 32, "height": 32}}}},
  "animations": {"animation": {"bones": {"coin": {
    "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.8, "x": 0, "y": -100}]
  }}}}
})");
    }
    void writeAsset(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(dir + "/assets/" + path).parent_path());
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, dir + "/assets/" + path));
    }
};

TEST_F(LobbyDoorsTest, ATouchOpensTheDoorsAndTheMusicStartsASecondLater)
{
    insertAnimation();
    // Past the guided tutorial, which takes over after the doors.
    store()->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::Done));
    MainScene* l = openLobby(true);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getMode(), MainScene::MODE_TITLE);
    const auto& parts = l->getTopLayer()->getChildren();
    ASSERT_EQ(parts.size(), 7u);
    // Right door and its line, left door and its line, frame, title line, title.
    const Vec2 expected[7] = {{558, 568}, {558, 568}, {139, 568}, {139, 568}, {320, 285}, {320, 756}, {320, 756}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(parts[i]->getLocalZOrder(), i);
        EXPECT_EQ(parts[i]->getPosition(), expected[i]) << i;
    }
    EXPECT_EQ(parts[5]->getAnchorPoint(), Vec2(0.5f, 0.0f));
    // Both door lines share one random tint.
    EXPECT_EQ(parts[1]->getColor(), parts[3]->getColor());

    // Menus are off under the doors; the lobby's own listener hears the touch.
    engine::LogCapture log;
    tap(Vec2(320, 300));
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(dm()->lobbyState, 0);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_TRUE(l->getCarouselView()->isTouchEnabled());
    EXPECT_TRUE(log.hasLine("SOUND : sound/intro.wav"));
    EXPECT_FALSE(log.contains("BGM :"));
    engine::Node* insert = l->getTitleAnimation();
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->getParent(), l->getTopLayer());
    EXPECT_EQ(insert->getLocalZOrder(), 7);
    EXPECT_EQ(insert->getPosition(), Vec2(320, 286));

    seconds(1.05);
    EXPECT_TRUE(log.hasLine("BGM : sound/bgm1.mp3"));
    EXPECT_EQ(l->getTitleAnimation(), nullptr);
    EXPECT_EQ(l->getTopLayer()->getChildrenCount(), 7u);
    seconds(0.5);
    EXPECT_EQ(parts[0]->getPosition(), expected[0] + Vec2(640, 0));
    EXPECT_EQ(parts[2]->getPosition(), expected[2] + Vec2(-640, 0));
    EXPECT_EQ(parts[4]->getPosition(), expected[4] + Vec2(-640, 0));
    EXPECT_EQ(parts[6]->getPosition(), expected[6] + Vec2(0, 1136));

    // The next lobby of the run opens straight away.
    MainScene* next = openLobby(true);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(next->getTopLayer()->getChildrenCount(), 0u);
}

TEST_F(LobbyDoorsTest, TheBackKeyDoesNothingWhileTheDoorsAreShut)
{
    MainScene* l = openLobby(true);
    ASSERT_NE(l, nullptr);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_TITLE);
    EXPECT_EQ(l->getPopupPanel(), nullptr);
}

TEST_F(LobbyDoorsTest, BackInTheIdleLobbyAsksToQuitAndBackAgainCloses)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_EXIT);
    EXPECT_NE(l->getPopupPanel(), nullptr);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_FALSE(director()->isEnding());
    backKey();
    l->GameEnd();
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(LobbyDoorsTest, ATitleInTheDevicesLanguage)
{
    for (int lang : {LANG_KOREAN, LANG_JAPANESE, LANG_ENGLISH}) {
        GameData::setLanguage(lang);
        EXPECT_EQ(kit::langPath("title.png"),
                  std::string(lang == LANG_KOREAN ? "ui_kr/" : lang == LANG_JAPANESE ? "ui_jp/" : "ui/") + "title.png");
    }
}

} // namespace
