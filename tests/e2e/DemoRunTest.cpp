// The engine demo, run as a player would: headless, driven by a script, looked at through screenshots.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "RunApp.h"

using namespace e2e;

namespace {
// The channels are ints so that -1 can stand for a picture that did not load. Each colour expected
// below has a channel of 255, so -1 can't pass for one.
struct Pixel {
    int r, g, b;
};

// Reads one pixel of a PNG, (x, y) from the top-left corner.
Pixel pixelAt(const std::string& png, int x, int y)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {-1, -1, -1};
    // Whatever format the PNG loads as, this one lays the bytes out as R, G, B, A on a
    // little-endian machine, so p[0] to p[2] below are the three colours.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    // Rows are stepped by pitch, which may be wider than width * 4. The caller keeps x and y
    // inside the picture.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Pixel px{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return px;
}

// The channels are checked one by one without stopping, so a wrong colour reports each channel
// that is off.
void expectColour(const Pixel& p, int r, int g, int b, int tolerance = 12)
{
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}
} // namespace

TEST(DemoRun, ScreenshotShowsTheSceneWithItsColoursAndBlending)
{
    std::string dir = freshDir("demo-shot");
    std::string shot = dir + "/shot.png";
    RunResult r = runApp({"--demo", "--headless", "--frames", "5", "--screenshot", "5:" + shot, "--data-dir", dir + "/data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The red square sits 20 units from the bottom-left corner; the band above it is white, the sky blue.
    expectColour(pixelAt(shot, 60, 1136 - 60), 255, 0, 0);
    // Scene heights count up from the bottom and picture rows down from the top, hence 1136 - y:
    // height 40 is row 1096.
    expectColour(pixelAt(shot, 320, 1136 - 40), 255, 255, 255);
    expectColour(pixelAt(shot, 10, 10), 120, 200, 255);
    // The tinted disc: white tinted pink.
    expectColour(pixelAt(shot, 380, 1136 - 668), 255, 120, 200, 20);
    // Where the additive blue disc overlaps the red one, red and blue add up.
    Pixel overlap = pixelAt(shot, 320, 1136 - 448);
    // Either disc alone would fail one of these two checks; only a sum keeps both channels bright.
    EXPECT_GT(overlap.r, 150);
    EXPECT_GT(overlap.b, 150);
}

TEST(DemoRun, ScriptPressesTheMenuButton)
{
    std::string dir = freshDir("demo-script");
    // Three presses are tried and two count: the second leaves the button but is back on it at the
    // release, the third is released at 600 600. The quit line ends the run, as no frame count is
    // given.
    writeFile(dir + "/press.txt",
              "# press the demo button twice, once with a drag off and back\n"
              "at 3 touch 190 160\n"
              "at 6 down 190 160\n"
              "at 7 move 600 600\n"
              "at 8 move 200 150\n"
              "at 9 up 200 150\n"
              "at 10 down 190 160\n"
              "at 11 move 600 600\n"
              "at 12 up 600 600   # released off the button: nothing\n"
              "at 14 quit\n");
    RunResult r = runApp({"--demo", "--headless", "--script", dir + "/press.txt", "--data-dir", dir + "/data",
                          "--log", dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("demo: button pressed 1"), std::string::npos) << log;
    EXPECT_NE(log.find("demo: button pressed 2"), std::string::npos) << log;
    // The log numbers the presses, so a missing 3 shows that the release off the button was not
    // counted.
    EXPECT_EQ(log.find("demo: button pressed 3"), std::string::npos) << log;
}

TEST(DemoRun, BadOptionsAndScriptLinesStopBeforeTheFirstFrame)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::string dir = freshDir("demo-bad");
    writeFile(dir + "/bad.txt", "at 3 touch 1 2\nat 4 tuch 1 2\n");
    std::vector<Case> cases = {
        {{"--frames", "x"}, "--frames"},
        {{"--window", "10"}, "--window"},
        {{"--lang", "fr"}, "--lang"},
        {{"--store-set", "Gold:int=abc"}, "--store-set"},
        {{"--bogus"}, "--bogus"},
        {{"--script", dir + "/bad.txt"}, "line 2"},
    };
    for (const Case& c : cases) {
        RunResult r = runApp(c.args);
        // A failed case does not stop the loop, so the remaining ones are still tried.
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(DemoRun, StoreSetAndDumpStore)
{
    std::string dir = freshDir("demo-store");
    RunResult set = runApp({"--demo", "--headless", "--frames", "1", "--data-dir", dir, "--store-set", "Gold:int=150",
                            "--store-set", "Name:string=a b", "--store-set", "On:bool=true"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // A second process with no values of its own: what it prints can only come from what the first
    // run left in the folder.
    RunResult dump = runApp({"--data-dir", dir, "--dump-store"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("Gold\tint\t150\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("Name\tstring\ta b\n"), std::string::npos) << dump.out;
    // If Gold were missing, find would give npos, the largest value, and this would fail too.
    EXPECT_LT(dump.out.find("Gold"), dump.out.find("Name"));
}

TEST(DemoRun, SecondPageListScrollsAndItsButtonsPress)
{
    std::string dir = freshDir("demo-fx");
    // The drag goes from 560 to 20, 540 units or three items of 180, which matches items 1 and 2
    // being touched at 130 and 310.
    writeFile(dir + "/fx.txt",
              "at 3 touch 450 160      # MORE\n"
              "at 10 touch 310 980     # list item 2\n"
              "at 20 down 560 980      # drag the list left by three items\n"
              "at 21 move 500 980\n"
              "at 22 move 300 980\n"
              "at 23 move 20 980\n"
              "at 24 up 20 980\n"
              "at 90 touch 130 980     # the item now at the left edge\n"
              "at 95 key back          # back to the first page\n"
              "at 100 touch 190 160    # PRESS is there again\n"
              "at 105 quit\n");
    RunResult r = runApp({"--demo", "--headless", "--script", dir + "/fx.txt", "--data-dir", dir + "/data", "--log",
                          dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("demo: list item 2"), std::string::npos) << log;
    // After the drag the first visible item is no longer item 1.
    size_t afterDrag = log.find("demo: list item", log.find("demo: list item 2") + 1);
    ASSERT_NE(afterDrag, std::string::npos) << log;
    // The newline keeps "item 1" from matching "item 10" and the like. Item 1 stood at 130 before
    // the drag, so a list that had not moved would log it here.
    EXPECT_EQ(log.find("demo: list item 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("demo: button pressed 1"), std::string::npos) << log;
}
