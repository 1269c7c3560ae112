// The lobby's options popup: the three switches show what is stored and apply and save each press at once (the
// music through the sound manager, the effects' click only when they come back on), the game-services and cloud
// buttons ask the host every time they are pressed, and the more button, done and the back key.
#include "LobbyFixture.h"

#include "tests/support/RecordingHost.h"
#include "GameSharing.h"
#include "HostCallbacks.h"
#include "tests/support/AudioClips.h"

#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/WebView.h"

#include <fstream>

namespace {

using engine::Vec2;

class OptionsPopupTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        // Stand-ins for every picture the popup shows, so the buttons have their real hit areas.
        picture("ui/black_won.png", 600, 1000);
        for (const char* name : {"btn_bgm", "btn_sfx", "btn_noti"}) {
            picture(std::string("ui/") + name + "_on.png", 100, 100);
            picture(std::string("ui/") + name + "_off.png", 100, 100);
        }
        for (const char* name : {"btn_achievements", "btn_leaderboards", "btn_more", "btn_done", "btn_save", "btn_load"}) {
            picture(std::string("ui/") + name + ".png", 200, 100);
            picture(std::string("ui/") + name + "_pushed.png", 200, 100);
        }
        sound("sound/bgm1.mp3", testclips::mp3Tone());
        sound("sound/button1.wav", testclips::wavTone(8000, 0.2));
        HostBridge::install(&host);
    }

    void sound(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(dir + "/assets/sound");
        std::ofstream(dir + "/assets/" + path, std::ios::binary) << bytes;
    }

    // The lobby with the popup open and its panel grown to full size.
    MainScene* openOptions()
    {
        MainScene* l = openLobby();
        if (!l) return nullptr;
        l->doOption();
        seconds(1.2);
        return l;
    }
    // A finger on the middle of a button of the popup.
    static void press(engine::MenuItem* item)
    {
        ASSERT_NE(item, nullptr);
        tap(item->convertToWorldSpaceAR(Vec2()));
    }
    // The picture a switch shows now.
    static std::string shownPicture(engine::MenuItemToggle* toggle)
    {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(toggle->getSelectedItem());
        auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }
    // The button of the popup's menu whose normal picture has this file name.
    static engine::MenuItem* buttonShowing(MainScene* l, const std::string& file)
    {
        for (engine::Node* child : l->getOptionMenu()->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(child);
            auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with("/" + file)) return item;
        }
        return nullptr;
    }
    std::vector<std::string> hostCalls() const
    {
        std::vector<std::string> out;
        for (const RecordingHost::Record& r : host.calls) out.push_back(r.text());
        return out;
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    RecordingHost host;
};

TEST_F(OptionsPopupTest, EachSwitchFirstShowsTheStoredFlag)
{
    struct Case {
        int bgm, sound, noti;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 0}}) {
        store()->setIntegerForKey("BGM", c.bgm);
        store()->setIntegerForKey("SOUND", c.sound);
        store()->setIntegerForKey("NOTI", c.noti);
        freshRecord();
        MainScene* l = openOptions();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getMode(), MainScene::MODE_OPTIONS);
        EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
        EXPECT_EQ(shownPicture(l->getBGMSwitch()), c.bgm ? "btn_bgm_off.png" : "btn_bgm_on.png");
        EXPECT_EQ(shownPicture(l->getSoundSwitch()), c.sound ? "btn_sfx_off.png" : "btn_sfx_on.png");
        EXPECT_EQ(shownPicture(l->getNotiSwitch()), c.noti ? "btn_noti_off.png" : "btn_noti_on.png");
    }
}

TEST_F(OptionsPopupTest, AMutedStartShowsOffAndOnePressStartsTheMusic)
{
    store()->setIntegerForKey("BGM", 1);
    freshRecord();
    MainScene* l = openOptions();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(shownPicture(l->getBGMSwitch()), "btn_bgm_off.png");

    press(l->getBGMSwitch());
    EXPECT_EQ(dm()->bgmOff, 0);
    EXPECT_EQ(store()->getIntegerForKey("BGM"), 0);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "sound/bgm1.mp3");
    EXPECT_EQ(shownPicture(l->getBGMSwitch()), "btn_bgm_on.png");

    press(l->getBGMSwitch());
    EXPECT_EQ(dm()->bgmOff, 1);
    EXPECT_EQ(store()->getIntegerForKey("BGM"), 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(shownPicture(l->getBGMSwitch()), "btn_bgm_off.png");
}

TEST_F(OptionsPopupTest, EffectsSwitchedOnClickAndSwitchedOffAreSilent)
{
    MainScene* l = openOptions();
    ASSERT_NE(l, nullptr);
    engine::LogCapture log;
    press(l->getSoundSwitch());  // off
    EXPECT_EQ(dm()->soundOff, 1);
    EXPECT_EQ(store()->getIntegerForKey("SOUND"), 1);
    EXPECT_EQ(log.count("SOUND : sound/button1.wav"), 0u);
    EXPECT_EQ(shownPicture(l->getSoundSwitch()), "btn_sfx_off.png");

    // Switched off, the other buttons are silent too.
    l->doGameCenterA();
    EXPECT_EQ(log.count("SOUND : sound/button1.wav"), 0u);

    press(l->getSoundSwitch());  // back on: the click is heard
    EXPECT_EQ(dm()->soundOff, 0);
    EXPECT_EQ(store()->getIntegerForKey("SOUND"), 0);
    EXPECT_EQ(log.count("SOUND : sound/button1.wav"), 1u);
}

TEST_F(OptionsPopupTest, TheNotificationSwitchDecidesWhetherTheCoinsFullNoticeIsScheduled)
{
    dm()->gold = 150;
    dm()->SaveGold();
    MainScene* l = openOptions();
    ASSERT_NE(l, nullptr);
    host.calls.clear();
    press(l->getNotiSwitch());
    EXPECT_EQ(dm()->notiOff, 1);
    EXPECT_EQ(store()->getIntegerForKey("NOTI"), 1);
    EXPECT_TRUE(host.calls.empty());  // the switch itself asks the host nothing

    // What going to the background asks for.
    GameSharing::SettingNoti();
    for (const std::string& call : hostCalls()) EXPECT_EQ(call.rfind("JniSettingNoti", 0), std::string::npos) << call;

    press(l->getNotiSwitch());
    EXPECT_EQ(store()->getIntegerForKey("NOTI"), 0);
    host.calls.clear();
    GameSharing::SettingNoti();
    const std::vector<std::string> calls = hostCalls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("JniSettingNoti(", 0) == 0; }),
              calls.end());
}

TEST_F(OptionsPopupTest, GameServicesAndTheCloudAskTheHostAtEveryPress)
{
    dm()->gcCollector = 17;
    dm()->gcComplete = 2;
    dm()->gcCatcher = 40;
    dm()->SaveGameCenter();  // the lobby reloads the record
    MainScene* l = openOptions();
    ASSERT_NE(l, nullptr);
    host.calls.clear();

    press(buttonShowing(l, "btn_achievements.png"));
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"isGPGSupported()", "showAchievements()"}));

    host.calls.clear();
    press(buttonShowing(l, "btn_leaderboards.png"));
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{
                               "isGPGSupported()", "openLeaderboard(0)", "submitScoreToLeaderboard(17)",
                               "isGPGSupported()", "openLeaderboard(1)", "submitScoreToLeaderboard(2)",
                               "isGPGSupported()", "openLeaderboard(2)", "submitScoreToLeaderboard(40)",
                               "isGPGSupported()", "openLeaderboard(0)", "openLeaderboardUI()"}));

    host.calls.clear();
    for (int i = 0; i < 3; ++i) press(buttonShowing(l, "btn_save.png"));
    for (int i = 0; i < 2; ++i) press(buttonShowing(l, "btn_load.png"));
    int cloud = 0;
    for (const std::string& c : hostCalls()) cloud += c == "CloudTest()";
    EXPECT_EQ(cloud, 5);
    // The popup stays as it was.
    EXPECT_EQ(l->getMode(), MainScene::MODE_OPTIONS);
    EXPECT_NE(l->getPopupPanel(), nullptr);
}

TEST_F(OptionsPopupTest, MoreOpensTheNewsPageWhichTheBackKeyClosesFirst)
{
    MainScene* l = openOptions();
    ASSERT_NE(l, nullptr);
    WebviewManager* news = l->getWebview();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->hidden, 1);
    EXPECT_FALSE(news->webView->isVisible());

    press(buttonShowing(l, "btn_more.png"));
    EXPECT_EQ(news->hidden, 0);
    EXPECT_EQ(news->isOpen, 1);
    EXPECT_TRUE(news->webView->isVisible());
    EXPECT_TRUE(news->topBar->isVisible());

    // While the page is shown, a tap on it never presses the popup's buttons underneath.
    const int bgm = dm()->bgmOff;
    press(l->getBGMSwitch());
    EXPECT_EQ(dm()->bgmOff, bgm);

    backKey();
    EXPECT_EQ(news->hidden, 1);
    EXPECT_EQ(news->isOpen, 0);
    EXPECT_FALSE(news->webView->isVisible());
    EXPECT_EQ(l->getMode(), MainScene::MODE_OPTIONS);  // the popup is still there

    press(buttonShowing(l, "btn_done.png"));
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(l->getPopupLayer()->getChildrenCount(), 0u);

    l->doOption();
    seconds(1.2);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
}

} // namespace
