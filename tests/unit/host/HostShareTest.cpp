// Sharing, banner links and the method table: shares land in shares/ under timestamped names and nowhere else;
// banner links open the browser (logged headless); every method the game calls is offered with its signature.
#include "HostFixture.h"

#include <ctime>
#include <set>

namespace {
// Builds the time part of a share's name in local time, so the expected names follow the time zone
// of the machine running the test. The text is 15 characters long, such as 20240131-090507, well
// within the buffer.
std::string stamp(int64_t epoch)
{
    std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Gives paths relative to root, so that two listings can be compared. Folders are left out: a
// newly made shares folder does not count as a difference, only the files in it do.
std::set<std::string> filesUnder(const std::string& root)
{
    std::set<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), root).string());
    return out;
}
} // namespace

TEST_F(HostTest, AShareWritesTheScreenshotAndTextIntoShares)
{
    makeHost();
    {
        std::ofstream out(dir + "/screenshot.png", std::ios::binary);
        out << "\x89PNG picture bytes";
    }
    // Taken after the host has started and the screenshot is written, so that only what the shares
    // add shows up in the comparison.
    const std::set<std::string> before = filesUnder(dir);
    GameSharing::ShowSNS();
    GameSharing::ShowSNS();  // the same second: a second name, the first share kept

    const std::string first = "shares/share-" + stamp(kNow);
    const std::string second = first + "-2";
    EXPECT_EQ(readText(dir + "/" + first + ".png"), "\x89PNG picture bytes");
    EXPECT_EQ(readText(dir + "/" + first + ".txt"), GameSharing::ShareText(LANG_ENGLISH));
    EXPECT_EQ(readText(dir + "/" + second + ".png"), "\x89PNG picture bytes");

    std::set<std::string> added;
    for (const std::string& f : filesUnder(dir))
        if (!before.count(f)) added.insert(f);
    // gameservices.json is not written by a share; only the four files are new.
    EXPECT_EQ(added, (std::set<std::string>{first + ".png", first + ".txt", second + ".png", second + ".txt"}));
    ASSERT_NE(host->topOverlay(), nullptr);
    // The toast names the folder, never a path.
    EXPECT_EQ(host->topOverlay()->texts(), std::vector<std::string>{"Saved in the shares folder"});
}

TEST_F(HostTest, SharesKeepsTheNewestFiftyAndNothingElseOfThePlayers)
{
    // 55 older shares, among them a second-of-the-same-time run (-2 .. -12, where -10 sorts before -2 as text),
    // and files that are not shares.
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/shares");
    auto put = [&](const std::string& name) { std::ofstream(dir + "/shares/" + name) << "old"; };
    std::vector<std::string> stems;
    // Stems are added oldest first, so an index is also a rank by age: 43 separate seconds, then
    // one share at kNow - 100 and its repeats -2 to -12, which makes 43 + 1 + 11 = 55.
    for (int i = 0; i < 43; ++i) stems.push_back("share-" + stamp(kNow - 10000 + i));
    stems.push_back("share-" + stamp(kNow - 100));
    for (int n = 2; n <= 12; ++n) stems.push_back("share-" + stamp(kNow - 100) + "-" + std::to_string(n));
    for (const std::string& stem : stems) {
        put(stem + ".png");
        put(stem + ".txt");
    }
    // Neither name is "share-" followed by a timestamp, so neither may be counted or deleted,
    // though the second starts like a share.
    put("holiday.png");
    put("share-notes.txt");
    makeHost();
    GameSharing::ShowSNS();

    // 56 shares with the new one: the six oldest go, in time order, with both their files.
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir + "/shares")) left.insert(e.path().filename().string());
    const std::string now = "share-" + stamp(kNow) + ".txt";
    EXPECT_TRUE(left.count(now)) << now;
    for (size_t i = 0; i < stems.size(); ++i) {
        // 55 old shares and the new one make 56, so indexes 0 to 5 go. They all lie in the run of
        // separate seconds, and the whole group at kNow - 100 must survive.
        const bool kept = i >= 6;
        EXPECT_EQ(left.count(stems[i] + ".png"), kept ? 1u : 0u) << stems[i];
        EXPECT_EQ(left.count(stems[i] + ".txt"), kept ? 1u : 0u) << stems[i];
    }
    EXPECT_TRUE(left.count("holiday.png"));
    EXPECT_TRUE(left.count("share-notes.txt"));
    // 49 old shares with two files each are 98, the new share's text makes 99, and the two other
    // files bring it to 101.
    EXPECT_EQ(left.size(), 50u * 2 - 1 + 2);  // the new share has no picture
}

TEST_F(HostTest, AShareWithoutAScreenshotKeepsTheText)
{
    makeHost();
    // No screenshot.png was written, so the share has only its text to save. Capturing starts
    // after makeHost to hold the share's own messages.
    engine::LogCapture log;
    GameSharing::ShowSNS();
    const std::string name = dir + "/shares/share-" + stamp(kNow);
    EXPECT_EQ(readText(name + ".txt"), GameSharing::ShareText(LANG_ENGLISH));
    EXPECT_FALSE(std::filesystem::exists(name + ".png"));
    EXPECT_TRUE(log.contains("no screenshot"));
}

TEST_F(HostTest, ASharesFolderThatLeadsOutOfTheDataFolderIsRefused)
{
    const std::string outside = dir + "-outside";
    std::filesystem::create_directories(outside);
    // By its name dir/shares looks like a folder inside the data folder; only following the link
    // shows that it leads elsewhere.
    std::filesystem::create_directory_symlink(outside, dir + "/shares");
    {
        // With a screenshot in place, a missing picture cannot be the reason that nothing is
        // written.
        std::ofstream out(dir + "/screenshot.png", std::ios::binary);
        out << "picture";
    }
    makeHost();
    engine::LogCapture log;
    GameSharing::ShowSNS();
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_TRUE(log.contains("nothing shared"));
    // This folder is beside the data folder, so it is removed by hand. The checks above are
    // EXPECTs, and a failed one still gets here.
    std::filesystem::remove_all(outside);
}

TEST_F(HostTest, BannerLinksOpenTheMakersPageForKnownMachinesOnly)
{
    makeHost();
    struct Case {
        int machine;
        bool opens;
    };
    // The ends of the accepted range, 1 and 11, the numbers just outside it, 0 and 12, and a
    // negative one.
    for (Case c : {Case{1, true}, Case{11, true}, Case{0, false}, Case{12, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.machine);
        // A new capture for each case, so that a line logged for an earlier machine cannot satisfy
        // the checks; each case must log one of the two messages and not the other.
        engine::LogCapture log;
        GameSharing::ShowBannerLink(c.machine);
        EXPECT_EQ(log.contains("openURL: https://play.google.com/store/apps/developer?id=Quorvintide (headless"), c.opens);
        EXPECT_EQ(log.contains("host: no banner link for machine"), !c.opens);
    }
}

TEST_F(HostTest, EveryMethodTheGameCallsIsOfferedWithItsSignature)
{
    makeHost();
    const std::pair<const char*, const char*> called[] = {
        {"unityadcanshow", "(I)V"},  {"unityadstart", "(I)V"},      {"JniopenAdmob", "()V"},
        {"JniSettingNoti", "(I)V"},  {"JniCancelNoti", "()V"},      {"isGPGSupported", "()Z"},
        {"openLeaderboard", "(I)V"}, {"submitScoreToLeaderboard", "(I)V"}, {"openLeaderboardUI", "()V"},
        {"openAchievement", "(I)V"}, {"updateAchievement", "(I)V"}, {"showAchievements", "()V"},
        {"collectScore", "()I"},     {"CloudTest", "()V"},          {"share", "(Ljava/lang/String;)V"},
        {"openBannerLink", "(I)V"},
    };
    for (const auto& [name, signature] : called)
        EXPECT_TRUE(host->offers(HostBridge::kActivityClass, name, signature)) << name << signature;
    // The loop shows that no method in the table is lacking, and the equal size that the host has
    // no extra ones. A method added to the host needs a row here too.
    EXPECT_EQ(host::DesktopHost::methodList().size(), std::size(called));
    // A match needs class, name and signature together: these three each get one of them wrong.
    EXPECT_FALSE(host->offers(HostBridge::kActivityClass, "unityadcanshow", "()V"));
    EXPECT_FALSE(host->offers(HostBridge::kActivityClass, "share", "(I)V"));
    EXPECT_FALSE(host->offers("com/example/Other", "CloudTest", "()V"));
    EXPECT_EQ(HostBridge::callStaticBool("isGPGSupported", "()Z"), true);
}
