// Gold over time: the offline refill (credited once), the one-second tick, the video boost, the seconds to
// full coins, the daily streak across month ends, and the texts the scenes show.
#include "GameStateFixture.h"

#include "CloudKeyManager.h"
#include "Economy.h"
#include "tests/support/RecordingHost.h"

#include "engine/base/Log.h"

using Economy::RefillScene;

namespace {
// A record whose last save was `absence` seconds ago with `gold` coins.
DataManager* awayFor(int gold, int64_t absence)
{
    engine::UserDefault* s = engine::UserDefault::getInstance();
    s->setIntegerForKey("Gold", gold);
    s->setStringForKey("EndTime", std::to_string(engine::Clock::now() - absence));
    DataManager::releaseInstance();
    return DataManager::getInstance();
}
} // namespace

TEST_F(GameStateTest, OfflineRefillPaysOneCoinPerTenSecondsUpToTheCap)
{
    struct Case { int gold; int64_t absence; int after; } cases[] = {
        {195, 47, 199}, {150, 100000, 200}, {250, 100000, 250}, {0, 9, 0}, {199, 10, 200}, {0, 1999, 199},
        {100, -500, 100},  // clock set backwards: nothing
    };
    for (const Case& c : cases) {
        DataManager* dm = awayFor(c.gold, c.absence);
        EXPECT_EQ(dm->gold, c.after) << c.gold << " after " << c.absence << " s";
        EXPECT_EQ(store()->getIntegerForKey("Gold"), c.after);
    }
}

TEST_F(GameStateTest, EachAbsenceIsCreditedOnce)
{
    DataManager* dm = awayFor(100, 105);
    EXPECT_EQ(dm->gold, 110);
    // The last-save time moved on by the ten periods paid; the five seconds left over still count.
    EXPECT_EQ(store()->getStringForKey("EndTime"), std::to_string(kNow - 5));

    // Returning to the foreground again at once credits nothing more.
    dm->SetEndGold();
    EXPECT_EQ(dm->gold, 110);
    engine::Clock::advance(4);
    dm->SetEndGold();
    EXPECT_EQ(dm->gold, 110);
    engine::Clock::advance(1);
    dm->SetEndGold();
    EXPECT_EQ(dm->gold, 111);

    // Start-up runs DataInit twice: the second finds nothing new.
    dm->DataInit();
    EXPECT_EQ(dm->gold, 111);
}

TEST_F(GameStateTest, OfflineRefillCountsIn64BitsPast2038)
{
    const int64_t later = (int64_t{1} << 32) + 12345;  // the year 2106
    engine::Clock::setVirtual(static_cast<double>(later));
    DataManager* dm = awayFor(195, 47);
    EXPECT_EQ(dm->gold, 199);
    EXPECT_EQ(dm->endTime, later - 7);

    // A fresh start there still fills the coins.
    store()->deleteValueForKey("Gold");
    store()->deleteValueForKey("EndTime");
    EXPECT_EQ(fresh()->gold, 200);
}

TEST_F(GameStateTest, RefillTickPaysOneCoinPerPeriod)
{
    DataManager* dm = awayFor(100, 0);
    std::vector<int> countdown;
    for (int i = 0; i < 10; ++i) {
        Economy::RefillTick(RefillScene::Room);
        countdown.push_back(dm->refillCountdown);
        if (i < 9) {
            EXPECT_EQ(dm->gold, 100);
        }
    }
    EXPECT_EQ(countdown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(dm->gold, 101);
    EXPECT_EQ(dm->refillElapsed, 0);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 101);
    EXPECT_EQ(Economy::GoldText(*dm), "101 (0 s)");
    EXPECT_FALSE(Economy::BoostActive(*dm));

    dm->gold = 250;  // a reward above the cap
    for (int i = 0; i < 30; ++i) Economy::RefillTick(RefillScene::Lobby);
    EXPECT_EQ(dm->gold, 250);
    EXPECT_EQ(Economy::GoldText(*dm), "250");
}

TEST_F(GameStateTest, RefillTickLeavesARestoredCloudCopyAlone)
{
    DataManager* dm = awayFor(100, 0);
    dm->refillElapsed = 9;
    // The host has copied a cloud save with 30 gold into the store; the lobby restarts on its next tick.
    store()->setIntegerForKey("Gold", 30);
    CloudKeyManager::getInstance()->LoadEnd();
    Economy::RefillTick(RefillScene::Lobby);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 30);
    CloudKeyManager::getInstance()->loadEnded = 0;
    Economy::RefillTick(RefillScene::Lobby);
    EXPECT_EQ(dm->gold, 101);
}

TEST_F(GameStateTest, BoostLeftAtStartUpRunsOutAfterItsSeconds)
{
    store()->setStringForKey("ADTime", std::to_string(kNow + 3));
    DataManager* dm = awayFor(100, 0);
    EXPECT_EQ(dm->adBoostRemaining, 3);
    EXPECT_EQ(Economy::BoostText(*dm), "00:03");
    std::vector<int> periods;
    for (int i = 0; i < 5; ++i) {
        Economy::RefillTick(RefillScene::Lobby);
        periods.push_back(dm->coinRefillSeconds);
    }
    EXPECT_EQ(periods, (std::vector<int>{5, 5, 5, 10, 10}));
    EXPECT_EQ(dm->gold, 100);
    EXPECT_EQ(Economy::BoostText(*dm), "");
}

TEST_F(GameStateTest, BoostStartResetsThePeriodAndLastsAnHour)
{
    DataManager* dm = awayFor(100, 0);
    for (int i = 0; i < 7; ++i) Economy::RefillTick(RefillScene::Lobby);
    ASSERT_EQ(dm->refillElapsed, 7);
    dm->StartAdBoost();
    EXPECT_EQ(dm->refillElapsed, 0);
    EXPECT_EQ(dm->coinRefillSeconds, 5);
    EXPECT_EQ(dm->adBoostRemaining, 3600);
    EXPECT_EQ(store()->getStringForKey("ADTime"), std::to_string(kNow + 3600));
    EXPECT_TRUE(Economy::BoostActive(*dm));
    for (int i = 0; i < 4; ++i) Economy::RefillTick(RefillScene::Lobby);
    EXPECT_EQ(dm->gold, 100);
    Economy::RefillTick(RefillScene::Lobby);
    EXPECT_EQ(dm->gold, 101) << "the next coin five ticks later";
    EXPECT_EQ(Economy::BoostText(*dm), "59:55");
}

TEST_F(GameStateTest, RefillKeepsGoingWhenThePeriodShrinksBelowTheCount)
{
    // A store restored with a boost running: the count is past 5 when the period becomes 5.
    store()->setStringForKey("ADTime", std::to_string(kNow + 600));
    DataManager* dm = awayFor(100, 0);
    dm->adBoostRemaining = 0;
    for (int i = 0; i < 7; ++i) Economy::RefillTick(RefillScene::Room);
    dm->SetADTime();
    Economy::RefillTick(RefillScene::Room);
    EXPECT_EQ(dm->gold, 101) << "reached or passed pays";
    EXPECT_EQ(dm->refillElapsed, 0);
    for (int i = 0; i < 5; ++i) Economy::RefillTick(RefillScene::Room);
    EXPECT_EQ(dm->gold, 102);
}

TEST_F(GameStateTest, EachSceneTickHasItsOwnExtras)
{
    RecordingHost host;
    HostBridge::install(&host);
    DataManager* dm = DataManager::getInstance();

    struct Case { RefillScene scene; size_t asks; int boostAfter; } cases[] = {
        {RefillScene::Lobby, 1, -50}, {RefillScene::Play, 1, 0}, {RefillScene::Room, 0, -50}};
    for (const Case& c : cases) {
        host.calls.clear();
        dm->adAvailable = 0;
        dm->adBoostRemaining = -50;
        Economy::RefillTick(c.scene);
        EXPECT_EQ(host.calls.size(), c.asks);
        EXPECT_EQ(dm->adBoostRemaining, c.boostAfter);
        host.calls.clear();
        dm->adAvailable = 1;
        Economy::RefillTick(c.scene);
        EXPECT_TRUE(host.calls.empty()) << "a video is known to be ready";
    }
}

TEST_F(GameStateTest, SecondsToFullCoins)
{
    DataManager* dm = DataManager::getInstance();
    struct { int gold, seconds; } cases[] = {{0, 2000}, {199, 10}, {200, 0}, {250, 0}, {120, 800}};
    for (auto c : cases) {
        dm->gold = c.gold;
        dm->SetNotiTime();
        EXPECT_EQ(dm->secondsToFullCoins, c.seconds) << c.gold;
    }
}

TEST_F(GameStateTest, DailyStreakAcrossDaysAndMonthEnds)
{
    struct Case {
        int stored;
        int year, month, day;  // the day of the start
        int dailyCheck, reward;
    } cases[] = {
        {30105, 2024, 1, 6, 40106, 1},   // the next day
        {30105, 2024, 1, 5, 30105, 0},   // the same day: nothing
        {30105, 2024, 1, 8, 10108, 1},   // a day missed: start over
        {0, 2024, 6, 15, 10615, 1},      // the first check
        {50228, 2024, 3, 1, 60301, 1},   // February 28 to March 1
        {50229, 2024, 3, 1, 60301, 1},   // February 29 to March 1
        {20131, 2023, 3, 1, 30301, 1},   // January 31 to March 1 also carries on
        {41231, 2025, 1, 1, 50101, 1},   // over the new year
        {70430, 2024, 5, 1, 80501, 1},   // April 30 to May 1
        {20429, 2024, 5, 1, 10501, 1},   // April 29 to May 1 is a missed day
        {20515, 2024, 6, 16, 10616, 1},  // same day number, next month
        {90731, 2024, 8, 1, 100801, 1},  // the tenth day reads back as streak 0
        {100801, 2024, 8, 1, 10801, 1},  // ... so the same day starts over
    };
    for (const Case& c : cases) {
        engine::Clock::setVirtual(static_cast<double>(localNoon(c.year, c.month, c.day)));
        store()->setIntegerForKey("DailyCheck", c.stored);
        store()->setIntegerForKey("DailyCheckReward", 0);
        engine::LogCapture log;
        DataManager* dm = fresh();
        SCOPED_TRACE(std::to_string(c.stored) + " on " + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_TRUE(log.hasLine(std::to_string(c.month) + "-" + std::to_string(c.day)));
        EXPECT_EQ(dm->dailyCheck, c.dailyCheck);
        EXPECT_EQ(dm->dailyCheckReward, c.reward);
        EXPECT_EQ(store()->getIntegerForKey("DailyCheck"), c.dailyCheck);
        EXPECT_EQ(store()->getIntegerForKey("DailyCheckReward"), c.reward);
    }
}
