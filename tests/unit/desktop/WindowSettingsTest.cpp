// The remembered window: read back as written, refused when it is not ours, and fitted to the screens there are
// now (a display unplugged since, a window taller than the screen).
#include "desktop/WindowSettings.h"

#include "engine/io/FileUtils.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using desktop::fitToDisplays;
using engine::GLView;

namespace {

// Checks that a window placement survives being written to a file and read back, and that a saved
// placement is moved or shrunk to fit the displays present. The two halves run separately: one
// goes through saveWindowState and loadWindowState on a sandbox file, the other calls
// fitToDisplays on plain rectangles. Both compare placements by all four fields.
bool same(const GLView::Placement& a, const GLView::Placement& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(WindowSettings, TheStateReadsBackAsSavedAndAnythingElseIsIgnored)
{
    testsupport::Sandbox sandbox("grabbaroo-window");
    ASSERT_TRUE(sandbox.ok());
    const std::string path = desktop::windowStatePath(sandbox.path());
    EXPECT_FALSE(desktop::loadWindowState(path)) << "no file on a first start";

    desktop::WindowState s;
    // A negative x is valid, as on a display to the left of the main one, so loading must not
    // refuse it.
    s.placement = {-1200, 30, 540, 960};
    s.fullscreen = true;
    ASSERT_TRUE(desktop::saveWindowState(path, s));
    auto back = desktop::loadWindowState(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(same(back->placement, s.placement));
    EXPECT_TRUE(back->fullscreen);

    for (const char* text : {"", "[]", "{\"x\":1,\"y\":2,\"width\":3,\"height\":900}", "{\"x\":\"1\",\"y\":2}",
                             "{\"x\":1,\"y\":2,\"width\":500,\"height\":1e12}", "not json"}) {
        // Opening truncates the file, so each text fully replaces what was there before.
        std::ofstream(path) << text;
        EXPECT_FALSE(desktop::loadWindowState(path)) << text;
    }
}

TEST(WindowSettings, ASavedPlacementIsFittedToTheDisplaysThereAreNow)
{
    const std::vector<GLView::Placement> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* what;
        GLView::Placement saved;
        std::vector<GLView::Placement> displays;
        GLView::Placement expected;
    };
    // Rectangles are x, y, width, height. An overhang is pushed back: 1050 - 960 gives y 90. With
    // its display gone, the window is centred on the remaining one: (1920 - 540) / 2 = 690 and
    // (1050 - 960) / 2 = 45.
    const Case cases[] = {
        {"fits where it was", {100, 40, 540, 960}, two, {100, 40, 540, 960}},
        {"on the second display", {2000, 20, 540, 960}, two, {2000, 20, 540, 960}},
        {"taller than its display", {2000, 20, 540, 1136}, two, {2000, 0, 540, 1000}},
        {"hanging over the bottom edge", {100, 500, 540, 960}, two, {100, 90, 540, 960}},
        {"its display is gone", {2000, 20, 540, 960}, {{0, 0, 1920, 1050}}, {690, 45, 540, 960}},
        {"no display known", {5, 6, 540, 960}, {}, {5, 6, 540, 960}},
    };
    for (const Case& c : cases) {
        GLView::Placement p = fitToDisplays(c.saved, c.displays);
        EXPECT_TRUE(same(p, c.expected)) << c.what << ": " << p.x << "," << p.y << " " << p.width << "x" << p.height;
    }
}

} // namespace
