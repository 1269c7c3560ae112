// The game as a player installs it: `cmake --install` into a fresh prefix, then the installed copy started from
// an unrelated folder with no hint where its assets are. The menu entry, the metainfo and every icon size must be
// where desktops look for them, and pass the desktop's own validators. Each picture ships once: one an atlas
// page holds comes without its own PNG, and the installed game draws the same pixels as the build's.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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
    const std::string share = prefix + "/share/grabbaroo/";
    EXPECT_TRUE(fs::exists(share + "sound/bgm1.mp3"));
    EXPECT_TRUE(fs::exists(share + "title/insert.png")) << "the title animation reads its page itself";

    // Every packed picture's page is installed and its PNG is not; every other generated file is.
    std::ifstream index(GRABBAROO_ASSETS_DIR "/atlas/index.txt");
    std::set<std::string> packed, pages;
    for (std::string line; std::getline(index, line);) {
        std::istringstream words(line);
        std::string picture, page;
        if (line.empty() || line[0] == '#' || !(words >> picture >> page)) continue;
        pages.insert(page);
        if (picture != "-") packed.insert(picture);
    }
    for (const std::string& page : pages) EXPECT_TRUE(fs::exists(share + page)) << page;
    EXPECT_GT(packed.size(), 700u) << "the atlas index lost its pictures";
    for (const auto& entry : fs::recursive_directory_iterator(GRABBAROO_ASSETS_DIR)) {
        const std::string rel = fs::relative(entry.path(), GRABBAROO_ASSETS_DIR).generic_string();
        if (!entry.is_regular_file() || rel.rfind("icons/", 0) == 0 || rel == ".assetgen-output") continue;
        EXPECT_EQ(fs::exists(share + rel), packed.count(rel) == 0) << rel;
    }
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

    // Started from elsewhere, with no assets variable: the lobby and play are drawn from share/grabbaroo, pixel
    // for pixel as the build's copy draws them from its assets, loose pictures and all.
    const std::string elsewhere = dir + "/somewhere-else";
    fs::create_directories(elsewhere);
    // A script's shots land in its data folder's screenshots/.
    auto shot = [&](const std::string& name, const std::string& file) {
        return dir + "/data-" + name + "/screenshots/" + file;
    };
    auto play = [&](const std::string& exe, const std::string& name) {
        writeFile(dir + "/" + name + ".txt",
                  "at 160 screenshot lobby.png\n"
                  "# the doors, then the start button of machine 11\n"
                  "at 200 touch 320 560\n"
                  "at 320 touch 320 560\n"
                  "at 420 touch 320 120\n"
                  "at 700 screenshot play.png\n"
                  "at 702 quit\n");
        AppRun run;
        run.exe = exe;
        run.cwd = elsewhere;
        if (!exe.empty()) run.env = {{"GRABBAROO_ASSETS", std::nullopt}};
        run.args = {"--headless", "--seed", "2", "--now", "1700000000", "--store-set", "Tuto:int=18",
                    "--data-dir", dir + "/data-" + name, "--log", dir + "/" + name + ".log", "--script",
                    dir + "/" + name + ".txt"};
        return runApp(run);
    };
    RunResult r = play(prefix + "/bin/grabbaroo", "installed");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a missing picture or sound would be warned about";
    const std::string log = readFile(dir + "/installed.log");
    EXPECT_EQ(log.find("missing"), std::string::npos);
    EXPECT_EQ(log.find("not found"), std::string::npos);
    EXPECT_EQ(log.find("texture:"), std::string::npos);
    EXPECT_NE(log.find("IngameType"), std::string::npos) << "play never started";
    for (const char* file : {"lobby.png", "play.png"}) {
        auto [w, h] = pngSize(shot("installed", file));
        EXPECT_EQ(w, 640u) << file;
        EXPECT_EQ(h, 1136u) << file;
    }
    // The title screen drawn from its pictures; without them it is a few flat shapes of a few kilobytes.
    EXPECT_GT(fs::file_size(shot("installed", "lobby.png")), 50000u);

    RunResult built = play("", "built");
    ASSERT_EQ(built.exitCode, 0) << built.err;
    for (const char* file : {"lobby.png", "play.png"})
        EXPECT_TRUE(readFile(shot("installed", file)) == readFile(shot("built", file))) << file;
}
