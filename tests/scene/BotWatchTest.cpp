// What the desktop bot watches for on the real play scene: a machine whose drops no longer touch any toy
// counts as dead, and a game that stops moving on is reported with where it stopped.
#include "GameSceneFixture.h"

#include "desktop/Bot.h"

namespace {

void playTutorialDone(DataManager& d)
{
    d.SaveTuto(TutorialStep::Done);
    d.gold = 100000;
    d.SaveGold();
}

} // namespace

TEST_F(GameSceneTest, BotCountsAMachineWhoseDropsTouchNoToyAsDead)
{
    enter(11, playTutorialDone);
    ASSERT_TRUE(waitAiming());
    constexpr int kFull = 4;
    desktop::Bot bot(kFull + desktop::Bot::kDeadDrops + 2);
    // After the first grabs every toy is taken out, and taken out again after each grab (a restock or a
    // fill would bring new ones): nothing is left to touch.
    bot.setOnSettled([&] {
        if (static_cast<int>(bot.history().size()) >= kFull) emptyMachine();
    });
    ASSERT_TRUE(runUntil([&] { return bot.step(); }, 60 * 60 * 20)) << "the bot did not finish its grabs";
    ASSERT_TRUE(bot.stopReason().empty()) << bot.stopReason();

    const std::vector<desktop::Bot::Grab>& grabs = bot.history();
    ASSERT_EQ(static_cast<int>(grabs.size()), kFull + desktop::Bot::kDeadDrops + 2);
    int touchedWhileFull = 0;
    for (int i = 0; i < kFull; ++i) touchedWhileFull += grabs[static_cast<size_t>(i)].touched ? 1 : 0;
    EXPECT_GE(touchedWhileFull, kFull - 1) << "drops aimed at a full machine's toys touch them";
    for (size_t i = kFull; i < grabs.size(); ++i) EXPECT_FALSE(grabs[i].touched) << "grab " << i;
    // One dead stretch, counted once however long it goes on.
    EXPECT_EQ(bot.deadMachines(), 1);
    EXPECT_GE(bot.longestUntouchedRun(), desktop::Bot::kDeadDrops);
}

TEST_F(GameSceneTest, BotReportsAGameThatStopsMovingOnWithWhereItStopped)
{
    enter(11, playTutorialDone);
    ASSERT_TRUE(waitAiming());
    desktop::Bot bot(5);
    // The bot drops, and then no frame runs: the drop never lands, as in a wedged game.
    int steps = 0;
    while (!bot.step() && steps < 60 * 60 * 4) ++steps;
    EXPECT_TRUE(bot.stalled());
    EXPECT_GE(steps, 60 * 60 * 3) << "reported before three minutes of play";
    const std::string& why = bot.stopReason();
    EXPECT_NE(why.find("scene GameScene"), std::string::npos) << why;
    EXPECT_NE(why.find("machine 11"), std::string::npos) << why;
    EXPECT_NE(why.find("play state " + std::to_string(static_cast<int>(PlayState::Dropping))), std::string::npos)
        << why;
    EXPECT_NE(why.find("tutorial step 18"), std::string::npos) << why;
    EXPECT_EQ(bot.grabs(), 1);
}
