/*
 * Launches the game binary as a child process with a controlled environment and hands back its
 * exit code and output as strings. Output goes through files, not pipes: startApp redirects the
 * child's streams, waitApp reaps it, and runApp reads the files only once the child has ended.
 * dumpStore builds on the same path and parses what was printed.
 */
#include "RunApp.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace e2e {

RunResult runApp(const std::vector<std::string>& args)
{
    AppRun app;
    app.args = args;
    return runApp(app);
}

int startApp(const AppRun& app, const std::string& outPath)
{
    std::string exe = app.exe.empty() ? std::string(GRABBAROO_BINARY_DIR) + "/grabbaroo" : app.exe;
    std::string errPath = outPath + ".err";
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : app.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // A map, so a name set twice keeps one value: the inherited environment goes in first, the
    // headless defaults replace it, and the test's own changes come last and win.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    env["SDL_VIDEODRIVER"] = "offscreen";
    env["SDL_AUDIODRIVER"] = "dummy";
    env["GRABBAROO_ASSETS"] = GRABBAROO_ASSETS_DIR;
    for (const auto& [name, value] : app.env) {
        if (value) env[name] = *value;
        else env.erase(name);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    // Pointers are taken only once envText is complete, since a growing vector moves its strings.
    std::vector<char*> envp;
    for (std::string& kv : envText) envp.push_back(kv.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so a relative outPath is opened before the child
    // changes folder.
    if (!app.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, app.cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitApp(int pid)
{
    int status = 0;
    // A failed start passes -1 here, which waitpid would take to mean any child.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    // An exit code of 3 stays 3; an abort (signal 6) gives 134.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

RunResult runApp(const AppRun& app)
{
    // Each run empties this same folder, so the output is copied into the result before another
    // run can remove it.
    std::string outPath = freshDir("run-output") + "/out";
    RunResult result;
    result.exitCode = waitApp(startApp(app, outPath));
    result.out = readFile(outPath);
    result.err = readFile(outPath + ".err");
    return result;
}

testsupport::StoreDump dumpStore(const std::string& dataDir)
{
    RunResult r = runApp({"--data-dir", dataDir, "--dump-store"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return testsupport::StoreDump(r.out);
}

std::string freshDir(const std::string& name)
{
    const char* base = std::getenv("TMPDIR");
    // The process id keeps test processes running side by side apart; within one process, reusing
    // a name wipes what it held.
    std::filesystem::path dir = std::filesystem::path(base && *base ? base : "/tmp") /
                                ("grabbaroo-e2e-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace e2e
