// The lobby's video boost question and the two lobby set-up rules beside it: yes shows a rewarded video or the
// no-video notice, only a video watched to the end grants the faster refill (with its indicator and the video
// button off while it runs), and the interstitial after 15 grabs and the review request at 20, 30 and 40 new toys.
#include "LobbyFixture.h"

#include "tests/support/RecordingHost.h"
#include "GameSharing.h"
#include "HostCallbacks.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

class OptionsVideoBoostTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        picture("ui/popup_confirm.png", 500, 500);
        for (const char* name : {"btn_yes", "btn_no", "btn_ok"}) {
            picture(std::string("ui/") + name + ".png", 200, 100);
            picture(std::string("ui/") + name + "_pushed.png", 200, 100);
        }
        HostBridge::install(&host);
    }
    void TearDown() override
    {
        GameSharing::setOpenURL(nullptr);
        LobbyFixture::TearDown();
    }
    // The host's answer to "can a video be shown", given inside the call as the desktop host does.
    void videoReady(bool ready)
    {
        host.onCall("unityadcanshow", [ready](const HostBridge::Call&) {
            Java_com_quorvintide_grabbaroo_AppActivity_canShow(nullptr, nullptr, ready ? 1 : 0);
            return 0;
        });
    }
    int calls(const std::string& method) const
    {
        int n = 0;
        for (const RecordingHost::Record& r : host.calls) n += r.method == method;
        return n;
    }
    // The question's yes button, on screen once the panel has grown.
    static engine::MenuItem* yesButton(MainScene* l)
    {
        for (engine::Node* child : l->getPopupPanel()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                engine::MenuItem* right = nullptr;
                for (engine::Node* item : menu->getChildren())
                    if (!right || item->getPositionX() > right->getPositionX()) right = static_cast<engine::MenuItem*>(item);
                return right;
            }
        return nullptr;
    }

    RecordingHost host;
};

TEST_F(OptionsVideoBoostTest, NoClosesTheQuestionAndAsksForNothing)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    host.calls.clear();
    l->doAD();
    EXPECT_EQ(l->getMode(), MainScene::MODE_AD_QUESTION);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    ASSERT_NE(l->getPopupPanel(), nullptr);
    seconds(1.2);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(calls("unityadstart"), 0);
    EXPECT_LT(dm()->adBoostRemaining, 1);
}

TEST_F(OptionsVideoBoostTest, YesWithoutAVideoShowsTheNoticeAndGrantsNothing)
{
    videoReady(false);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    host.calls.clear();
    l->doAD();
    seconds(1.2);
    engine::MenuItem* yes = yesButton(l);
    ASSERT_NE(yes, nullptr);
    tap(yes->convertToWorldSpaceAR(Vec2()));
    EXPECT_EQ(l->getMode(), MainScene::MODE_NO_AD);
    EXPECT_NE(l->getPopupPanel(), nullptr);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_GE(calls("unityadcanshow"), 1);
    EXPECT_EQ(calls("unityadstart"), 0);
    EXPECT_EQ(dm()->adRewardKind, 0);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    seconds(2);
    EXPECT_EQ(dm()->coinRefillSeconds, 10);
}

TEST_F(OptionsVideoBoostTest, OnlyAVideoWatchedToTheEndGrantsTheBoost)
{
    videoReady(true);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    host.calls.clear();
    l->doAD();
    l->doADView();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);  // the question closed; the video is the host's
    EXPECT_EQ(calls("unityadstart"), 1);
    EXPECT_EQ(dm()->adRewardKind, 1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);  // muted under the video

    // Asked for, but not watched: nothing yet, and closing early grants nothing.
    seconds(1);
    EXPECT_LT(dm()->adBoostRemaining, 1);
    EXPECT_TRUE(l->getADButton()->isEnabled());
    Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(nullptr, nullptr, 1);
    frames(2);
    EXPECT_LT(dm()->adBoostRemaining, 1);
    EXPECT_FALSE(l->getBuffSprite()->isVisible());

    l->doAD();
    l->doADView();
    Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(nullptr, nullptr, 0);
    frames(1);
    EXPECT_EQ(dm()->adBoostRemaining, 3600);
    EXPECT_EQ(dm()->coinRefillSeconds, 5);
    EXPECT_EQ(store()->getStringForKey("ADTime"), std::to_string(kNow + 3600 + 1));
    EXPECT_FALSE(l->getADButton()->isEnabled());
    EXPECT_TRUE(l->getBuffSprite()->isVisible());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.2f);

    // A refill every five seconds while it runs.
    dm()->gold = 100;
    dm()->refillElapsed = 0;
    seconds(10.05);
    EXPECT_EQ(dm()->gold, 102);
}

TEST_F(OptionsVideoBoostTest, InterstitialAndReviewRulesAtLobbySetUp)
{
    int rated = 0;
    GameSharing::setOpenURL([&](const std::string&) {
        ++rated;
        return true;
    });
    struct Case {
        int playCounter, reviewDone, gcCollector;
        bool doors;
        bool interstitial, review;
        int counterAfter;
    };
    const Case cases[] = {
        {15, 0, 20, false, true, false, 0},   // the interstitial wins over the review
        {40, 0, 5, false, true, false, 0},
        {14, 0, 5, false, false, false, 14},
        {0, 0, 20, false, false, true, 0},
        {0, 0, 30, false, false, true, 0},
        {0, 0, 40, false, false, true, 0},
        {0, 0, 25, false, false, false, 0},
        {0, 0, 50, false, false, false, 0},
        {0, 1, 20, false, false, false, 0},   // accepted once: never again
        {0, 0, 20, true, false, false, 0},    // not on the first lobby, under the doors
    };
    for (const Case& c : cases) {
        freshRecord();
        dm()->reviewDone = c.reviewDone;
        dm()->SaveReview();
        dm()->gcCollector = c.gcCollector;
        dm()->SaveGameCenter();
        dm()->playCounter = c.playCounter;
        dm()->lobbyState = c.doors ? 3 : 0;
        host.calls.clear();
        MainScene* l = openLobby(c.doors);
        ASSERT_NE(l, nullptr);
        const std::string what = std::to_string(c.playCounter) + "/" + std::to_string(c.reviewDone) + "/" +
                                 std::to_string(c.gcCollector) + (c.doors ? " doors" : "");
        EXPECT_EQ(calls("JniopenAdmob"), c.interstitial ? 1 : 0) << what;
        EXPECT_EQ(dm()->playCounter, c.counterAfter) << what;
        EXPECT_EQ(l->getMode() == MainScene::MODE_REVIEW, c.review) << what;
    }

    // Declined at 20: it comes back with the next lobby while the count is still 20; accepted: stored, rated.
    freshRecord();
    dm()->gcCollector = 20;
    dm()->SaveGameCenter();
    MainScene* l = openLobby();
    ASSERT_EQ(l->getMode(), MainScene::MODE_REVIEW);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    l = openLobby();
    ASSERT_EQ(l->getMode(), MainScene::MODE_REVIEW);
    l->doReviewOK();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(store()->getIntegerForKey("REVIEW"), 1);
    EXPECT_EQ(rated, 1);
    l = openLobby();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
}

} // namespace
