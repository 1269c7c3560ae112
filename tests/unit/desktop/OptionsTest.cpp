// The desktop command line and the script format: every option parsed, every bad value named.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/Options.h"
#include "desktop/Script.h"
#include "tests/support/Sandbox.h"

using namespace desktop;

// Feeds argument lists to parseOptions and script text to parseScript, then checks the parsed
// result or the message left when the input is refused. The parsers share one contract: the result
// tests false on failure, and the reason goes into the error string passed in. loadScript puts
// file checks in front of the same script format, so its test needs real files in a sandbox
// directory. Messages are compared too, so rewording one in a parser means changing the tables
// here.
TEST(Options, EveryOptionIsRead)
{
    std::string error;
    auto o = parseOptions({"--headless", "--window", "720x1280", "--frames", "90", "--script", "s.txt", "--screenshot",
                           "10:a.png", "--screenshot", "20:/tmp/b.png", "--data-dir", "/tmp/d", "--store-set",
                           "Gold:int=5", "--bot", "3", "--log", "l.txt", "--lang", "ja", "--seed", "7", "--now",
                           "1800000000", "--host-ads", "unavailable", "--render-all", "--frame-stats", "f.tsv"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->frames, 90u);
    EXPECT_EQ(o->scriptPath, "s.txt");
    ASSERT_EQ(o->screenshots.size(), 2u);
    // Repeating --screenshot adds an entry instead of replacing the first, in the order given;
    // "20:/tmp/b.png" splits at the colon into frame 20 and its path.
    EXPECT_EQ(o->screenshots[1].frame, 20u);
    EXPECT_EQ(o->screenshots[1].path, "/tmp/b.png");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    ASSERT_EQ(o->storeSets.size(), 1u);
    EXPECT_EQ(o->storeSets[0].key, "Gold");
    EXPECT_EQ(o->storeSets[0].type, "int");
    EXPECT_EQ(o->storeSets[0].value, "5");
    EXPECT_EQ(o->botGrabs, 3);
    EXPECT_EQ(o->lang, "ja");
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(*o->now, 1800000000);
    EXPECT_EQ(o->hostAds, "unavailable");
    // Accepted among these options, whereas --render-all as the only argument is refused in
    // BadValuesNameTheOption.
    EXPECT_TRUE(o->renderAll);
    EXPECT_EQ(o->frameStatsPath, "f.tsv");
}

TEST(Options, StoreSetValueMayContainColonsAndEquals)
{
    std::string error;
    auto o = parseOptions({"--store-set", "Room1ToyInfo1:string=3,1.5,2.5,0,=x:y"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->storeSets[0].key, "Room1ToyInfo1");
    // The key ends at the first colon and the type at the first equals sign after it. Everything
    // later belongs to the value; cutting at the last equals sign would leave only x:y.
    EXPECT_EQ(o->storeSets[0].value, "3,1.5,2.5,0,=x:y");
}

TEST(Options, BadValuesNameTheOption)
{
    // Each pair holds the arguments and a fragment the message must contain: a bare option name
    // where only the naming matters, a longer text where the wording does too. For --now,
    // 4102444799 seconds is about 4.1e18 nanoseconds, within the 9.2e18 of a signed 64-bit count,
    // and 4102444800 is the first start refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames: needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--window", "640*1136"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--screenshot", "abc"}, "--screenshot"},
        {{"--screenshot", "0:x.png"}, "--screenshot"},
        {{"--store-set", "Gold=5"}, "--store-set"},
        {{"--store-set", "Gold:long=5"}, "--store-set"},
        {{"--store-set", "Gold:int=5.5"}, "--store-set"},
        {{"--store-set", "Flag:bool=maybe"}, "--store-set"},
        {{"--lang", "de"}, "--lang"},
        {{"--seed", "-1"}, "--seed"},
        {{"--now", "soon"}, "--now"},
        {{"--host-ads", "sometimes"}, "--host-ads"},
        {{"--bot", "0"}, "--bot"},
        {{"--render-all"}, "--render-all"},
        {{"--frame-stats"}, "--frame-stats: needs a value"},
        {{"--frame-stats", ""}, "--frame-stats"},
        {{"--nope"}, "--nope"},
        // A key or value that would break the key<TAB>type<TAB>value lines of --dump-store.
        {{"--store-set", "Ke\ty:int=1"}, "--store-set: the key must not contain a tab or a line break"},
        {{"--store-set", "Key\nGold:int=1"}, "--store-set: the key must not contain a tab or a line break"},
        {{"--store-set", "Note:string=a\nb"}, "--store-set: the value must not contain a line break"},
        // The virtual clock counts nanoseconds: a start it cannot hold is refused, not wrapped around.
        {{"--now", "9223372036854775807"}, "--now: expected seconds since the epoch from 0 to 4102444799"},
        {{"--now", "4102444800"}, "--now"},
        {{"--now", "-1"}, "--now"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(args, error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(Script, EventsAreReadAndOrderedByFrame)
{
    std::string error;
    // The touch at frame 20 is written ahead of frame 10, so file order and frame order differ and
    // a missing sort shows up in the indices below.
    auto s = parseScript("# a comment\n"
                         "at 20 touch 320 560  # trailing comment\n"
                         "at 10 down 100 400\n"
                         "\n"
                         "at 11 move 140.5 400\n"
                         "at 12 up 180 400\n"
                         "at 13 key back\n"
                         "at 14 keydown left\n"
                         "at 15 keyup left\n"
                         "at 16 accel 0.1 -0.2 0\n"
                         "at 17 screenshot out.png\n"
                         "at 30 quit\n",
                         error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 10u);
    EXPECT_EQ((*s)[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ((*s)[1].kind, ScriptEvent::Kind::Move);
    EXPECT_FLOAT_EQ((*s)[1].x, 140.5f);
    EXPECT_EQ((*s)[4].text, "left");
    EXPECT_FLOAT_EQ((*s)[6].y, -0.2f);
    EXPECT_EQ((*s)[7].text, "out.png");
    EXPECT_EQ((*s)[8].kind, ScriptEvent::Kind::Touch);
    EXPECT_EQ((*s)[8].line, 2);
    EXPECT_EQ((*s)[9].kind, ScriptEvent::Kind::Quit);
}

TEST(Script, BadLinesAreNamedByNumber)
{
    // Frame 0 is refused, so frames count from 1. The case with a leading line break shows that
    // blank lines count towards the number. nan is refused as a coordinate although strtod would
    // read it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"touch 1 2", "line 1"},
        {"at x touch 1 2", "line 1"},
        {"at 0 touch 1 2", "line 1"},
        {"\nat 5 touch 1", "line 2"},
        {"at 5 key escape", "line 1"},
        {"at 5 accel 1 2", "line 1"},
        {"at 5 jump", "unknown event 'jump'"},
        {"at 5 quit now", "line 1"},
        {"at 5 touch 1 nan", "line 1"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(Script, EveryBadLineIsNamedNotOnlyTheFirst)
{
    std::string error;
    EXPECT_FALSE(parseScript("at 1 quit\nat 2 jump\n\nat 3 touch 1\nat 4 quit\n", error));
    EXPECT_EQ(error, "line 2: unknown event 'jump'\nline 4: touch needs two coordinates");

    std::string many;
    // Twenty messages is the cap: of 25 bad lines, 1 to 20 are named and the other 5 are only
    // counted.
    for (int i = 0; i < 25; ++i) many += "nonsense\n";
    EXPECT_FALSE(parseScript(many, error));
    EXPECT_NE(error.find("line 20: "), std::string::npos);
    EXPECT_EQ(error.find("line 21: "), std::string::npos);
    EXPECT_NE(error.find("... and 5 more bad lines"), std::string::npos) << error;
}

TEST(Script, OnlyARegularFileOfBoundedSizeIsRead)
{
    testsupport::Sandbox sandbox("grabbaroo-script");
    ASSERT_TRUE(sandbox.ok());
    const std::string& dir = sandbox.path();
    std::ofstream(dir + "/ok.txt") << "at 5 quit\n";
    // One byte over the limit. A run of # is a valid comment, so size is the only reason left to
    // refuse it.
    std::ofstream(dir + "/huge.txt") << std::string(kMaxScriptBytes + 1, '#');
    // Nothing here opens the pipe for writing, so an ordinary blocking open for reading would hang
    // the test.
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);

    std::string error;
    auto ok = loadScript(dir + "/ok.txt", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->size(), 1u);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir + "/pipe", "not a regular file"},  // and no wait for a writer
        {dir + "/huge.txt", "larger than 4194304 bytes"},
        {dir + "/missing.txt", "cannot read: No such file or directory"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_FALSE(loadScript(path, error)) << path;
        // An exact comparison on a string shared by all cases: loadScript has to replace the
        // earlier message, not append to it, and the path is not part of the text.
        EXPECT_EQ(error, expected) << path;
    }
}

TEST(Script, AScreenshotLineTakesOnlyAPlainFileName)
{
    for (const std::string& name : std::vector<std::string>{"out.png", "room-1_after.v2.png", std::string(kMaxShotNameBytes, 'a')}) {
        std::string error;
        auto s = parseScript("at 5 screenshot " + name + "\n", error);
        ASSERT_TRUE(s) << name << ": " << error;
        EXPECT_EQ((*s)[0].text, name);
    }
    for (const std::string& name : std::vector<std::string>{"/tmp/out.png", "../out.png", "..", "shots/out.png", ".out.png",
                                                            "a\\b.png", "~/out.png", "out$(x).png",
                                                            std::string(kMaxShotNameBytes + 1, 'a')}) {
        std::string error;
        EXPECT_FALSE(parseScript("at 1 quit\nat 5 screenshot " + name + "\n", error)) << name;
        // rfind with position 0 matches only at the start of the string, so this is a prefix test
        // that lets more text follow.
        EXPECT_EQ(error.rfind("line 2: screenshot '" + name + "' is not a plain file name", 0), 0u) << error;
    }
}
