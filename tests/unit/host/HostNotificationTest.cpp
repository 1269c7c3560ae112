// The coins-full notification: scheduled by the game, shown (or, headless, logged) when its time comes, dropped
// when cancelled; on a desktop it goes to notify-send as an argument vector.
#include "HostFixture.h"

#include <vector>

namespace {
constexpr const char* kHeadlessLine = "host: notification (headless, not shown): grabbaroo: ";

// Moves the virtual clock on and lets the host look at it, without running the engine's frames.
void wait(host::DesktopHost& h, double seconds)
{
    engine::Clock::advance(seconds);
    h.frame();
}
} // namespace

TEST_F(HostTest, AScheduledNotificationIsLoggedHeadlessWhenDue)
{
    makeHost();
    DataManager* dm = DataManager::getInstance();
    dm->gold = 100;  // 1000 s from full coins
    dm->notiOff = 0;
    const double now = engine::Clock::nowPrecise();
    GameSharing::SettingNoti();
    ASSERT_TRUE(host->scheduledNotification().has_value());
    EXPECT_DOUBLE_EQ(host->scheduledNotification()->due, now + 1000);

    engine::LogCapture log;
    wait(*host, 999);
    EXPECT_FALSE(log.contains(kHeadlessLine));
    wait(*host, 1);
    EXPECT_EQ(log.count(std::string(kHeadlessLine) + "Your coins are full! Come back and grab a toy."), 1u)
        << "log: " << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_FALSE(host->scheduledNotification().has_value());
    wait(*host, 5000);
    EXPECT_EQ(log.count(std::string(kHeadlessLine) + "Your coins are full! Come back and grab a toy."), 1u);
}

TEST_F(HostTest, CancellingDropsTheNotificationAndANewOneReplacesTheOld)
{
    makeHost();
    engine::LogCapture log;
    HostBridge::callStatic("JniSettingNoti", "(I)V", 600);
    GameSharing::CancelNoti();
    EXPECT_FALSE(host->scheduledNotification().has_value());
    wait(*host, 1000);
    EXPECT_FALSE(log.contains(kHeadlessLine));

    HostBridge::callStatic("JniSettingNoti", "(I)V", 600);
    HostBridge::callStatic("JniSettingNoti", "(I)V", 60);
    ASSERT_TRUE(host->scheduledNotification().has_value());
    EXPECT_DOUBLE_EQ(host->scheduledNotification()->due, engine::Clock::nowPrecise() + 60);
    wait(*host, 60);
    EXPECT_TRUE(log.contains(kHeadlessLine));

    // Nothing to wait for is not scheduled.
    HostBridge::callStatic("JniSettingNoti", "(I)V", 0);
    EXPECT_FALSE(host->scheduledNotification().has_value());
}

TEST_F(HostTest, OnADesktopTheNotifierIsStartedWithAnArgumentVector)
{
    std::vector<std::vector<std::string>> started;
    bool notifierPresent = true;
    host::HostConfig c = config();
    c.headless = false;
    c.spawn = [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return notifierPresent;
    };
    engine::Device::setLanguageOverride("ko");
    makeHost(c);
    engine::LogCapture log;
    HostBridge::callStatic("JniSettingNoti", "(I)V", 30);
    wait(*host, 30);
    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string> expected = {"notify-send", "--app-name=grabbaroo", "grabbaroo",
                                               "코인이 가득 찼어요! 인형을 뽑으러 오세요."};
    EXPECT_EQ(started[0], expected);
    EXPECT_TRUE(log.contains("host: notification shown"));

    // Without a notifier on the machine the notification is logged instead.
    notifierPresent = false;
    HostBridge::callStatic("JniSettingNoti", "(I)V", 30);
    wait(*host, 30);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(log.contains("host: no desktop notifier; notification: grabbaroo: "));
    engine::Device::setLanguageOverride("");
}
