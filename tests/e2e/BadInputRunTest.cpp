// Bad input to the real binary: each is refused before the first frame with a line naming it and a non-zero
// exit, or repaired with one log line; and --check-store reports a broken collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunApp.h"

using namespace e2e;

TEST(BadInputRun, EachIsRefusedWithALineNamingItAndANonZeroExit)
{
    std::string dir = freshDir("bad-input");
    std::string data = dir + "/data";
    writeFile(dir + "/bad.txt", "at 1 touch 1 2\nat 2 fly\nat 0 quit\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--script", dir}, "--script " + dir + ": not a regular file"},
        {{"--script", "/dev/zero"}, "--script /dev/zero: not a regular file"},
        {{"--script", dir + "/bad.txt"}, "bad.txt: line 2: unknown event 'fly'"},
        {{"--script", dir + "/bad.txt"}, "bad.txt: line 3: frame must be a number >= 1"},
        {{"--now", "9223372036854775807"}, "--now: expected seconds since the epoch from 0 to 4102444799"},
        {{"--store-set", "Gold\tint:int=1"}, "--store-set: the key must not contain a tab"},
        {{"--log", "/dev/full"}, "cannot write /dev/full: No space left on device"},
        {{"--log", dir + "/no/such/folder/log.txt"}, "cannot open " + dir + "/no/such/folder/log.txt"},
        // Even root cannot create files here: the game would save nothing, so it does not start.
        {{"--data-dir", "/proc/self"}, "cannot write in /proc/self"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runApp(args);
        EXPECT_NE(r.exitCode, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot:\n" << r.err;
    }
}

TEST(BadInputRun, ABadStoredCountIsRepairedWithOneLineAndCheckStoreSeesTheRest)
{
    std::string data = freshDir("bad-counts") + "/data";
    // Toy 300 counted (and at the end of 32 bits) but standing nowhere; cubes below zero; toy 4 in two places.
    RunResult r = runApp({"--headless", "--frames", "3", "--data-dir", data, "--store-set", "Toy300:int=2147483647",
                          "--store-set", "Cube:int=-5", "--store-set", "Room1ToyIndex1:int=4", "--store-set",
                          "Box2ToyIndex:int=4", "--store-set", "Toy4:int=1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("LoadData: Toy300 is 2147483647, read as 1"), 1u) << r.err;
    EXPECT_EQ(count("LoadData: Cube is -5, read as 0"), 1u) << r.err;
    // Owned, so it goes back into the collection, in the first free place.
    EXPECT_EQ(count("LoadData: toy 300 is owned but stood nowhere; put in Box1ToyIndex"), 1u) << r.err;

    // The repairs reached the store; the toy in two places is mended only in memory until the next whole save,
    // which only a checker can say.
    RunResult check = runApp({"--check-store", "--data-dir", data});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find("check-store: toy 4 stands in two places"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("Toy300"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("Cube"), std::string::npos) << check.out;

    RunResult fresh = runApp({"--check-store", "--data-dir", freshDir("bad-counts-none")});
    EXPECT_EQ(fresh.exitCode, 1);
    EXPECT_NE(fresh.out.find("no store at"), std::string::npos) << fresh.out;
}
