// Leaderboards and achievements on the desktop host: best scores and unlocks kept in the data folder across
// hosts, the local player's score handed back through the game's callback, the panels, and a damaged file.
#include "HostFixture.h"

#include "engine/events/EventListener.h"

#include "host/HostStore.h"
#include "host/HostText.h"

#include <algorithm>

namespace {
// Compares whole labels, not parts of them, so the expected strings need their exact spacing:
// "Collector:  12" has two spaces after the colon and would not be found with one.
bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

TEST_F(HostTest, BestScoresAndUnlocksOutliveTheHost)
{
    // This host takes the writes. The second makeHost destroys it before building another on the
    // same folder, so what is checked below has come back from the file and not from memory.
    makeHost();
    GameSharing::SubmitScore(12, 0);
    GameSharing::SubmitScore(5, 0);  // lower: the best stays
    GameSharing::SubmitScore(7, 2);
    GameSharing::UnlockAchivement(10);
    frames(1);

    makeHost();
    const host::HostStore& services = host->gameServices();
    EXPECT_EQ(services.bestScore(0), 12);
    // Board 1 got no score, so it must be absent rather than stored as a zero.
    EXPECT_FALSE(services.hasScore(1));
    EXPECT_EQ(services.bestScore(2), 7);
    // An ASSERT, because at(10) on the next lines would throw if the entry were missing.
    ASSERT_EQ(services.achievements().count(10), 1u);
    EXPECT_TRUE(services.achievements().at(10).unlocked());
    EXPECT_EQ(services.achievements().at(10).unlockedAt, kNow);
    EXPECT_EQ(services.achievements().count(11), 0u);
}

TEST_F(HostTest, ProgressOnlyRisesAndNeedsAChosenAchievement)
{
    makeHost();
    // Progress or a score sent before anything was chosen has nowhere to go.
    HostBridge::callStatic("updateAchievement", "(I)V", 100);
    HostBridge::callStatic("submitScoreToLeaderboard", "(I)V", 9);
    EXPECT_TRUE(host->gameServices().achievements().empty());
    EXPECT_TRUE(host->gameServices().scores().empty());

    // Choosing and updating are separate calls: updateAchievement carries only a percentage, which
    // goes to the achievement opened last. Number 3 stays chosen for the three updates that
    // follow.
    HostBridge::callStatic("openAchievement", "(I)V", 3);
    HostBridge::callStatic("updateAchievement", "(I)V", 50);
    EXPECT_EQ(host->gameServices().achievements().at(3).progress, 50);
    EXPECT_FALSE(host->gameServices().achievements().at(3).unlocked());
    // A lower value is ignored, so 50 stays 50; the 250 sent next is capped and stored as 100.
    HostBridge::callStatic("updateAchievement", "(I)V", 20);
    EXPECT_EQ(host->gameServices().achievements().at(3).progress, 50);
    HostBridge::callStatic("updateAchievement", "(I)V", 250);
    EXPECT_EQ(host->gameServices().achievements().at(3).progress, 100);
}

TEST_F(HostTest, AnUnlockIsToldOnceAndTheAchievementsPanelListsEveryOne)
{
    makeHost();
    GameSharing::UnlockAchivement(10);
    ASSERT_NE(host->topOverlay(), nullptr);
    EXPECT_TRUE(has(host->topOverlay()->texts(), "Achievement unlocked: First share"));
    // The list has to be empty before the second unlock, or a new toast could not be told from the
    // first one still showing.
    frames(200);  // the toast goes by itself
    EXPECT_TRUE(host->overlays().empty());
    GameSharing::UnlockAchivement(10);
    EXPECT_TRUE(host->overlays().empty()) << "an unlock told twice";

    // Leaves achievement 1 part way, so the panel has all three kinds of row to show: unlocked for
    // 10, a percentage for 1, and locked for those not touched.
    HostBridge::callStatic("openAchievement", "(I)V", 1);
    HostBridge::callStatic("updateAchievement", "(I)V", 40);
    GameSharing::ShowAchievementsUI();
    ASSERT_NE(host->topOverlay(), nullptr);
    const std::vector<std::string> texts = host->topOverlay()->texts();
    EXPECT_TRUE(has(texts, "Achievements"));
    EXPECT_TRUE(has(texts, "First share:  unlocked"));
    EXPECT_TRUE(has(texts, "10 new toys:  40%"));
    EXPECT_TRUE(has(texts, "3 new toys:  locked"));
    EXPECT_TRUE(has(texts, "10 shares:  locked"));
    backKey();
    frames(1);
    EXPECT_TRUE(host->overlays().empty());
}

TEST_F(HostTest, TheLeaderboardsPanelShowsTheBestOfEachBoard)
{
    makeHost();
    GameSharing::SubmitScore(12, 0);
    GameSharing::SubmitScore(7, 2);
    // The panel lists all three boards, although the call names board 0.
    GameSharing::ShowLeaderboards(0);
    ASSERT_NE(host->topOverlay(), nullptr);
    const std::vector<std::string> texts = host->topOverlay()->texts();
    EXPECT_TRUE(has(texts, "Leaderboards"));
    EXPECT_TRUE(has(texts, "Collector:  12"));
    // Boards 0 and 2 were given 12 and 7; the board without a score shows a dash, not 0.
    EXPECT_TRUE(has(texts, "Complete:  -"));
    EXPECT_TRUE(has(texts, "Catcher:  7"));
    EXPECT_EQ(host->topOverlay()->captions(), std::vector<std::string>{"Close"});
    tapButton("Close");
    frames(1);
    EXPECT_TRUE(host->overlays().empty());
}

TEST_F(HostTest, TheBackKeyClosesAPanelAndNotTheGamesPopupUnderIt)
{
    makeHost();
    // The game hears the back key on its release, as the lobby does.
    int gameBacks = 0;
    // The listener is tied to the scene and captures gameBacks by reference, so no key may be sent
    // once this test's body has returned.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) ++gameBacks;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    GameSharing::ShowAchievementsUI();
    ASSERT_NE(host->topOverlay(), nullptr);
    backKey();
    frames(1);
    EXPECT_TRUE(host->overlays().empty());
    // backKey sends a press and a release, and the game counts releases. A panel that took only
    // the press would let the release through and make this 1.
    EXPECT_EQ(gameBacks, 0);

    // A key already down when the panel came up is let go in the game.
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    // The press comes before the panel exists and the release after it. The game must get that
    // release, since it saw the press, and the panel must stay open, since it did not.
    d->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    GameSharing::ShowLeaderboards(0);
    d->handleKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(gameBacks, 1);
    EXPECT_NE(host->topOverlay(), nullptr);

    // With no panel the game hears it as always.
    tapButton("Close");
    frames(1);
    backKey();
    EXPECT_EQ(gameBacks, 2);
}

TEST_F(HostTest, TheLocalPlayersScoreComesBackThroughTheCallback)
{
    makeHost();
    GameSharing::SubmitScore(12, 0);
    GameSharing::SubmitScore(7, 2);
    // A value that neither board holds, so the 7 below can only have been delivered by the frame.
    GameSharing::localPlayerScore = -1;
    GameSharing::scoreRequested = true;
    frames(1);
    // The last board opened this frame was 2.
    EXPECT_EQ(GameSharing::localPlayerScore, 7);
    EXPECT_FALSE(GameSharing::scoreRequested);

    // Opening a board asks for its score without scoreRequested being set here. The answer waits
    // for the next host frame, so the old 7 stands until then and 12 arrives after it.
    HostBridge::callStatic("openLeaderboard", "(I)V", 0);
    EXPECT_EQ(GameSharing::localPlayerScore, 7) << "answered inside the call";
    frames(1);
    EXPECT_EQ(GameSharing::localPlayerScore, 12);
    EXPECT_EQ(HostBridge::callStaticInt("collectScore", "()I"), 12);
}

TEST_F(HostTest, ADamagedGameServicesFileIsMovedAsideNotOverwritten)
{
    const std::string file = dir + "/" + host::HostStore::kFileName;
    {
        // The inner block closes the stream, so the broken text is on disk before the host reads
        // it.
        std::ofstream out(file);
        out << "{\"leaderboards\": [oops";
    }
    // Capturing starts before makeHost because the file is read, and the complaint logged, while
    // the host is being built.
    engine::LogCapture log;
    makeHost();
    EXPECT_TRUE(host->gameServices().scores().empty());
    EXPECT_TRUE(log.contains("is not a game-services file"));
    EXPECT_EQ(readText(file + ".bad"), "{\"leaderboards\": [oops");

    // Saving after the damage starts a new file under the usual name. The next host reads the 3
    // from it, and the set-aside copy keeps its text.
    GameSharing::SubmitScore(3, 1);
    makeHost();
    EXPECT_EQ(host->gameServices().bestScore(1), 3);
    EXPECT_EQ(readText(file + ".bad"), "{\"leaderboards\": [oops");
}

TEST_F(HostTest, EntriesThatAreNotOursAreSkippedWhenRead)
{
    const std::string file = dir + "/" + host::HostStore::kFileName;
    {
        std::ofstream out(file);
        // One good score among three bad ones: "x" is not a number, board 2 has its best as text,
        // and board 1 is not an object. Of the achievements, 4 is complete, 5 is kept with its -20
        // raised to 0, and 6 is dropped for having no progress. That leaves one score and two
        // achievements.
        out << R"({"version":1,"leaderboards":{"0":{"best":40},"x":{"best":1},"2":{"best":"7"},"1":5},)"
            << R"("achievements":{"4":{"progress":100,"unlockedAt":5},"5":{"progress":-20},"6":{}}})";
    }
    makeHost();
    const host::HostStore& services = host->gameServices();
    EXPECT_EQ(services.scores(), (std::map<int, int>{{0, 40}}));
    ASSERT_EQ(services.achievements().size(), 2u);
    EXPECT_TRUE(services.achievements().at(4).unlocked());
    EXPECT_EQ(services.achievements().at(5).progress, 0);
}

// The first start has no file, and a file left empty holds nothing: both are new, quietly, with nothing moved.
TEST_F(HostTest, AMissingOrEmptyGameServicesFileIsSimplyNew)
{
    const std::string file = dir + "/" + host::HostStore::kFileName;
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        // The first pass ends by saving a score, so the file has to be removed again before the
        // second.
        std::filesystem::remove(file);
        // Opening the temporary stream creates a file of zero length, which is closed at the end
        // of the statement.
        if (empty) std::ofstream(file).flush();
        engine::LogCapture log;
        makeHost();
        EXPECT_TRUE(host->gameServices().scores().empty());
        EXPECT_FALSE(log.contains(host::HostStore::kFileName)) << "nothing to report on a new file";
        EXPECT_FALSE(std::filesystem::exists(file + ".bad"));

        GameSharing::SubmitScore(5, 2);
        makeHost();
        EXPECT_EQ(host->gameServices().bestScore(2), 5);
    }
}

// The host speaks the device language in every screen of its own (in a face that has the glyphs), and none of
// its screens is part of a picture the game captures.
TEST_F(HostTest, TheHostsScreensSpeakTheDeviceLanguageAndStayOutOfCaptures)
{
    struct Case {
        const char* lang;
        const char* unlocked;
        const char* board;
        const char* close;
    };
    // French stands for a language without texts of its own here: the screens are expected in
    // English.
    for (const Case& c : {Case{"ko", "업적 달성: 첫 공유", "수집가:  12", "닫기"},
                          Case{"ja", "実績解除: はじめてのシェア", "コレクター:  12", "閉じる"},
                          Case{"fr", "Achievement unlocked: First share", "Collector:  12", "Close"}}) {
        engine::Device::setLanguageOverride(c.lang);
        // The old host is destroyed before its file is removed, so it cannot write the file again
        // afterwards.
        host.reset();
        std::filesystem::remove(dir + "/" + host::HostStore::kFileName);  // so the unlock is news again
        makeHost();
        GameSharing::UnlockAchivement(10);
        ASSERT_NE(host->topOverlay(), nullptr) << c.lang;
        EXPECT_TRUE(has(host->topOverlay()->texts(), c.unlocked)) << c.lang;
        EXPECT_TRUE(host->topOverlay()->root()->isHiddenInCaptures()) << c.lang;
        // Lets the toast run out, so that the top overlay below is the panel and the list can be
        // empty after Close.
        frames(200);

        GameSharing::SubmitScore(12, 0);
        GameSharing::ShowLeaderboards(0);
        ASSERT_NE(host->topOverlay(), nullptr) << c.lang;
        EXPECT_TRUE(has(host->topOverlay()->texts(), c.board)) << c.lang;
        EXPECT_EQ(host->topOverlay()->captions(), std::vector<std::string>{c.close}) << c.lang;
        EXPECT_TRUE(host->topOverlay()->root()->isHiddenInCaptures()) << c.lang;
        tapButton(c.close);
        frames(1);
        EXPECT_TRUE(host->overlays().empty()) << c.lang;
    }
    // The loop ended on French, which uses the default face; switching to Korean changes the
    // answer at once, without a new host.
    EXPECT_STREQ(host::hostFont(), "fonts/Teko-Light.ttf");
    engine::Device::setLanguageOverride("ko");
    EXPECT_STREQ(host::hostFont(), "fonts/BusanBada.ttf");
    engine::Device::setLanguageOverride("");
}
