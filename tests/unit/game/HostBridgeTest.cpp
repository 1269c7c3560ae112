// The game and the host activity: every request's host calls in order, skipped calls, callbacks made from
// inside a call, what each exported callback changes, and the cloud-restore flag.
#include "GameStateFixture.h"

#include "GameSharing.h"
#include "HostCallbacks.h"
#include "tests/support/RecordingHost.h"
#include "SoundManager.h"

#include "engine/audio/AudioEngine.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"

#include <functional>

namespace {
using Calls = std::vector<std::string>;
// Expected wherever the store holds no usable link of its own: in the share texts, and as the
// address ShowRate opens when none is stored or the stored one is refused.
const std::string kLink = GameSharing::kDefaultStoreLink;
} // namespace

// Compares the complete list of calls, arguments included, so an extra, missing or reordered host
// call fails the case that made it.
TEST_F(GameStateTest, EachRequestMakesItsHostCallsInOrder)
{
    RecordingHost host;
    HostBridge::install(&host);
    // Makes sure the record exists before the cases run, so that building it cannot fall inside a
    // recorded request.
    DataManager::getInstance();
    // The arguments pin down the order. SubmitScore(57, 2) has to open leaderboard 2 before it
    // submits 57, and UnlockAchivement(7) has to open achievement 7 before it updates it with 100.
    struct Case { const char* name; std::function<void()> request; Calls calls; } cases[] = {
        {"UnityAdsCanShow", [] { GameSharing::UnityAdsCanShow(); }, {"unityadcanshow(4)"}},
        {"UnityAdsShow", [] { GameSharing::UnityAdsShow(); }, {"unityadstart(4)"}},
        {"AdMob", [] { GameSharing::AdMob(); }, {"JniopenAdmob()"}},
        {"CancelNoti", [] { GameSharing::CancelNoti(); }, {"JniCancelNoti()"}},
        {"SubmitScore", [] { GameSharing::SubmitScore(57, 2); },
         {"isGPGSupported()", "openLeaderboard(2)", "submitScoreToLeaderboard(57)"}},
        {"ShowLeaderboards", [] { GameSharing::ShowLeaderboards(1); },
         {"isGPGSupported()", "openLeaderboard(1)", "openLeaderboardUI()"}},
        {"UnlockAchivement", [] { GameSharing::UnlockAchivement(7); },
         {"isGPGSupported()", "openAchievement(7)", "updateAchievement(100)"}},
        {"ShowAchievementsUI", [] { GameSharing::ShowAchievementsUI(); }, {"isGPGSupported()", "showAchievements()"}},
        {"CloudSave", [] { GameSharing::CloudSave(); }, {"isGPGSupported()", "CloudTest()"}},
        {"CloudLoad", [] { GameSharing::CloudLoad(); }, {"isGPGSupported()", "CloudTest()"}},
        {"ShowSNS", [] { GameSharing::ShowSNS(); }, {"share(This is my diorama! \n#grabbaroo\n" + kLink + ")"}},
        {"ShowBannerLink", [] { GameSharing::ShowBannerLink(9); }, {"openBannerLink(9)"}},
        {"CanShowAd", [] { DataManager::getInstance()->CanShowAd(); }, {"unityadcanshow(4)"}},
        {"ShowUnityAd", [] { DataManager::getInstance()->ShowUnityAd(); }, {"unityadstart(4)"}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        c.request();
        EXPECT_EQ(host.texts(), c.calls) << c.name;
        // The texts compared above show method names and arguments but no signatures, so this
        // separately checks that the activity class offers the method under the exact signature
        // the game asked for.
        for (const RecordingHost::Record& r : host.calls) EXPECT_TRUE(host.offers(HostBridge::kActivityClass, r.method, r.signature));
    }
}

// The expected delays come to ten seconds for every coin short of 200: 150 coins give 50 x 10 =
// 500 and an empty purse gives 200 x 10 = 2000. At 200, or above it at 260, nothing is scheduled,
// and notiOff suppresses the call even when coins are short.
TEST_F(GameStateTest, NotificationIsScheduledOnlyWhenOnAndCoinsAreShort)
{
    RecordingHost host;
    HostBridge::install(&host);
    DataManager* dm = DataManager::getInstance();
    struct { int notiOff, gold; Calls calls; } cases[] = {
        {0, 150, {"JniSettingNoti(500)"}}, {0, 0, {"JniSettingNoti(2000)"}}, {0, 200, {}}, {1, 150, {}}, {0, 260, {}}};
    for (const auto& c : cases) {
        host.calls.clear();
        dm->notiOff = c.notiOff;
        dm->gold = c.gold;
        // A negative marker that the calculation must overwrite. It is checked in the cases
        // without a notification too, so the time has to be worked out before the decision whether
        // to schedule.
        dm->secondsToFullCoins = -1;
        GameSharing::SettingNoti();
        EXPECT_EQ(host.texts(), c.calls) << c.notiOff << " " << c.gold;
        EXPECT_GE(dm->secondsToFullCoins, 0) << "SetNotiTime runs first";
    }
}

// Without a host a request becomes a no-op with a default answer, such as 0 from CanShowAd. The
// log stays short: one line for the absent host however many requests follow, and one line for a
// missing method however often it is asked for.
TEST_F(GameStateTest, MissingMethodsAndAMissingHostAreSkipped)
{
    DataManager* dm = DataManager::getInstance();
    engine::LogCapture log;
    EXPECT_FALSE(HostBridge::callStatic("JniopenAdmob", "()V"));
    EXPECT_EQ(dm->CanShowAd(), 0);
    GameSharing::SubmitScore(1, 0);
    GameSharing::ShowSNS();
    EXPECT_EQ(log.count("host: none installed, host calls are skipped"), 1u);

    RecordingHost host;
    // With this method gone, ShowLeaderboards still makes its other two calls, so one missing
    // method does not stop the rest of a request.
    host.remove("isGPGSupported");
    HostBridge::install(&host);
    GameSharing::ShowLeaderboards(3);
    GameSharing::ShowLeaderboards(3);
    EXPECT_EQ(host.texts(), (Calls{"openLeaderboard(3)", "openLeaderboardUI()", "openLeaderboard(3)", "openLeaderboardUI()"}));
    EXPECT_EQ(log.count("host: com/quorvintide/grabbaroo/AppActivity has no static method isGPGSupported ()Z, call skipped"),
              1u);
    // A method offered under another signature is not the same method.
    EXPECT_FALSE(HostBridge::callStatic("unityadcanshow", "()V"));
    EXPECT_FALSE(HostBridge::callStatic("share", "(I)V", 3));
}

TEST_F(GameStateTest, TheHostMayAnswerInsideTheCall)
{
    RecordingHost host;
    // The answer arrives through the exported callback before the host call has returned.
    // CanShowAd therefore has to read adAvailable after the call; a value read beforehand would
    // miss this 1.
    host.onCall("unityadcanshow", [](const HostBridge::Call&) {
        Java_com_quorvintide_grabbaroo_AppActivity_canShow(nullptr, nullptr, 1);
        return 0;
    });
    HostBridge::install(&host);
    DataManager* dm = DataManager::getInstance();
    EXPECT_EQ(dm->CanShowAd(), 1);
    EXPECT_EQ(dm->adAvailable, 1);

    // A callback that calls the host again from inside a call.
    host.onCall("openLeaderboardUI", [](const HostBridge::Call&) {
        Java_com_quorvintide_grabbaroo_AppActivity_callCppCallback(nullptr, nullptr);
        return 0;
    });
    host.onCall("collectScore", [](const HostBridge::Call&) { return 4321; });
    // With the flag raised, callCppCallback asks the host for collectScore, keeps its 4321 in
    // localPlayerScore and lowers the flag. That nested call is the last one recorded, because
    // openLeaderboardUI is noted before its handler runs.
    GameSharing::scoreRequested = true;
    GameSharing::ShowLeaderboards(0);
    EXPECT_EQ(GameSharing::localPlayerScore, 4321);
    EXPECT_FALSE(GameSharing::scoreRequested);
    EXPECT_EQ(host.texts().back(), "collectScore()");
}

TEST_F(GameStateTest, CanShowCallbackStoresTheAnswer)
{
    DataManager* dm = DataManager::getInstance();
    // Exactly 1 means available; other values, such as 2 or -1, count as no.
    struct { int argument, available; } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (auto c : cases) {
        // Starts from the opposite value, so a callback that writes nothing fails in both
        // directions.
        dm->adAvailable = 1 - c.available;
        Java_com_quorvintide_grabbaroo_AppActivity_canShow(nullptr, nullptr, c.argument);
        EXPECT_EQ(dm->adAvailable, c.available) << c.argument;
    }
}

TEST_F(GameStateTest, CompletedVideoGrantsWhatWasAsked)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    RecordingHost host;
    HostBridge::install(&host);
    DataManager* dm = DataManager::getInstance();

    audio->setBackgroundMusicVolume(SoundManager::kMusicVolume);
    dm->ShowUnityAd();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f) << "muted while the video plays";

    // Result 0 is the one that resumes the music and may grant something: kind 1 the faster
    // refill, kind 3 100 coins, kinds 0 and 2 nothing more. Results 1 and 2 leave volume, refill
    // and coins as they were.
    struct { int kind, result; bool resumed, boosted; int pending; } cases[] = {
        {1, 1, false, false, 0}, {1, 0, true, true, 0}, {3, 0, true, false, 100}, {3, 2, false, false, 0},
        {0, 0, true, false, 0},  {2, 0, true, false, 0},
    };
    for (auto c : cases) {
        // Removed before DataInit reads the store again, so a boost granted in one case does not
        // carry into the next.
        store()->deleteValueForKey("ADTime");
        dm->DataInit();
        // The boost halves this interval from 10 to 5 and restarts the elapsed count, since the 6
        // seconds already counted would exceed the new interval.
        dm->coinRefillSeconds = 10;
        dm->refillElapsed = 6;
        dm->pendingGold = 0;
        dm->gold = 80;
        audio->setBackgroundMusicVolume(0.0f);
        // Moves the clock past the time of the reload, so an EndTime equal to now must have been
        // written by the callback.
        engine::Clock::advance(30);
        dm->adRewardKind = c.kind;
        Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(nullptr, nullptr, c.result);
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " result " + std::to_string(c.result));
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.resumed ? SoundManager::kMusicVolume : 0.0f);
        EXPECT_EQ(dm->coinRefillSeconds, c.boosted ? 5 : 10);
        EXPECT_EQ(dm->refillElapsed, c.boosted ? 0 : 6);
        EXPECT_EQ(dm->adBoostRemaining > 0, c.boosted);
        EXPECT_EQ(dm->pendingGold, c.pending);
        if (c.pending) {
            // The reward waits in pendingGold, so the saved balance is still the 80 coins held
            // before the video.
            EXPECT_EQ(store()->getIntegerForKey("Gold"), 80);
            EXPECT_EQ(store()->getStringForKey("EndTime"), std::to_string(engine::Clock::now()));
        }
    }
}

TEST_F(GameStateTest, ShareTextAndStoreLink)
{
    EXPECT_EQ(GameSharing::ShareText(LANG_KOREAN), "나의 grabbaroo 컬렉션! \n#grabbaroo\n" + kLink);
    EXPECT_EQ(GameSharing::ShareText(LANG_JAPANESE), "私 grabbaroo コレクション！ \n#grabbaroo\n" + kLink);
    EXPECT_EQ(GameSharing::ShareText(LANG_ENGLISH), "This is my diorama! \n#grabbaroo\n" + kLink);

    std::vector<std::string> opened;
    GameSharing::setOpenURL([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameSharing::ShowRate();
    store()->setStringForKey(GameSharing::kStoreLinkKey, "https://example.org/grabbaroo");
    GameSharing::ShowRate();
    // Capture starts after the two links that are accepted, so both counted lines belong to
    // refusals: one for the file scheme, one for the space in the address.
    engine::LogCapture log;
    store()->setStringForKey(GameSharing::kStoreLinkKey, "file:///etc/passwd");
    GameSharing::ShowRate();
    store()->setStringForKey(GameSharing::kStoreLinkKey, "https://example.org/a b");
    GameSharing::ShowRate();
    // The opener captures the local list by reference and has to be dropped before that list goes
    // out of scope.
    GameSharing::setOpenURL(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{kLink, "https://example.org/grabbaroo", kLink, kLink}));
    EXPECT_EQ(log.lines().size(), 2u) << "one line for each link refused";
}

TEST_F(GameStateTest, CloudRestoreFinishedRaisesTheFlag)
{
    CloudKeyManager* cloud = CloudKeyManager::getInstance();
    EXPECT_EQ(cloud->loadEnded, 0);
    Java_com_quorvintide_grabbaroo_AppActivity_CloudLoadEnd(nullptr, nullptr);
    EXPECT_EQ(cloud->loadEnded, 1);
    // The flag lives in the instance, so a rebuilt manager starts with it lowered.
    CloudKeyManager::releaseInstance();
    EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 0);
}

TEST_F(GameStateTest, ARestoredStoreIsReadWholeByTheNextDataInit)
{
    // What the host writes when it restores a copy: the game sees it after its restart at the logo.
    DataManager* dm = DataManager::getInstance();
    store()->setIntegerForKey("Gold", 42);
    store()->setIntegerForKey("Cube", 900);
    // An end time equal to the fixture's start time leaves no time away that could add refilled
    // coins to the 42.
    store()->setStringForKey("EndTime", std::to_string(kNow));
    // The restored copy uses one key per slot and per toy. DataInit also writes them in its
    // combined form: toy 88 becomes character 87 of CloudToyString, counting from zero, and the
    // first field of Room1ToyInfo1.
    store()->setIntegerForKey("Room1ToyIndex1", 88);
    store()->setIntegerForKey("Toy88", 1);
    dm->DataInit();
    EXPECT_EQ(dm->gold, 42);
    EXPECT_EQ(dm->cube, 900);
    EXPECT_EQ(dm->rooms[0].slotToy[0], 88);
    EXPECT_EQ(store()->getStringForKey("CloudToyString")[87], '1');
    EXPECT_EQ(store()->getStringForKey("Room1ToyInfo1").rfind("88,", 0), 0u);
}

TEST_F(GameStateTest, InterstitialEndResumesTheMainLoop)
{
    engine::Director* director = engine::Director::getInstance();
    // Pausing and stopping the animation are separate states, and the callback has to undo both.
    director->pause();
    director->stopAnimation();
    Java_com_quorvintide_grabbaroo_AppActivity_AdMobEnd(nullptr, nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    // Drops the shared director so that its state does not reach later tests.
    engine::Director::destroyInstance();
}
