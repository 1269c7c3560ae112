// The disk fills up during play (the store's commits fail for a while, at a few different points of a bot's
// game): play stops taking paid drops and says why, goes on once a save goes through, and every toy the game
// placed is in the store at the end.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

using namespace e2e;

namespace {
size_t countOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
} // namespace

TEST(FullDiskRun, PaidDropsWaitForAFailedSaveAndNoPlacedToyIsLost)
{
    for (const char* window : {"12:40", "30:50", "55:30"}) {
        SCOPED_TRACE(window);
        const std::string dir = freshDir(std::string("full-disk-") + window);
        RunResult r = runApp({"--headless", "--data-dir", dir + "/data", "--now", "1700000000", "--seed", "4",
                              "--store-set", "Tuto:int=18", "--store-set", "Gold:int=500", "--bot", "20",
                              "--test-fail-commits", window, "--log", dir + "/log.txt"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("bot: grabs=20 "), std::string::npos) << r.out;
        const std::string log = readFile(dir + "/log.txt");
        EXPECT_GT(countOf(log, "UserDefault: commit failed"), 0u);
        EXPECT_NE(log.find("play: a save did not reach the disk"), std::string::npos);
        EXPECT_EQ(log.find("quitting with values the store could not save"), std::string::npos);

        // Each toy the game placed (in a room or the box) stands in the store, and the rules hold.
        const size_t placed = countOf(log, "new Toy true") + countOf(log, "BoxToy true");
        const std::string store = runApp({"--data-dir", dir + "/data", "--dump-store"}).out;
        const std::regex owned("Toy[0-9]+\tint\t1");
        size_t inStore = 0;
        std::istringstream lines(store);
        for (std::string line; std::getline(lines, line);) inStore += std::regex_match(line, owned) ? 1 : 0;
        EXPECT_GT(placed, 0u);
        EXPECT_EQ(inStore, placed);
        RunResult check = runApp({"--check-store", "--data-dir", dir + "/data"});
        EXPECT_EQ(check.exitCode, 0) << check.out;
    }
}
