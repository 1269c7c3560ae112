// Rewarded videos and interstitials on the desktop host: the availability answer given inside the call, the
// countdown that pays at its end, closing early, the game kept from input underneath, and the pause that the
// interstitial's end lifts.
#include "HostFixture.h"

#include "engine/events/EventListener.h"

using host::Overlay;
using host::VideoOverlay;

namespace {
// The video and interstitial lengths of the default configuration, in frames of 1/60 s.
constexpr int kVideoFrames = 300;
// 180 frames make three seconds; the interstitial test runs 179 of them, checks that the game is
// still held, then runs the last one.
constexpr int kInterstitialFrames = 180;
} // namespace

TEST_F(HostTest, CanShowIsAnsweredBeforeTheCallReturns)
{
    // `expected` is the int that CanShowAd must return once the host has answered for that `ads`
    // setting.
    struct Case {
        bool ads;
        int expected;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.ads ? "ads available" : "ads unavailable");
        makeHost(c.ads);
        DataManager* dm = DataManager::getInstance();
        // The field starts at the opposite of the right answer, 0 when ads are available and 1
        // when they are not, so a host that leaves it untouched fails both cases.
        dm->adAvailable = 1 - c.expected;
        // CanShowAd reads the field straight after asking: no frame passes in between.
        EXPECT_EQ(dm->CanShowAd(), c.expected);
        EXPECT_TRUE(host->overlays().empty());
    }
}

// The frame counts add up to the exact length: 241, then 58 more make 299 with nothing paid, and
// frame 300 pays. The 100 gold expected belongs to reward kind 3, set before the video is asked
// for.
TEST_F(HostTest, AWatchedVideoPaysWhenItsCountdownEnds)
{
    makeHost();
    DataManager* dm = DataManager::getInstance();
    dm->pendingGold = 0;
    dm->adRewardKind = 3;
    // Taken before the overlay joins the scene, so that the comparison after the end shows its
    // node was removed again.
    const size_t childrenBefore = scene->getChildren().size();
    dm->ShowUnityAd();

    VideoOverlay* video = host->video();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->kind(), VideoOverlay::Kind::Rewarded);
    EXPECT_TRUE(overlayInScene(video));
    EXPECT_GE(video->root()->getLocalZOrder(), Overlay::kBaseZ);
    std::vector<std::string> texts = video->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Video"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end());

    // After 241 of 300 frames 59 are left, just under one second, and the countdown still reads
    // "1": it rounds up, as it read "5" at the start.
    frames(kVideoFrames - 60 + 1);  // a little over four seconds in
    texts = video->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
    frames(60 - 2);
    EXPECT_EQ(dm->pendingGold, 0) << "paid before the end";
    ASSERT_EQ(host->video(), video);

    engine::LogCapture log;
    frames(1);
    EXPECT_EQ(dm->pendingGold, 100);
    EXPECT_TRUE(log.contains("host: video watched"));
    EXPECT_EQ(host->video(), nullptr);
    EXPECT_EQ(scene->getChildren().size(), childrenBefore);
    // Another full length passes, so a countdown left running after the overlay went would show up
    // as a second payment.
    frames(kVideoFrames);
    EXPECT_EQ(dm->pendingGold, 100) << "paid twice";
}

TEST_F(HostTest, ClosingAVideoEarlyGrantsNothing)
{
    struct Case {
        const char* how;
        // The fixture is passed in because tapButton is one of its members, while the back key
        // needs no fixture.
        std::function<void(HostTest&)> close;
    };
    const Case cases[] = {
        {"close button", [](HostTest& t) { t.tapButton(VideoOverlay::kClose); }},
        {"back key", [](HostTest&) { backKey(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        makeHost();
        DataManager* dm = DataManager::getInstance();
        dm->pendingGold = 0;
        dm->adRewardKind = 3;
        dm->ShowUnityAd();
        frames(30);
        ASSERT_NE(host->video(), nullptr);
        engine::LogCapture log;
        c.close(*this);
        // Closing is given one frame to take effect before the overlay is looked for.
        frames(1);
        EXPECT_EQ(host->video(), nullptr);
        EXPECT_TRUE(log.contains("host: video closed early"));
        // Gold is checked only after a whole video length, which also catches a countdown that
        // goes on after closing and pays late.
        frames(kVideoFrames);
        EXPECT_EQ(dm->pendingGold, 0);
    }
}

TEST_F(HostTest, TheGameUnderAVideoHearsNoTouchOrKeyPress)
{
    makeHost();
    int touches = 0, keys = 0;
    engine::Node* target = engine::Node::create();
    target->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The node covers the visible area at z 100, so a tap at (100, 100) would reach it if the
    // video did not take the touch first.
    scene->addChild(target, 100);
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, target);
    auto* keyboard = engine::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](engine::EventKeyboard::KeyCode, engine::Event*) { ++keys; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, target);
    frames(1);

    DataManager::getInstance()->ShowUnityAd();
    frames(1);
    tap(engine::Vec2(100, 100));
    engine::Director::getInstance()->getEventDispatcher()->handleKey(engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW, true);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);

    frames(kVideoFrames);
    ASSERT_EQ(host->video(), nullptr);
    // The same tap must count now that the video has ended. That proves the zero above came from
    // the overlay and not from a listener that was never reachable.
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(touches, 1);
}

TEST_F(HostTest, WithoutAdsNoVideoIsShownAndNothingIsGranted)
{
    makeHost(false);
    DataManager* dm = DataManager::getInstance();
    dm->pendingGold = 0;
    dm->adRewardKind = 3;
    engine::LogCapture log;
    dm->ShowUnityAd();
    GameSharing::AdMob();
    EXPECT_TRUE(host->overlays().empty());
    // The end of an interstitial is what lifts its pause, so a refused one must not pause at all,
    // or nothing would resume the game.
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    frames(kVideoFrames + 1);
    EXPECT_EQ(dm->pendingGold, 0);
    EXPECT_TRUE(log.contains("host: no video to show"));
    EXPECT_TRUE(log.contains("host: no interstitial to show"));
}

TEST_F(HostTest, ASecondVideoRequestWhileOneShowsIsIgnored)
{
    makeHost();
    DataManager* dm = DataManager::getInstance();
    dm->pendingGold = 0;
    dm->adRewardKind = 3;
    dm->ShowUnityAd();
    frames(100);
    dm->ShowUnityAd();
    EXPECT_EQ(host->overlays().size(), 1u);
    // 100 + 200 frames complete the first video. Had the second request restarted the countdown,
    // 100 frames would still be left here and the gold would be 0.
    frames(kVideoFrames - 100);
    EXPECT_EQ(dm->pendingGold, 100);
    // A request that was queued instead of dropped would play now and bring the gold to 200.
    frames(kVideoFrames);
    EXPECT_EQ(dm->pendingGold, 100);
}

TEST_F(HostTest, AnInterstitialHoldsTheGameUntilItEnds)
{
    struct Case {
        const char* how;
        int framesShown;  // frames before the interstitial is gone
        bool closeEarly;
    };
    for (Case c : {Case{"watched", kInterstitialFrames, false}, Case{"closed early", 20, true}}) {
        SCOPED_TRACE(c.how);
        makeHost();
        engine::Director* director = engine::Director::getInstance();
        int ticks = 0;
        engine::Node* ticker = engine::Node::create();
        scene->addChild(ticker);
        ticker->schedule([&](float) { ++ticks; }, "count");
        frames(2);
        // The baseline is taken after the ticker has had two frames to run, so any later growth
        // comes from frames after the interstitial was asked for.
        const int before = ticks;

        GameSharing::AdMob();
        ASSERT_NE(host->video(), nullptr);
        EXPECT_EQ(host->video()->kind(), VideoOverlay::Kind::Interstitial);
        EXPECT_TRUE(director->isPaused());
        // Stops one frame short of the end: 179 frames when watched, 19 when closed early. The tap
        // on the close button alone must not lift the pause; the next frame does.
        frames(c.framesShown - 1);
        if (c.closeEarly) {
            tapButton(VideoOverlay::kClose);
        }
        EXPECT_EQ(ticks, before) << "the game ran under the interstitial";
        EXPECT_TRUE(director->isPaused());
        frames(1);
        EXPECT_EQ(host->video(), nullptr);
        EXPECT_FALSE(director->isPaused());
        frames(5);
        EXPECT_GT(ticks, before);
        // The ticker's callback refers to `ticks`, a local of this pass, so it has to be gone
        // before the pass ends.
        ticker->removeFromParent();
    }
}

TEST_F(HostTest, AVideoFollowsTheGameIntoANewScene)
{
    makeHost();
    DataManager* dm = DataManager::getInstance();
    dm->pendingGold = 0;
    dm->adRewardKind = 3;
    dm->ShowUnityAd();
    frames(10);
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    frames(2);
    ASSERT_NE(host->video(), nullptr);
    EXPECT_EQ(host->video()->root()->getParent(), next);
    // With 12 frames already run, 288 would do; the full 300 only shows that the video goes on
    // counting in the new scene and pays once.
    frames(kVideoFrames);
    EXPECT_EQ(dm->pendingGold, 100);
}
