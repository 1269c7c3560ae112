// The data folder against what comes from outside it: a second copy of the game, a received script that names
// screenshot paths, the leftovers of a killed run, and a headless script that never says quit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RunApp.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kCommon = {"--headless", "--lang", "en", "--seed", "5", "--now", "1700000000"};

std::vector<std::string> args(const std::string& data, std::vector<std::string> more)
{
    std::vector<std::string> a = kCommon;
    a.insert(a.end(), {"--data-dir", data});
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// True once some process holds the lock file's flock (our own try fails without waiting).
bool lockHeld(const std::string& data)
{
    int fd = ::open((data + "/grabbaroo.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

size_t lineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}
} // namespace

TEST(DataFolderRun, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstGoesOn)
{
    const std::string dir = freshDir("data-lock");
    const std::string data = dir + "/data";
    // The first copy: no script and no frame limit, so it runs until it is killed.
    AppRun first;
    first.args = args(data, {"--store-set", "Probe:string=first", "--log", dir + "/first.log"});
    const int pid = startApp(first, dir + "/first.out");
    ASSERT_GT(pid, 0);
    // Wait for the first copy's own progress: its lock taken and its game started (the load's lines come after
    // its --store-set), so the kill below never lands before the value it set. The bound only keeps a broken
    // build from hanging.
    auto started = [&] {
        return lockHeld(data) && readFile(dir + "/first.log").find("CloudToyString") != std::string::npos;
    };
    for (int i = 0; i < 6000 && !started(); ++i) {
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the first copy ended: " << readFile(dir + "/first.out.err");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(started());

    RunResult second = runApp(args(data, {"--frames", "3", "--store-set", "Probe:string=second"}));
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("grabbaroo: another copy of the game is already running on the data folder " + data),
              std::string::npos)
        << second.err;
    EXPECT_EQ(lineCount(second.err), 1u) << second.err;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the first copy was disturbed";

    // Killed: the kernel drops the lock with the process; the next start finds nothing stale.
    ::kill(pid, SIGKILL);
    EXPECT_EQ(waitApp(pid), 128 + SIGKILL);
    EXPECT_FALSE(lockHeld(data));
    EXPECT_EQ(dumpStore(data).value("Probe"), "first") << "the refused copy wrote into the store";
    RunResult third = runApp(args(data, {"--frames", "3"}));
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST(DataFolderRun, AScriptsScreenshotsStayInTheDataFolder)
{
    const std::string dir = freshDir("script-shots");
    const std::string data = dir + "/data";
    // Each bad line is named; nothing runs, so not even the plain shot of line 1 is taken.
    writeFile(dir + "/bad.txt", "at 2 screenshot fine.png\n"
                                "at 3 screenshot " + dir + "/abs.png\n"
                                "at 4 screenshot ../up.png\n"
                                "at 5 screenshot sub/dir.png\n"
                                "at 6 screenshot .hidden.png\n"
                                "at 7 quit\n");
    RunResult bad = runApp(args(data, {"--script", dir + "/bad.txt"}));
    EXPECT_EQ(bad.exitCode, 2);
    for (int line : {2, 3, 4, 5})
        EXPECT_NE(bad.err.find("bad.txt: line " + std::to_string(line) + ": screenshot '"), std::string::npos)
            << line << "\n" << bad.err;
    EXPECT_EQ(bad.err.find("line 1:"), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(dir + "/abs.png"));
    EXPECT_FALSE(fs::exists(dir + "/up.png"));
    EXPECT_FALSE(fs::exists(data)) << "the run started";

    // A plain name lands in the data folder's screenshots/; the command line's path is the user's own.
    writeFile(dir + "/good.txt", "at 2 screenshot lobby.png\nat 5 quit\n");
    RunResult good = runApp(args(data, {"--script", dir + "/good.txt", "--screenshot", "3:" + dir + "/mine.png"}));
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_FALSE(readFile(data + "/screenshots/lobby.png").empty());
    EXPECT_FALSE(readFile(dir + "/mine.png").empty());

    // A screenshots/ that is a link out of the data folder is not followed.
    const std::string outside = dir + "/outside";
    fs::create_directories(outside);
    fs::remove_all(data + "/screenshots");
    fs::create_directory_symlink(outside, data + "/screenshots");
    RunResult linked = runApp(args(data, {"--script", dir + "/good.txt", "--log", dir + "/log.txt"}));
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_NE(readFile(dir + "/log.txt").find("is not a folder inside the data folder"), std::string::npos);
}

TEST(DataFolderRun, AKilledRunsTemporariesAreRemovedAtStart)
{
    const std::string dir = freshDir("stale-temps");
    const std::string data = dir + "/data";
    fs::create_directories(data + "/shares");
    const std::vector<std::string> stale = {data + "/screenshot.png.tmp-0123456789abcdef",
                                            data + "/shares/share-20270101-120000.png.tmp-fedcba9876543210"};
    // Not the shape of an atomic write's temporary: a player's files stay.
    const std::vector<std::string> kept = {data + "/notes.tmp-keep", data + "/shares/share-20270101-120000.png"};
    for (const auto& f : stale) writeFile(f, "half a picture");
    for (const auto& f : kept) writeFile(f, "mine");
    RunResult r = runApp(args(data, {"--frames", "3"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_EQ(readFile(f), "mine") << f;
}

TEST(DataFolderRun, AHeadlessScriptWithoutQuitEndsALittleAfterItsLastEvent)
{
    const std::string dir = freshDir("script-no-quit");
    writeFile(dir + "/script.txt", "at 40 touch 320 300\n");
    const struct {
        std::vector<std::string> extra;
        size_t frames;
    } cases[] = {
        {{}, 40 + 60},
        {{"--screenshot", "90:" + dir + "/late.png"}, 90 + 60},  // a later capture is waited for
        {{"--frames", "300"}, 300},                              // the limit given wins
    };
    for (const auto& c : cases) {
        std::vector<std::string> more = {"--script", dir + "/script.txt", "--frame-stats", dir + "/frames.tsv"};
        more.insert(more.end(), c.extra.begin(), c.extra.end());
        RunResult r = runApp(args(dir + "/data", more));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(lineCount(readFile(dir + "/frames.tsv")), c.frames + 1) << c.frames;  // and the header
    }
    EXPECT_FALSE(readFile(dir + "/late.png").empty());
}
