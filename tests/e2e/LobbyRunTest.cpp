// A new player's first minute, run as the real binary headless: the logo, the lobby behind its doors, a touch
// that opens them, a swipe to the next machine, the collection viewer paged and closed with the back key, the
// quit question, and what the store holds afterwards.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The lines of the log that the game's own debug output wrote, in order.
std::vector<std::string> gameLines(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (const char* mark : {"SOUND : ", "BGM : ", "IngameType : "}) {
            auto at = line.find(mark);
            if (at != std::string::npos) out.push_back(line.substr(at));
        }
    }
    return out;
}

TEST(LobbyRun, ANewPlayerOpensTheDoorsSwipesViewsTheDollsAndQuits)
{
    const std::string dir = freshDir("lobby-first-minute");
    const std::string data = dir + "/data";
    const std::string shot = data + "/screenshots/lobby.png";
    writeFile(dir + "/first-minute.txt",
              "# the logo shows for two seconds, then the lobby behind its doors\n"
              "at 130 screenshot lobby.png\n"
              "at 140 touch 320 300          # the doors open\n"
              "# swipe one machine to the left, resting before lifting so it does not glide on\n"
              "at 240 down 420 624\n"
              "at 241 move 400 624\n"
              "at 242 move 360 624\n"
              "at 243 move 320 624\n"
              "at 244 move 280 624\n"
              "at 245 move 240 624\n"
              "at 246 move 200 624\n"
              "at 247 move 180 624\n"
              "at 270 up 180 624\n"
              "at 300 touch 320 624          # the centred card: machine 1, locked, only selected\n"
              "at 330 touch 206 254          # the dolls button opens the viewer\n"
              "at 420 touch 594 420          # its right arrow pages on\n"
              "at 470 key back               # closes the viewer\n"
              "at 520 key back               # the idle lobby asks whether to quit\n"
              "at 560 quit\n");
    // Past the guided tutorial, which would otherwise hold every button but the start (TutorialRunTest).
    RunResult r = runApp({"--headless", "--lang", "en", "--seed", "5", "--now", "1700000000", "--data-dir", data,
                          "--store-set", "Tuto:int=18", "--script", dir + "/first-minute.txt", "--log",
                          dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::vector<std::string> lines = gameLines(readFile(dir + "/log.txt"));
    const std::vector<std::string> expected = {
        "SOUND : sound/intro.wav",   // the doors
        "BGM : sound/bgm1.mp3",      // a second later
        "SOUND : sound/button1.wav", // the card
        "IngameType : 1",
        "SOUND : sound/popup.wav",   // the viewer opens
        "SOUND : sound/button1.wav", // paged
        "SOUND : sound/popup.wav",   // closed
        "SOUND : sound/popup.wav",   // the quit question
        "SOUND : sound/button1.wav",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(readFile(shot).empty());

    const auto store = dumpStore(data);
    ASSERT_TRUE(store.has("CloudToyString"));
    EXPECT_EQ(store.type("CloudToyString"), "string");
    EXPECT_EQ(store.value("CloudToyString"), std::string(300, '0'));
    EXPECT_TRUE(store.has("DailyCheck"));
    EXPECT_TRUE(store.has("DailyCheckReward"));
    EXPECT_TRUE(store.has("Room1ToyInfo1"));
    EXPECT_TRUE(store.has("Room21ToyInfo10"));
    // Nothing was bought or played: no machine was written.
    EXPECT_FALSE(store.has("Machine1State"));
}

} // namespace
