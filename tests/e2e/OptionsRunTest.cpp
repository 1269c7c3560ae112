// The lobby's options and video boost, played on the real binary headless: the three switches stored at once, a
// cloud save, a change and a cloud load that restarts the game at the logo with the saved gold and collection,
// the boost earned through the desktop host's video, and the popups and the news page (served by a loopback
// server this test starts) captured in Korean, Japanese and English under build/test-shots.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

using namespace e2e;

namespace {

// The lobby's buttons and the options popup's, on a 640 x 1136 screen.
const char* const kDoors = "at 140 touch 320 300          # the doors open\n";
const char* const kOptions = "at 260 touch 75 1066          # the options button\n";

RunResult play(const std::string& dir, const std::string& script, std::vector<std::string> extra = {})
{
    writeFile(dir + "/script.txt", script);
    std::vector<std::string> args = {"--headless", "--now", "1700000000", "--seed", "3", "--data-dir", dir + "/data",
                                     "--store-set", "Tuto:int=18", "--script", dir + "/script.txt",
                                     "--log", dir + "/log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runApp(args);
}

std::string dumped(const std::string& dir)
{
    RunResult r = runApp({"--data-dir", dir + "/data", "--dump-store"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

std::string shotsDir()
{
    const std::string dir = std::string(GRABBAROO_BINARY_DIR) + "/test-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(OptionsRun, TheThreeSwitchesAreStoredAtOnce)
{
    const std::string dir = freshDir("options-switches");
    RunResult r = play(dir, std::string(kDoors) + kOptions +
                                "at 340 touch 140 621          # music off\n"
                                "at 350 touch 260 621          # effects off\n"
                                "at 360 touch 380 621          # notification off\n"
                                "at 370 quit                   # no done: each press was saved as it came\n",
                       {"--lang", "en"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string store = dumped(dir);
    for (const char* key : {"BGM\tint\t1\n", "SOUND\tint\t1\n", "NOTI\tint\t1\n"})
        EXPECT_NE(store.find(key), std::string::npos) << key << store.substr(0, 200);
    // The music stopped with its switch: the lobby's track started with the doors and was not started again.
    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("BGM : sound/bgm1.mp3"), std::string::npos);
    EXPECT_EQ(log.find("BGM : sound/bgm1.mp3"), log.rfind("BGM : sound/bgm1.mp3"));
}

TEST(OptionsRun, ACloudLoadRestartsAtTheLogoWithTheSavedGame)
{
    const std::string dir = freshDir("options-cloud");
    // Saved: 250 gold (over the cap, so no refill moves it) and toy 5 standing in room 1.
    RunResult saved = play(dir, std::string(kDoors) + kOptions +
                                    "at 340 touch 200 361          # cloud save\n"
                                    "at 370 touch 210 462          # the host asks: Save\n"
                                    "at 420 quit\n",
                           {"--lang", "en", "--store-set", "Gold:int=250", "--store-set", "Toy5:int=1", "--store-set",
                            "Room1ToyIndex1:int=5"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_NE(readFile(dir + "/log.txt").find("host: cloud save written"), std::string::npos);

    // Changed since: gold spent, the toy gone. Then a cloud load.
    RunResult loaded = play(dir, std::string(kDoors) + kOptions +
                                     "at 340 touch 440 361          # cloud load\n"
                                     "at 370 touch 353 439          # the host asks: Load\n"
                                     "at 700 quit\n",
                            {"--screenshot", "400:" + shotsDir() + "/e2e-cloud-restart.png", "--lang", "en", "--store-set", "Gold:int=20", "--store-set", "Toy5:int=0", "--store-set",
                             "Room1ToyIndex1:int=0"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    const std::string log = readFile(dir + "/log.txt");
    const size_t restored = log.find("host: cloud copy");
    ASSERT_NE(restored, std::string::npos);
    // Restarted: the logo's start-up loads the store again after the restore.
    EXPECT_NE(log.find("CloudToyString", restored), std::string::npos);
    const std::string store = dumped(dir);
    EXPECT_NE(store.find("Gold\tint\t250\n"), std::string::npos);
    EXPECT_NE(store.find("Toy5\tint\t1\n"), std::string::npos);
    EXPECT_NE(store.find("Room1ToyIndex1\tint\t5\n"), std::string::npos);
}

TEST(OptionsRun, TheBoostIsGrantedThroughTheHostsVideo)
{
    const std::string dir = freshDir("options-boost");
    RunResult r = play(dir, std::string(kDoors) +
                                "at 260 touch 565 1066         # the video button\n"
                                "at 345 touch 445 364          # yes\n"
                                "at 720 quit                   # the host's video ran its five seconds\n",
                       {"--lang", "en"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string log = readFile(dir + "/log.txt");
    EXPECT_NE(log.find("host: video watched"), std::string::npos);
    const std::string store = dumped(dir);
    const std::string key = "ADTime\tstring\t";
    const size_t at = store.find(key);
    ASSERT_NE(at, std::string::npos);
    const long long end = std::stoll(store.substr(at + key.size()));
    // An hour from when the video ended, a few seconds into the run.
    EXPECT_GE(end, 1700000000LL + 3600);
    EXPECT_LE(end, 1700000000LL + 3600 + 15);

    // Without a video: the notice, and nothing stored.
    const std::string none = freshDir("options-noboost");
    r = play(none, std::string(kDoors) + "at 260 touch 565 1066\nat 345 touch 445 364\nat 720 quit\n",
             {"--lang", "en", "--host-ads", "unavailable"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dumped(none).find("ADTime"), std::string::npos);
}

TEST(OptionsRun, PopupsAndTheNewsPageInEachLanguage)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.ok());
    server.page("/popup/andwhatsnew.html",
                "<html><head><title>News</title><link rel=stylesheet href=\"news.css\"></head><body>"
                "<h1>What's new</h1><p>The winter machine is here, with twelve new toys.</p>"
                "<p><a href=\"more.html\">More news</a> &middot; <a href=\"https://example.org/\">Community</a></p>"
                "</body></html>");
    server.route("/popup/news.css", {200, "text/css", "body{background:#fff4e6;margin:0}h1{background:#ff8a3d;"
                                                      "color:white;margin:0;padding:20px}p{padding:0 20px}"});
    const std::string shots = shotsDir();
    for (const char* lang : {"ko", "ja", "en"}) {
        const std::string dir = freshDir(std::string("options-shots-") + lang);
        const std::string l = lang;
        // The shots go to the build's test-shots folder, so they are asked for on the command line.
        RunResult r = play(dir, std::string(kDoors) + kOptions +
                                    "at 345 touch 500 621          # more: the news page\n"
                                    "at 1210 key back              # closes the page, the popup stays\n"
                                    "at 1220 key back              # closes the popup\n"
                                    "at 1240 touch 565 1066        # the video button\n"
                                    "at 1330 quit\n",
                           {"--screenshot", "340:" + shots + "/e2e-options-" + l + ".png", "--screenshot",
                            "1200:" + shots + "/e2e-news-" + l + ".png", "--screenshot",
                            "1320:" + shots + "/e2e-boost-" + l + ".png", "--lang", lang, "--news-url", server.url("/popup/andwhatsnew.html")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (const char* shot : {"options", "news", "boost"})
            EXPECT_TRUE(std::filesystem::exists(shots + "/e2e-" + shot + "-" + l + ".png")) << shot << " " << lang;
    }
    // Fetched once per opening, never at lobby set-up; the link was not followed.
    EXPECT_EQ(server.count("/popup/andwhatsnew.html"), 3);
    EXPECT_EQ(server.count("/popup/news.css"), 3);
    EXPECT_EQ(server.count("/popup/more.html"), 0);
}
