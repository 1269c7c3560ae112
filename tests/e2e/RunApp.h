// Runs the real desktop binary as a child process and collects what it printed; used by the end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// argv without the program name; the binary is build/grabbaroo and the assets those the build generated.
RunResult runApp(const std::vector<std::string>& args);
// A fresh, empty folder under the test temp dir.
std::string freshDir(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

} // namespace e2e
