// Start-up: the application object's launch, the logo for two seconds, the hand-over to the lobby with the
// texture purge, and the background and foreground handling.
#include "LobbyFixture.h"

#include "tests/support/RecordingHost.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class LogoSceneTest : public LobbyFixture {};

TEST_F(LogoSceneTest, LaunchSetsTheSurfaceAndStartsAtTheLogo)
{
    AppDelegate app;
    app.initGLContextAttrs();
    // The attributes are static to GLView, so they can be read back without making another view.
    // Only the sum of the colour bits is checked, not how it is split.
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    // A value the launch does not use, so the check below proves that the launch itself set the
    // interval to a 60th of a second.
    director()->setAnimationInterval(0.1);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.016666668);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(640, 1136));
    EXPECT_NE(layerOf<LogoScene>(), nullptr);
}

TEST_F(LogoSceneTest, TheDeviceLanguageChoosesTheGamesLanguage)
{
    GameData::useDeviceLanguage();
    struct Case {
        const char* code;
        int lang;
    };
    // French has no language of its own in the game and falls back to English.
    for (const Case& c : {Case{"ko", LANG_KOREAN}, Case{"ja", LANG_JAPANESE}, Case{"en", LANG_ENGLISH},
                          Case{"fr", LANG_ENGLISH}}) {
        engine::Device::setLanguageOverride(c.code);
        EXPECT_EQ(GameData::getLang(), c.lang) << c.code;
    }
    // The override is shared by the whole process, so the last case must not stay in force for
    // later tests.
    engine::Device::setLanguageOverride("");
}

TEST_F(LogoSceneTest, TheLogoShowsTwoSecondsThenTheLobbyWithItsTexturesPurged)
{
    // Written before the scene is created, because the logo's size and texture come from this
    // file.
    picture("ui/logo.png", 300, 120);
    director()->runWithScene(LogoScene::createScene());
    LogoScene* logo = layerOf<LogoScene>();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getLogo(), nullptr);
    // The middle of the 640 x 1136 design area.
    EXPECT_EQ(logo->getLogo()->convertToWorldSpaceAR(Vec2()), Vec2(320, 568));
    EXPECT_EQ(logo->getLogo()->getContentSize(), engine::Size(300, 120));
    // Shows that the texture was cached at all; otherwise the null after the hand-over would prove
    // nothing about the purge.
    EXPECT_NE(director()->getTextureCache()->getTextureForKey("ui/logo.png"), nullptr);

    // 118 frames are about 1.97 s, just short of the two seconds. Four more make about 2.03 s,
    // which leaves room for the timer's starting frame and for the scene change.
    frames(118);
    EXPECT_NE(layerOf<LogoScene>(), nullptr);
    frames(4);
    EXPECT_EQ(layerOf<LogoScene>(), nullptr);
    MainScene* l = lobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(director()->getTextureCache()->getTextureForKey("ui/logo.png"), nullptr);
    // A first start: the doors cover the lobby.
    EXPECT_EQ(l->getMode(), MainScene::MODE_TITLE);
}

TEST_F(LogoSceneTest, LoadingTwiceAtStartUpGivesTheSameFreshState)
{
    // The first build of the record, then the logo's second DataInit.
    DataManager* d = dm();
    EXPECT_EQ(d->gold, 200);
    // No frame is run here: starting the logo scene is enough to load the record a second time.
    director()->runWithScene(LogoScene::createScene());
    EXPECT_EQ(d->gold, 200);
    EXPECT_EQ(d->lobbyState, 3);
    EXPECT_EQ(d->machines[10].state, 1);
    // Picks the fifth decimal digit from the right: 23100 / 10000 % 10 gives 2. A daily check
    // counted twice would change it.
    EXPECT_EQ(d->dailyCheck / 10000 % 10, 1);  // the second check on the same day changes nothing
}

TEST_F(LogoSceneTest, TheBackgroundStopsTheLoopAndSchedulesTheNotificationTheForegroundCreditsTheAbsence)
{
    RecordingHost host;
    HostBridge::install(&host);
    DataManager* d = dm();
    d->gold = 150;
    d->SaveGold();  // last save: now
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Set again after the launch, so both sums below start from 150 whatever the launch loaded.
    d->gold = 150;
    const std::string endTime = store()->getStringForKey("EndTime");

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    // Going to the background must leave the time of the last save as it was.
    EXPECT_EQ(store()->getStringForKey("EndTime"), endTime);
    auto calls = host.texts();
    // 50 coins are missing up to the cap of 200, at 10 seconds each: 500 seconds until the notice
    // is due.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "JniSettingNoti(500)"), calls.end());

    // 55 seconds away are worth five whole coins at 10 seconds each, so 150 becomes 155.
    engine::Clock::setVirtual(static_cast<double>(kNow + 55));
    // Cleared so that the cancel call found below can only come from the return to the foreground.
    host.calls.clear();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(d->gold, 155);
    calls = host.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "JniCancelNoti()"), calls.end());
    // The host is a local of this test, so the bridge has to let go of it before it is destroyed.
    HostBridge::install(nullptr);
}

} // namespace
