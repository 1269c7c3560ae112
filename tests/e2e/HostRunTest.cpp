// A player out of gold watches a video for free coins, run as the real binary headless: the lobby's doors, the
// free machine, a drop with no gold, the gold-less popup's video button, the host's video overlay counting down,
// and the coins in the store afterwards. Closing the video early pays nothing.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace e2e;

namespace {

int storedGold(const std::string& dataDir)
{
    const auto store = dumpStore(dataDir);
    if (!store.has("Gold")) return -1;
    EXPECT_EQ(store.type("Gold"), "int");
    return std::atoi(store.value("Gold").c_str());
}

// Out of gold in the free machine, up to the video; `then` is the rest of the script.
std::string outOfGoldScript(const std::string& then)
{
    return "# the logo, then the lobby behind its doors\n"
           "at 140 touch 320 300          # the doors open\n"
           "at 260 touch 320 120          # start: the free machine\n"
           "at 700 touch 507 121          # drop, with no gold: the gold-less popup\n"
           "at 820 touch 514 484          # its video button: free coins\n" +
           then;
}

RunResult play(const std::string& dir, const std::string& script)
{
    writeFile(dir + "/script.txt", script);
    return runApp({"--headless", "--lang", "en", "--seed", "5", "--now", "1700000000", "--data-dir", dir + "/data",
                   "--store-set", "Gold:int=0", "--store-set", "EndTime:string=1700000000", "--store-set",
                   "Tuto:int=18", "--script", dir + "/script.txt", "--log", dir + "/log.txt"});
}

} // namespace

TEST(HostRun, AVideoWatchedToTheEndPaysAHundredGold)
{
    const std::string dir = freshDir("host-video-watched");
    const std::string shot = dir + "/data/screenshots/video.png";
    RunResult r = play(dir, outOfGoldScript("at 900 screenshot video.png   # the video, counting down\n"
                                            "at 1400 quit                  # watched, and the coins counted in\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("host: video started"), std::string::npos);
    EXPECT_NE(log.find("host: video watched"), std::string::npos);
    EXPECT_EQ(log.find("host: video closed early"), std::string::npos);
    EXPECT_FALSE(readFile(shot).empty());
    // A coin or two of refill on top of the hundred.
    const int gold = storedGold(dir + "/data");
    EXPECT_GE(gold, 100);
    EXPECT_LT(gold, 110);
}

TEST(HostRun, AVideoClosedEarlyPaysNothing)
{
    const std::string dir = freshDir("host-video-closed");
    RunResult r = play(dir, outOfGoldScript("at 900 touch 558 723          # the video's close button\n"
                                            "at 1400 quit\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("host: video closed early"), std::string::npos);
    EXPECT_EQ(log.find("host: video watched"), std::string::npos);
    EXPECT_LT(storedGold(dir + "/data"), 10);
}
