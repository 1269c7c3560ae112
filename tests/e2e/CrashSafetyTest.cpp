// The real binary killed with SIGKILL at random moments while the bot plays and while toys are moved about in
// the rooms, then started again on the same data: every time the store opens cleanly and the collection rules
// hold. The moment is the game's own progress, not the wall clock: the run kills itself at its n-th commit
// (just before or just after it), n drawn at random, so every write point can be hit however fast the machine
// is. The suite kills a few times; `make soak` sets GRABBAROO_CRASH_KILLS to hundreds.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "RunApp.h"
#include "desktop/StoreCheck.h"

using namespace e2e;

namespace {

int envNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A player past the tutorial with plenty of gold, toy 3 standing in room 1 and toy 9 in the box.
std::vector<std::string> firstStart(const std::string& data)
{
    return {"--headless", "--data-dir", data, "--now", "1700000000", "--frames", "2",
            "--store-set", "Tuto:int=18", "--store-set", "Gold:int=100000", "--store-set", "GCCollector:int=2",
            "--store-set", "Toy3:int=1", "--store-set", "Room1ToyIndex1:int=3",
            "--store-set", "Room1ToyPosX1:float=300", "--store-set", "Room1ToyPosY1:float=400",
            "--store-set", "Toy9:int=1", "--store-set", "Box1ToyIndex:int=9"};
}

// Commits a run makes before it could end by itself, with room to spare: the bot's 200 grabs take several
// hundred, the rooms' 60 visits about 250 (the start-up's ten included). A kill is drawn below these.
constexpr int kPlayCommits = 120;
constexpr int kRoomCommits = 45;

// Into the rooms and out again, over and over, dragging toys between room and box: each way out saves.
std::string roomEdits()
{
    std::string s = "at 150 touch 320 568\n";  // the doors
    int f = 300;
    for (int round = 0; round < 60; ++round, f += 200) {
        s += "at " + std::to_string(f) + " touch 228 1066\n";  // the lobby's room button
        int x = 300 + 20 * (round % 3);
        s += "at " + std::to_string(f + 20) + " down " + std::to_string(x) + " 455\n";
        s += "at " + std::to_string(f + 24) + " move " + std::to_string(x + 40) + " 300\n";
        s += "at " + std::to_string(f + 28) + " up " + std::to_string(x + 40) + (round % 2 ? " 68\n" : " 500\n");
        s += "at " + std::to_string(f + 40) + " down 140 68\n";  // from the box, up into the room
        s += "at " + std::to_string(f + 44) + " move 200 300\n";
        s += "at " + std::to_string(f + 48) + " up 260 420\n";
        s += "at " + std::to_string(f + 80) + " touch 75 1066\n";  // back to the lobby: saves the room
    }
    return s + "at " + std::to_string(f + 50) + " quit\n";
}

} // namespace

TEST(CrashSafety, KilledAtRandomMomentsTheStoreAlwaysOpensAndTheCollectionRulesHold)
{
    const int kills = envNumber("GRABBAROO_CRASH_KILLS", 6);
    std::mt19937 random(static_cast<unsigned>(envNumber("GRABBAROO_CRASH_SEED", 16)));
    std::string dir = freshDir("crash-safety");
    std::string data = dir + "/data", store = data + "/grabbaroo.sqlite";
    writeFile(dir + "/rooms.txt", roomEdits());
    RunResult first = runApp(firstStart(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // Nothing here sells a toy, so the collector counter must equal the toys owned exactly.
    desktop::StoreCheckRules rules;
    rules.collectorExact = true;
    for (int k = 0; k < kills; ++k) {
        bool play = k % 2 == 0;
        std::uniform_int_distribution<int> commit(1, play ? kPlayCommits : kRoomCommits);
        const int at = commit(random);
        const bool before = std::bernoulli_distribution(0.5)(random);
        const std::string where = std::string(play ? "play" : "rooms") + ", commit " + std::to_string(at) +
                                  (before ? " (just before it)" : " (just after it)");
        AppRun run;
        run.args = {"--headless", "--data-dir", data, "--now", std::to_string(1700000000 + 600 * k),
                    "--seed", std::to_string(k + 1),
                    "--test-kill-at-commit", std::to_string(at) + (before ? ":before" : "")};
        if (play) run.args.insert(run.args.end(), {"--bot", "200"});
        else run.args.insert(run.args.end(), {"--script", dir + "/rooms.txt"});
        int pid = startApp(run, dir + "/out");
        ASSERT_GT(pid, 0);
        int rc = waitApp(pid);
        // A run that ended by itself was never killed: it proves nothing, so it fails the test.
        ASSERT_EQ(rc, 128 + SIGKILL) << "round " << k << " (" << where << ") was not killed; it ended with " << rc
                                     << ":\n" << readFile(dir + "/out.err");

        std::vector<std::string> broken = desktop::checkStoreFile(store, rules);
        ASSERT_TRUE(broken.empty()) << "after the kill in round " << k << " (" << where << "):\n" << joined(broken);
    }

    // The runner's own check agrees, and the game plays on from what the kills left.
    RunResult check = runApp({"--check-store", "--data-dir", data});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    RunResult after = runApp({"--headless", "--data-dir", data, "--now", "1800000000", "--seed", "99", "--bot", "2"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.out.find("bot: grabs=2"), std::string::npos) << after.out;
    EXPECT_TRUE(desktop::checkStoreFile(store, rules).empty()) << joined(desktop::checkStoreFile(store, rules));
}
