// What a player sees in the terminal: nothing but warnings and errors unless asked (--verbose), every line in
// the --log file regardless, and one plain line with a hint when there is no display to open a window on.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>

using namespace e2e;

namespace {

// Lines whose level mark is one of `levels` ("DI" for debug and info).
int linesAt(const std::string& text, const std::string& levels)
{
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2 && line[1] == ' ' && levels.find(line[0]) != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(Console, ADefaultRunIsQuietWhileTheLogFileAndVerboseGetEveryLine)
{
    const std::string dir = freshDir("console-quiet");
    const std::vector<std::string> base = {"--headless", "--frames", "200", "--seed", "4", "--now", "1700000000"};

    std::vector<std::string> quiet = base;
    for (const char* a : {"--data-dir", "", "--log", ""}) quiet.push_back(a);
    quiet[base.size() + 1] = dir + "/quiet";
    quiet[base.size() + 3] = dir + "/quiet.log";
    RunResult q = runApp(quiet);
    ASSERT_EQ(q.exitCode, 0) << q.err;
    EXPECT_EQ(q.err, "") << "a first start with a new data folder has nothing to warn about";
    const std::string log = readFile(dir + "/quiet.log");
    EXPECT_GT(linesAt(log, "D"), 0) << "the game's debug lines still reach the log file";
    EXPECT_NE(log.find("CloudToyString"), std::string::npos);

    // Into play and a drop, where the physics library would print its own banner on stdout.
    writeFile(dir + "/play.txt", "at 140 touch 320 300\nat 260 touch 320 120\nat 600 key space\nat 700 quit\n");
    std::vector<std::string> play = {"--headless", "--seed", "4", "--now", "1700000000", "--data-dir", dir + "/play",
                                     "--store-set", "Tuto:int=18", "--script", dir + "/play.txt"};
    RunResult p = runApp(play);
    ASSERT_EQ(p.exitCode, 0) << p.err;
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");

    std::vector<std::string> loud = base;
    for (const std::string& a : {std::string("--data-dir"), dir + "/loud", std::string("--verbose")}) loud.push_back(a);
    RunResult v = runApp(loud);
    ASSERT_EQ(v.exitCode, 0) << v.err;
    EXPECT_GT(linesAt(v.err, "D"), 0);
    EXPECT_GT(linesAt(v.err, "I"), 0);
}

TEST(Console, WithoutADisplayTheGameSaysSoOnceAndFails)
{
    const std::string dir = freshDir("console-no-display");
    AppRun app;
    app.args = {"--data-dir", dir + "/data", "--frames", "5"};
    app.env = {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                {"XDG_RUNTIME_DIR", dir}};
    RunResult r = runApp(app);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;

    // A display that names no running server fails the same way, with the reason.
    app.env.push_back({"DISPLAY", ":97"});
    r = runApp(app);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}
