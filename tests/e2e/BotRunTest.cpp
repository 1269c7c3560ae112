// `--bot` on the real binary from a new player's store: it plays the guided tutorial through to its end, doing
// what each hand asks, and then its paid grabs; and from a store left half way through, it picks the tutorial
// up where the player left it. The run ends when the bot has played its grabs, so nothing here waits on time.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace e2e;

namespace {

int intOf(const testsupport::StoreDump& store, const std::string& key)
{
    return static_cast<int>(store.number(key, 0));
}

int sumOf(const testsupport::StoreDump& store, const std::string& before, int count, const std::string& after = "")
{
    int sum = 0;
    for (int i = 1; i <= count; ++i) sum += intOf(store, before + std::to_string(i) + after);
    return sum;
}

RunResult runBot(const std::string& dir, const std::vector<std::string>& storeSets, int grabs)
{
    std::vector<std::string> args = {
        "--headless", "--lang",     "en",    "--data-dir",          dir + "/data",   "--seed", "3",
        "--now",      "1800000000", "--bot", std::to_string(grabs), "--check-store", "--log",  dir + "/log.txt"};
    for (const std::string& set : storeSets) args.insert(args.end(), {"--store-set", set});
    return runApp(args);
}

int matched(const std::string& text, const std::string& pattern)
{
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? std::stoi(m[1]) : -1;
}

} // namespace

TEST(BotRun, FromAnEmptyStoreTheBotPlaysTheWholeTutorialAndThenItsGrabs)
{
    const std::string dir = freshDir("bot-tutorial");
    RunResult r = runBot(dir, {}, 4);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("bot: grabs=4 catches="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stopped"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bot: stalls=0 violations=0 mb="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" dead=0 "), std::string::npos) << r.out;
    // The first machine's free drops, until its five prizes, are the tutorial's and not among the four.
    EXPECT_GE(matched(r.out, "tutorial-drops=([0-9]+)"), 5) << r.out;

    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("BuyCrane 1"), std::string::npos) << "the shop's free draw";
    EXPECT_NE(log.find("BuyRooom 1"), std::string::npos) << "the shop's free room";
    EXPECT_NE(log.find("_____TUTO END_____"), std::string::npos) << "the second machine's unlock";
    EXPECT_NE(log.find("____TUTO END____"), std::string::npos) << "the crane list at the last step";

    auto store = dumpStore(dir + "/data");
    EXPECT_EQ(intOf(store, "Tuto"), 18);
    EXPECT_EQ(intOf(store, "Room2State"), 1);
    EXPECT_NE(intOf(store, "Room2ToyIndex1"), 0) << "the box toy was dragged into room 2";
    EXPECT_EQ(sumOf(store, "Machine", 11, "Unlock"), 2) << "the starter and the machine the swipe led to";
    EXPECT_EQ(sumOf(store, "Crane", 10, "Lv"), 2) << "the drawn crane beside the first";
}

// A player who closed the game in the rooms' step comes back to an idle lobby with no hand: the bot goes to
// the rooms itself and carries the tutorial on from there.
TEST(BotRun, FromAStoreLeftInTheRoomsStepTheBotCarriesTheTutorialOn)
{
    const std::string dir = freshDir("bot-resume");
    RunResult r = runBot(dir,
                         {"Tuto:int=11", "Room2State:int=1", "Gold:int=200", "Toy3:int=1", "GCCollector:int=1",
                          "Room1ToyIndex1:int=3", "Room1ToyPosX1:float=300", "Room1ToyPosY1:float=500",
                          "Machine11Unlock:int=1", "Machine11State:int=1"},
                         2);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("bot: grabs=2 catches="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("bot: stalls=0 violations=0"), std::string::npos) << r.out;
    EXPECT_EQ(matched(r.out, "tutorial-drops=([0-9]+)"), 0) << r.out;

    auto store = dumpStore(dir + "/data");
    EXPECT_EQ(intOf(store, "Tuto"), 18);
    EXPECT_EQ(intOf(store, "Room2ToyIndex1"), 3) << "toy 3 went through the box into room 2";
    EXPECT_EQ(sumOf(store, "Machine", 11, "Unlock"), 2);
}

// The machine the player left is under repair for five minutes: a wait longer than the bot's three-minute stall
// limit, which the repair counting down must not trip.
TEST(BotRun, TheBotWaitsOutAMachineUnderRepairWithoutCallingItAStall)
{
    const std::string dir = freshDir("bot-repair");
    RunResult r = runBot(dir, {"Tuto:int=18", "Machine11State:int=2", "Machine11Time:int=1800000290"}, 1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("bot: grabs=1 catches="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stopped"), std::string::npos) << r.out;
}
