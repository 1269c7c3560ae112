// Runs the real desktop binary as a child process and collects what it printed; used by the end-to-end tests.
#pragma once

#include "tests/support/StoreDump.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// argv without the program name; the binary is build/grabbaroo and the assets those the build generated.
RunResult runApp(const std::vector<std::string>& args);

// The same with the program, working folder and environment under the test's control.
struct AppRun {
    std::vector<std::string> args;
    std::string exe;   // empty: build/grabbaroo
    std::string cwd;   // empty: the test's own
    // Changes to the environment the binary gets (after the headless defaults): a value sets, nothing unsets.
    std::vector<std::pair<std::string, std::optional<std::string>>> env;
};
RunResult runApp(const AppRun& app);
// Starts the binary as runApp does without waiting (stdout to outPath, stderr to outPath + ".err"); the pid, or -1.
int startApp(const AppRun& app, const std::string& outPath);
// Waits for a child of startApp: its exit code, or 128 + the signal that ended it.
int waitApp(int pid);
// What `--dump-store` prints for the store in dataDir (a run that fails is a test failure).
testsupport::StoreDump dumpStore(const std::string& dataDir);
// A fresh, empty folder under the test temp dir.
std::string freshDir(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

} // namespace e2e
