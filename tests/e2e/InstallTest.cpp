// The game as a player installs it: `cmake --install` into a fresh prefix, then the installed copy started from
// an unrelated folder with no hint where its assets are. The menu entry, the metainfo and every icon size must be
// where desktops look for them, and pass the desktop's own validators.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace e2e;
namespace fs = std::filesystem;

namespace {

int shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Width and height from a PNG's header, or 0 x 0.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path)
{
    std::string data = readFile(path);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

} // namespace

TEST(Install, TheInstalledGameRunsFromAnyFolderAndDesktopsFindItsEntryAndIcons)
{
    const std::string dir = freshDir("install");
    const std::string prefix = dir + "/prefix";
    ASSERT_EQ(shell("cmake --install '" GRABBAROO_BINARY_DIR "' --prefix '" + prefix + "'"), 0);

    ASSERT_TRUE(fs::exists(prefix + "/bin/grabbaroo"));
    EXPECT_TRUE(fs::exists(prefix + "/share/grabbaroo/ui/logo.png"));
    EXPECT_TRUE(fs::exists(prefix + "/share/grabbaroo/sound/bgm1.mp3"));
    EXPECT_FALSE(fs::exists(prefix + "/share/grabbaroo/icons")) << "the icons belong to the theme, not the game";
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        auto [w, h] = pngSize(prefix + "/share/icons/hicolor/" + dim + "/apps/grabbaroo.png");
        EXPECT_EQ(w, static_cast<uint32_t>(size)) << dim;
        EXPECT_EQ(h, static_cast<uint32_t>(size)) << dim;
    }
    const std::string entry = prefix + "/share/applications/com.quorvintide.grabbaroo.desktop";
    const std::string metainfo = prefix + "/share/metainfo/com.quorvintide.grabbaroo.metainfo.xml";
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(metainfo));
    EXPECT_NE(readFile(entry).find("\nExec=grabbaroo\n"), std::string::npos);
    EXPECT_NE(readFile(entry).find("\nIcon=grabbaroo\n"), std::string::npos);
    EXPECT_EQ(shell("desktop-file-validate '" + entry + "'"), 0);
    EXPECT_EQ(shell("appstreamcli validate --no-net '" + metainfo + "'"), 0);

    // Started from elsewhere, with no assets variable: the lobby is drawn from share/grabbaroo.
    const std::string elsewhere = dir + "/somewhere-else";
    fs::create_directories(elsewhere);
    RunSpec run;
    run.exe = prefix + "/bin/grabbaroo";
    run.cwd = elsewhere;
    run.env = {{"GRABBAROO_ASSETS", std::nullopt}};
    run.args = {"--headless", "--frames", "160", "--seed", "2", "--now", "1700000000", "--data-dir", dir + "/data",
                "--log", dir + "/run.log", "--screenshot", "160:lobby.png"};
    RunResult r = runApp(run);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a missing picture or sound would be warned about";
    const std::string log = readFile(dir + "/run.log");
    EXPECT_EQ(log.find("missing"), std::string::npos);
    EXPECT_EQ(log.find("not found"), std::string::npos);
    auto [w, h] = pngSize(elsewhere + "/lobby.png");
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 1136u);
    // The title screen drawn from its pictures; without them it is a few flat shapes of a few kilobytes.
    EXPECT_GT(fs::file_size(elsewhere + "/lobby.png"), 50000u);
}
