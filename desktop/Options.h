// The desktop build's command line. The game itself takes no options; everything here is for players running
// it on a desktop, for tests and for bug reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct StoreSetting {
    std::string key;
    std::string type;  // int, float, double, bool or string
    std::string value;
};

struct Screenshot {
    uint64_t frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    int windowWidth = 0;   // 0: fit the screen (window) or 640 x 1136 (headless)
    int windowHeight = 0;
    uint64_t frames = 0;   // 0: run until quit
    std::string scriptPath;
    std::vector<Screenshot> screenshots;
    std::string dataDir;
    bool dumpStore = false;
    bool checkStore = false;
    std::vector<StoreSetting> storeSets;
    int botGrabs = 0;
    std::string logPath;
    std::string lang;
    std::optional<uint64_t> seed;
    std::optional<int64_t> now;
    std::string hostAds = "available";
    std::string newsURL;  // the news page for this run; http only on the loopback address (test servers)
    bool renderAll = false;
    bool verbose = false;       // debug and info lines on the console too
    std::string recordPath;     // write this session's input as a script
    std::string cloudDir;       // the host's cloud folder; default <data-dir>/cloud
    std::string frameStatsPath;  // --frame-stats: one line of figures per frame
    bool help = false;
    bool demo = false;
    // For tests of the store's failures, counted over its commits: --test-fail-commits FROM:COUNT makes those
    // fail as on a full disk; --test-kill-at-commit N[:before] raises SIGKILL just after (or before) commit N.
    uint64_t failCommitsFrom = 0, failCommitsCount = 0;
    uint64_t killAtCommit = 0;
    bool killBeforeCommit = false;
};

// Parses argv; on a bad option returns nothing and sets error to one line naming the option.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();
// The default data folder: $XDG_DATA_HOME/grabbaroo or ~/.local/share/grabbaroo.
std::string defaultDataDir();

} // namespace desktop
