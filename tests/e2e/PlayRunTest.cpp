// Play, run as a player would: open the lobby, enter machine 11, move the crane both ways with the arrow keys,
// drop it with Space, and look at what the store and the log say afterwards.
#include <gtest/gtest.h>

#include "RunApp.h"

using namespace e2e;

namespace {
// The value of one key in a --dump-store listing, "" when absent.
std::string storeValue(const std::string& dump, const std::string& key) { return testsupport::StoreDump(dump).value(key); }
} // namespace

// Plays one paid drop in a single process, then reads the store back through a second one, so the
// checks see what was saved to disk and not what the game held in memory.
TEST(PlayRun, EnteringMachineElevenMovingAndDroppingPaysTenGoldAndLeavesTheMachineRepairing)
{
    std::string dir = freshDir("play-drop");
    // Left is held for 30 frames and right for 60, so both directions are exercised before the
    // drop. The run quits 20 frames after Space, so the payment has to be in the store by then.
    writeFile(dir + "/play.txt",
              "# the doors, then the start button: machine 11 is the only open machine on a fresh install\n"
              "at 200 touch 320 560\n"
              "at 320 touch 320 560\n"
              "at 420 touch 320 120\n"
              "# the machine is filled and the crane has come in by now: aim, then drop\n"
              "at 760 keydown left\n"
              "at 790 keyup left\n"
              "at 800 keydown right\n"
              "at 860 keyup right\n"
              "at 880 key space\n"
              "at 884 screenshot dropping.png\n"
              "at 900 quit\n");
    // The guided tutorial is over for this player, so the drop is paid.
    RunResult r = runApp({"--headless", "--data-dir", dir + "/data", "--store-set", "Tuto:int=18", "--seed", "5",
                          "--now", "1700000000", "--script", dir + "/play.txt", "--log", dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("IngameType : 0"), std::string::npos);
    EXPECT_NE(log.find("SOUND : sound/move.wav"), std::string::npos);
    EXPECT_NE(log.find("D push\n"), std::string::npos) << "the crane never dropped";
    EXPECT_NE(log.find("MASS1: 60000.000000"), std::string::npos);
    // A bare screenshot name in the script lands in the data folder's screenshots directory.
    EXPECT_FALSE(readFile(dir + "/data/screenshots/dropping.png").empty());

    RunResult dump = runApp({"--data-dir", dir + "/data", "--dump-store"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // A drop costs 10: the 200 that the pause test below still holds, less 10, leaves 190.
    EXPECT_EQ(storeValue(dump.out, "Gold"), "190");
    EXPECT_EQ(storeValue(dump.out, "Machine11State"), "2");
    // At least 300 seconds past the fixed --now of 1700000000. A missing key reads as "", on which
    // stoll throws, so that fails the test too.
    EXPECT_GE(std::stoll(storeValue(dump.out, "Machine11Time")), 1700000300);
    EXPECT_EQ(storeValue(dump.out, "CraneType"), "1");
}

TEST(PlayRun, TheBackKeyInPlayKeepsPlayingAndPauseReturnsToTheLobby)
{
    std::string dir = freshDir("play-pause");
    // Script y grows upwards, so 1074 is near the top of the screen.
    writeFile(dir + "/pause.txt",
              "at 200 touch 320 560\n"
              "at 320 touch 320 560\n"
              "at 420 touch 320 120\n"
              "at 760 key back\n"
              "# the pause button, top left\n"
              "at 780 touch 42 1074\n"
              "at 900 quit\n");
    RunResult r = runApp({"--headless", "--data-dir", dir + "/data", "--store-set", "Tuto:int=18", "--seed", "5",
                          "--now", "1700000000", "--script", dir + "/pause.txt", "--log", dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string log = readFile(dir + "/log.txt");
    // The lobby already played this track before the machine was entered, so the search starts at
    // the first IngameType line. Without that line the inner find gives npos and the outer one
    // finds nothing either.
    size_t music = log.find("BGM : sound/bgm1.mp3", log.find("IngameType"));
    EXPECT_NE(music, std::string::npos) << "the lobby's music never came back";
    RunResult dump = runApp({"--data-dir", dir + "/data", "--dump-store"});
    // Entering and leaving without a drop costs nothing.
    EXPECT_EQ(storeValue(dump.out, "Gold"), "200");
    EXPECT_EQ(storeValue(dump.out, "Machine11State"), "2");
}
