// --record turns a session into a script: played once (here driven by a script, as a player's mouse would), the
// recording replayed on a fresh store with the same options must leave exactly the same store behind, with the
// seed and start time the first run chose for itself.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace e2e;

namespace {

std::string dump(const std::string& data)
{
    RunResult d = runApp({"--data-dir", data, "--dump-store"});
    EXPECT_EQ(d.exitCode, 0) << d.err;
    return d.out;
}

bool hasLine(const std::string& text, const std::string& line)
{
    return text.rfind(line + "\n", 0) == 0 || text.find("\n" + line + "\n") != std::string::npos;
}

} // namespace

TEST(Record, ARecordedSessionReplaysToTheSameStore)
{
    const std::string dir = freshDir("record-replay");
    writeFile(dir + "/session.txt",
              "at 200 touch 320 560\n"
              "# a swipe through the carousel and back, a tilt of the phone\n"
              "at 300 down 500 560\n"
              "at 303 move 380 562.5\n"
              "at 306 move 200 561\n"
              "at 309 up 180 561\n"
              "at 380 down 150 560\n"
              "at 386 move 480 560\n"
              "at 390 up 500 560\n"
              "at 400 accel 0.25 -0.5 0.125\n"
              "# minimised for a moment: the app saves on the way out and credits the time away on return\n"
              "at 450 background\n"
              "at 450 foreground\n"
              "at 480 touch 320 120\n"
              "at 820 keydown left\n"
              "at 850 keyup left\n"
              "at 860 keydown right\n"
              "at 905 keyup right\n"
              "at 920 key space\n"
              "at 1300 quit\n");
    const std::vector<std::string> same = {"--headless", "--store-set", "Tuto:int=18"};

    std::vector<std::string> first = same;
    // A seed whose grab catches, so that the other seed's empty grab below is another game for certain (an
    // unseeded recording draws its seed, and two empty grabs would leave the same store).
    first.insert(first.end(), {"--data-dir", dir + "/first", "--script", dir + "/session.txt", "--record",
                               dir + "/recorded.txt", "--seed", "1"});
    RunResult a = runApp(first);
    ASSERT_EQ(a.exitCode, 0) << a.err;

    const std::string recorded = readFile(dir + "/recorded.txt");
    EXPECT_NE(recorded.find("\nseed "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nnow "), std::string::npos);
    EXPECT_TRUE(hasLine(recorded, "window 640x1136")) << recorded;
    EXPECT_TRUE(hasLine(recorded, "at 200 down 320 560"));
    EXPECT_TRUE(hasLine(recorded, "at 303 move 380 562.5"));
    EXPECT_TRUE(hasLine(recorded, "at 400 accel 0.25 -0.5 0.125"));
    EXPECT_TRUE(hasLine(recorded, "at 450 background"));
    EXPECT_TRUE(hasLine(recorded, "at 450 foreground"));
    EXPECT_TRUE(hasLine(recorded, "at 820 keydown left"));
    EXPECT_TRUE(hasLine(recorded, "at 920 keyup space"));
    EXPECT_TRUE(hasLine(recorded, "at 1300 quit"));

    std::vector<std::string> replay = same;
    replay.insert(replay.end(), {"--data-dir", dir + "/replay", "--script", dir + "/recorded.txt"});
    RunResult b = runApp(replay);
    ASSERT_EQ(b.exitCode, 0) << b.err;

    const std::string played = dump(dir + "/first");
    EXPECT_NE(played.find("Machine11State\tint\t2\n"), std::string::npos) << "the machine was played";
    EXPECT_EQ(dump(dir + "/replay"), played);

    // Another seed is another game: the replay owes its sameness to what the recording carries.
    std::vector<std::string> other = replay;
    other[other.size() - 3] = dir + "/other";
    other.insert(other.end(), {"--seed", "999"});
    ASSERT_EQ(runApp(other).exitCode, 0);
    EXPECT_NE(dump(dir + "/other"), played);
}

TEST(Record, AFileThatCannotBeWrittenStopsBeforeTheFirstFrame)
{
    const std::string dir = freshDir("record-unwritable");
    RunResult r = runApp({"--headless", "--frames", "5", "--data-dir", dir + "/data", "--record",
                          dir + "/no/such/folder/rec.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--record: cannot write"), std::string::npos) << r.err;
}
