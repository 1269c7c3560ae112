// Listing and checking a store change nothing: on read-only media, where SQLite cannot make the files it keeps
// beside a store (here its shared-memory file is made impossible), both still read the whole store.
#include "RunApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace e2e;
namespace fs = std::filesystem;

namespace {
std::set<std::string> folder(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}
} // namespace

TEST(ReadOnlyStore, DumpAndCheckReadAStoreTheyCannotWriteBeside)
{
    const std::string data = freshDir("read-only-store") + "/data";
    RunResult first = runApp({"--headless", "--data-dir", data, "--frames", "3", "--store-set", "Gold:int=321",
                              "--store-set", "Toy3:int=1", "--store-set", "Room1ToyIndex1:int=3"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    fs::remove(data + "/grabbaroo.sqlite-shm");
    fs::create_directory(data + "/grabbaroo.sqlite-shm");
    const std::set<std::string> before = folder(data);
    const std::string bytes = readFile(data + "/grabbaroo.sqlite");

    RunResult dump = runApp({"--data-dir", data, "--dump-store"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("Gold\tint\t321\n"), std::string::npos) << dump.out.substr(0, 300);
    EXPECT_NE(dump.out.find("Room1ToyIndex1\tint\t3\n"), std::string::npos);
    RunResult check = runApp({"--data-dir", data, "--check-store"});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("keeps every collection rule"), std::string::npos) << check.out;

    EXPECT_EQ(folder(data), before) << "nothing made, moved or removed";
    EXPECT_EQ(readFile(data + "/grabbaroo.sqlite"), bytes);
}
