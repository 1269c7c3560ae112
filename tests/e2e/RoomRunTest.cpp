// The collection room played end to end on the real binary: a player with two toys opens the rooms from the
// lobby, moves one toy, sells the other, locks the room, shares a picture and goes back; the store then holds
// all of it, and the next start shows the room as it was left.
#include <gtest/gtest.h>

#include <string>

#include "RunApp.h"

using namespace e2e;

namespace {

// A missing key reads as a number no check expects.
double number(const testsupport::StoreDump& store, const std::string& key) { return store.number(key, -1e9); }

// The common start: past the tutorial, toy 3 (Hunk) standing in room 1 and toy 9 (ZROBO-MK1) in the box.
std::vector<std::string> collection(const std::string& data)
{
    return {"--headless",
            "--data-dir", data,
            "--seed", "5",
            "--now", "1700000000",
            "--store-set", "Tuto:int=18",
            "--store-set", "Cube:int=0",
            "--store-set", "Toy3:int=1",
            "--store-set", "Room1ToyIndex1:int=3",
            "--store-set", "Room1ToyPosX1:float=300",
            "--store-set", "Room1ToyPosY1:float=400",
            "--store-set", "Toy9:int=1",
            "--store-set", "Box1ToyIndex:int=9"};
}

// Logo (2 s), the title doors opened by a touch, then the lobby's room button.
const char* kToTheRooms =
    "at 150 touch 320 568       # the doors open\n"
    "at 300 touch 228 1066      # the lobby's room button\n";

} // namespace

TEST(RoomRun, MoveSellLockShareAndLeaveThenTheRoomComesBackAfterARestart)
{
    std::string dir = freshDir("room-story");
    std::string data = dir + "/data";
    writeFile(dir + "/story.txt",
              std::string(kToTheRooms) +
                  "# Hunk stands at (300, 400); carry him up and to the right\n"
                  "at 320 down 300 455\n"
                  "at 322 move 340 495\n"
                  "at 324 move 370 525\n"
                  "at 326 move 400 555\n"
                  "at 328 up 400 555\n"
                  "# tap the robot in the box, wait for the popup, sell it\n"
                  "at 340 touch 140 68\n"
                  "at 420 screenshot info.png\n"
                  "at 425 touch 320 338\n"
                  "# lock the room with a tap on the knob\n"
                  "at 460 touch 518 970\n"
                  "# share: the room is framed, captured, and put back\n"
                  "at 480 touch 501 1067\n"
                  "at 510 screenshot sharing.png\n"
                  "at 600 screenshot after.png\n"
                  "# back to the lobby\n"
                  "at 620 touch 75 1066\n"
                  "at 640 quit\n");
    std::vector<std::string> args = collection(data);
    args.insert(args.end(), {"--log", dir + "/log.txt", "--script", dir + "/story.txt"});
    RunResult r = runApp(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    testsupport::StoreDump store = dumpStore(data);
    // Hunk moved by (100, 100) and keeps the 40-unit lift of his pick-up; carried right, he faces the other way.
    EXPECT_EQ(number(store, "Room1ToyIndex1"), 3);
    EXPECT_EQ(number(store, "Room1ToyPosX1"), 400);
    EXPECT_EQ(number(store, "Room1ToyPosY1"), 540);
    EXPECT_EQ(number(store, "Room1ToyFlip1"), 1);
    // The robot was sold for 104 cubes and has left the box.
    EXPECT_EQ(number(store, "Cube"), 104);
    EXPECT_EQ(number(store, "Toy9"), 0);
    EXPECT_EQ(number(store, "Box1ToyIndex"), 0);
    EXPECT_EQ(number(store, "Room1Lock"), 1);
    EXPECT_EQ(number(store, "GCShare"), 1);

    std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("Share"), std::string::npos);
    EXPECT_NE(log.find("screen shot : "), std::string::npos) << "the capture was taken";
    EXPECT_NE(readFile(data + "/screenshot.png").size(), 0u);

    // A second start, straight to the rooms: the same room, toy, lock.
    writeFile(dir + "/again.txt", std::string(kToTheRooms) +
                                      "at 320 screenshot again.png\n"
                                      "at 330 quit\n");
    RunResult again = runApp({"--headless", "--data-dir", data, "--now", "1700000100", "--log", dir + "/log2.txt",
                              "--script", dir + "/again.txt"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::string log2 = readFile(dir + "/log2.txt");
    EXPECT_NE(log2.find("X : 40.000000 - 600.000000"), std::string::npos) << "room 1 was opened";
    testsupport::StoreDump after = dumpStore(data);
    EXPECT_EQ(number(after, "Room1ToyPosX1"), 400);
    EXPECT_EQ(number(after, "Room1ToyPosY1"), 540);
    EXPECT_EQ(number(after, "Room1Lock"), 1);
    EXPECT_EQ(number(after, "Cube"), 104);
}

TEST(RoomRun, ALockedRoomKeepsItsToysWhateverThePlayerTries)
{
    std::string dir = freshDir("room-locked");
    std::string data = dir + "/data";
    writeFile(dir + "/locked.txt",
              std::string(kToTheRooms) +
                  "# Hunk into the box: refused\n"
                  "at 320 down 300 455\n"
                  "at 322 move 300 300\n"
                  "at 324 move 300 130\n"
                  "at 326 up 300 130\n"
                  "at 330 screenshot refused.png\n"
                  "# sell Hunk: refused\n"
                  "at 400 touch 300 455\n"
                  "at 480 touch 320 338\n"
                  "# the back key leaves\n"
                  "at 560 key back\n"
                  "at 580 quit\n");
    std::vector<std::string> args = collection(data);
    args.insert(args.end(), {"--store-set", "Room1Lock:int=1", "--log", dir + "/log.txt", "--script",
                             dir + "/locked.txt"});
    RunResult r = runApp(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    testsupport::StoreDump store = dumpStore(data);
    EXPECT_EQ(number(store, "Room1ToyIndex1"), 3);
    EXPECT_EQ(number(store, "Toy3"), 1);
    EXPECT_EQ(number(store, "Box2ToyIndex"), 0);
    EXPECT_EQ(number(store, "Cube"), 0);
    // Refused drops go back to where they began: the stored place is unchanged but for the tap's lift.
    EXPECT_EQ(number(store, "Room1ToyPosX1"), 300);
}
