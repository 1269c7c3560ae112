// A player's story across scenes: toys caught in play (by the bot) stand in the first room, survive the trip
// to the rooms and a shared screenshot, and are still there after a restart.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "RunApp.h"

using namespace e2e;

namespace {
int asInt(const testsupport::StoreDump& store, const std::string& key)
{
    return store.has(key) ? std::stoi(store.value(key)) : 0;
}
} // namespace

TEST(CatchToRoom, CaughtToysStandInTheRoomThroughAShareAndARestart)
{
    std::string dir = freshDir("catch-to-room");
    std::string data = dir + "/data";
    // The bot checks the store after every grab as it plays.
    RunResult bot = runApp({"--headless", "--bot", "20", "--data-dir", data, "--seed", "5", "--now", "1800000000",
                            "--store-set", "Tuto:int=18", "--store-set", "Gold:int=400", "--check-store"});
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bot.out, m, std::regex("bot: grabs=20 catches=([0-9]+)"))) << bot.out;
    EXPECT_TRUE(std::regex_search(bot.out, std::regex("bot: stalls=0 violations=0 mb="))) << bot.out;
    int catches = std::stoi(m[1]);
    ASSERT_GT(catches, 0) << "the bot caught nothing with this seed";

    testsupport::StoreDump caught = dumpStore(data);
    std::vector<int> inRoom;
    for (int slot = 1; slot <= 10; ++slot) {
        int toy = asInt(caught, "Room1ToyIndex" + std::to_string(slot));
        if (toy > 0) {
            inRoom.push_back(toy);
            EXPECT_EQ(asInt(caught, "Toy" + std::to_string(toy)), 1) << "toy " << toy << " is owned once";
        }
    }
    ASSERT_FALSE(inRoom.empty());

    // To the rooms, share the first room, back to the lobby.
    writeFile(dir + "/rooms.txt",
              "at 150 touch 320 568       # the doors open\n"
              "at 300 touch 228 1066      # the lobby's room button\n"
              "at 330 touch 501 1067      # share\n"
              "at 460 touch 75 1066       # back\n"
              "at 480 quit\n");
    RunResult rooms = runApp({"--headless", "--data-dir", data, "--now", "1800000100", "--script", dir + "/rooms.txt"});
    ASSERT_EQ(rooms.exitCode, 0) << rooms.err;
    testsupport::StoreDump after = dumpStore(data);
    EXPECT_EQ(asInt(after, "GCShare"), 1);
    EXPECT_FALSE(readFile(data + "/screenshot.png").empty());
    for (size_t i = 0, slot = 1; slot <= 10; ++slot) {
        int toy = asInt(after, "Room1ToyIndex" + std::to_string(slot));
        if (toy > 0) {
            ASSERT_LT(i, inRoom.size());
            EXPECT_EQ(toy, inRoom[i++]) << "slot " << slot;
        }
    }
}
