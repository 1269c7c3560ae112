// A private, empty folder for one test: made by mkdtemp under the temp dir, so no other test or run shares it,
// and removed with everything in it when the sandbox goes. A fixture holds one as a member: members outlive
// TearDown, so the engine has closed the store and the files inside before the folder is removed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class Sandbox {
public:
    // "<temp dir>/<prefix>-XXXXXX"; when it cannot be made, path() is empty and ok() false (assert it in SetUp).
    explicit Sandbox(const std::string& prefix)
    {
        std::error_code err;
        std::string pattern = (std::filesystem::temp_directory_path(err) / (prefix + "-XXXXXX")).string();
        if (!err && mkdtemp(pattern.data())) _path = pattern;
    }
    ~Sandbox()
    {
        if (_path.empty()) return;
        std::error_code err;
        std::filesystem::remove_all(_path, err);
        if (err) ADD_FAILURE() << "could not remove " << _path << ": " << err.message();
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    bool ok() const { return !_path.empty(); }
    // The folder, without a trailing slash.
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace testsupport
