// A new player led by the guided tutorial from an empty store to its end, run as the real binary headless: the
// doors, the first machine (move, drop until five prizes, leave), the shop's free crane draw, a free room, the
// rooms (room to box, the next room, box to room), the swipe to the second machine, its unlock and its crane.
// The player closes the game once, in the rooms, and comes back: the step is kept, and where the first toy stands
// (which the player sees) is read from the store for the second script.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

int intOf(const testsupport::StoreDump& store, const std::string& key)
{
    return static_cast<int>(store.number(key, 0));
}

// A script built line by line, frame numbers counted as it goes.
struct Script {
    std::ostringstream text;
    int frame = 0;

    void at(int f, const std::string& event) { text << "at " << f << " " << event << "\n"; }
    void wait(int frames) { frame += frames; }
    void touch(int x, int y, int then = 60)
    {
        at(frame, "touch " + std::to_string(x) + " " + std::to_string(y));
        wait(then);
    }
    void key(const std::string& name, int then = 60)
    {
        at(frame, "key " + name);
        wait(then);
    }
    // A finger that carries something from one point to another and rests before it lifts.
    void drag(int x0, int y0, int x1, int y1)
    {
        at(frame, "down " + std::to_string(x0) + " " + std::to_string(y0));
        for (int i = 1; i <= 10; ++i)
            at(frame + i, "move " + std::to_string(x0 + (x1 - x0) * i / 10) + " " + std::to_string(y0 + (y1 - y0) * i / 10));
        at(frame + 30, "up " + std::to_string(x1) + " " + std::to_string(y1));
        wait(40);
    }
    // A toy is picked only where its picture is opaque: try a few points of it, the first one that holds it wins
    // (the others then find nothing left there).
    void dragToyNear(int x, int y, int dx, int dy, int x1, int y1)
    {
        for (int oy = 1; oy <= 4; ++oy)
            for (int ox = -1; ox <= 1; ++ox) drag(x + ox * dx, y + oy * dy, x1, y1);
    }
};

TEST(TutorialRun, ANewPlayerGoesFromTheFirstStartToTheEndOfTheTutorial)
{
    const std::string dir = freshDir("tutorial");
    const std::string data = dir + "/data";
    const std::vector<std::string> common = {"--headless", "--lang", "en", "--data-dir", data};

    // --- First session: the doors, the first machine, the shop, and into the rooms. ---
    Script first;
    first.frame = 140;
    first.touch(320, 300, 120);  // the doors open; the hand points at start
    first.touch(320, 120, 540);  // start: machine 11 is filled and its crane comes in
    // Move both ways as the hands ask, then drop (free during the tutorial) and close the prizes with the back
    // key, again and again; the pause button only answers once five prizes are won and then leads to the lobby,
    // where the rest of this loop does nothing.
    first.at(first.frame, "keydown left");
    first.at(first.frame + 30, "keyup left");
    first.at(first.frame + 40, "keydown right");
    first.at(first.frame + 70, "keyup right");
    first.wait(100);
    for (int i = 0; i < 25; ++i) {
        first.key("space", 400);
        first.key("back", 60);
        first.key("back", 60);
        first.key("back", 40);
        first.touch(42, 1074, 40);  // pause
    }
    first.at(first.frame - 10, "screenshot lobby-shop-hand.png");
    first.touch(412, 1066);       // the shop button the hand points at
    first.touch(320, 198, 300);   // the draw button: free, the crane is shown and its power counted
    first.at(first.frame - 5, "screenshot draw-result.png");
    first.touch(320, 166);        // done: the hand moves to the room tab
    first.touch(381, 1066);       // the room tab: the shop's own hand on room 2's buy button
    first.touch(530, 644);        // buy room 2 for nothing: the hand moves to the back button
    first.touch(75, 1066);        // back: the hand moves to the room button
    first.touch(228, 1066, 100);  // the rooms
    first.at(first.frame, "quit");
    writeFile(dir + "/first.txt", first.text.str());
    RunResult r1 = runApp([&] {
        std::vector<std::string> a = common;
        for (const char* extra : {"--seed", "5", "--now", "1700000000", "--script"}) a.push_back(extra);
        a.push_back(dir + "/first.txt");
        a.push_back("--log");
        a.push_back(dir + "/first.log");
        return a;
    }());
    ASSERT_EQ(r1.exitCode, 0) << r1.err;
    const std::string log1 = readFile(dir + "/first.log");
    EXPECT_NE(log1.find("BuyCrane 1"), std::string::npos);
    EXPECT_NE(log1.find("BuyRooom 1"), std::string::npos);

    auto store = dumpStore(data);
    ASSERT_EQ(intOf(store, "Tuto"), 11) << "the tutorial stopped before the rooms";
    EXPECT_EQ(intOf(store, "Room2State"), 1);
    // One level more among the cranes, bought without 1000 cubes: the tutorial's free draw.
    int levels = 0;
    for (int c = 1; c <= 10; ++c) levels += intOf(store, "Crane" + std::to_string(c) + "Lv");
    EXPECT_EQ(levels, 2);
    EXPECT_LT(intOf(store, "Cube"), 1000);
    const int cubes = intOf(store, "Cube");
    const int gold = intOf(store, "Gold");
    const int toyX = intOf(store, "Room1ToyPosX1"), toyY = intOf(store, "Room1ToyPosY1");
    ASSERT_NE(intOf(store, "Room1ToyIndex1"), 0);

    // --- Second session: back to the rooms, then the second machine. ---
    Script second;
    second.frame = 140;
    second.touch(320, 300, 120);     // the doors; step 11 waits for the rooms
    second.touch(228, 1066, 90);     // the room button
    second.dragToyNear(toyX, toyY, 15, 20, 320, 60);  // the first toy into the box
    second.touch(604, 612);          // the next room: room 2
    second.dragToyNear(140, 48, 15, 15, 320, 540);    // the box toy into room 2
    second.touch(75, 1066, 120);     // back to the lobby: the swipe hint
    second.at(second.frame - 10, "screenshot lobby-swipe.png");
    second.drag(420, 624, 160, 624); // one machine to the left
    second.wait(20);
    second.touch(320, 120, 150);     // unlock the second machine (it costs nothing)
    second.key("back");              // close the unlock: the hand points at start
    second.touch(320, 120, 370);     // play the new machine; a hand points at the crane
    second.touch(320, 916, 60);      // the crane: its list opens and the tutorial ends
    second.at(second.frame, "quit");
    writeFile(dir + "/second.txt", second.text.str());
    RunResult r2 = runApp([&] {
        std::vector<std::string> a = common;
        for (const char* extra : {"--seed", "6", "--now", "1700003000", "--script"}) a.push_back(extra);
        a.push_back(dir + "/second.txt");
        a.push_back("--log");
        a.push_back(dir + "/second.log");
        return a;
    }());
    ASSERT_EQ(r2.exitCode, 0) << r2.err;
    const std::string log2 = readFile(dir + "/second.log");
    EXPECT_NE(log2.find("_____TUTO END_____"), std::string::npos);  // the unlock
    EXPECT_NE(log2.find("____TUTO END____"), std::string::npos);    // the crane list

    store = dumpStore(data);
    EXPECT_EQ(intOf(store, "Tuto"), 18);
    EXPECT_EQ(intOf(store, "Room2State"), 1);
    EXPECT_NE(intOf(store, "Room2ToyIndex1"), 0) << "no toy went from the box into room 2";
    EXPECT_EQ(intOf(store, "Machine1Unlock"), 1);
    EXPECT_EQ(intOf(store, "Cube"), cubes);        // the second machine is free
    EXPECT_EQ(intOf(store, "Gold"), gold + 300);   // the tutorial's parting gift
    EXPECT_EQ(levels, [&] {
        int l = 0;
        for (int c = 1; c <= 10; ++c) l += intOf(store, "Crane" + std::to_string(c) + "Lv");
        return l;
    }());
    EXPECT_FALSE(readFile(data + "/screenshots/draw-result.png").empty());
}

} // namespace
