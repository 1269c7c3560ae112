// A cloud copy lives in a folder a sync client shares, so anyone may have written it. Played on the real
// binary: a copy whose rows break the collection is refused whole and the game plays on as it was; a copy that
// carries triggers of its own gives back its rows, and nothing of it runs on the saves that follow.
#include "RunApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace e2e;

namespace {

// The doors, the options button, then the options popup's cloud buttons and the host's question.
const char* const kSaveToCloud = "at 140 touch 320 300\n"
                                 "at 260 touch 75 1066\n"
                                 "at 340 touch 200 361          # cloud save\n"
                                 "at 370 touch 210 462          # Save\n"
                                 "at 420 quit\n";
const char* const kLoadFromCloud = "at 140 touch 320 300\n"
                                   "at 260 touch 75 1066\n"
                                   "at 340 touch 440 361          # cloud load\n"
                                   "at 370 touch 353 439          # Load\n"
                                   "at 700 quit\n";

RunResult play(const std::string& dir, const std::string& script, std::vector<std::string> extra = {})
{
    writeFile(dir + "/script.txt", script);
    std::vector<std::string> args = {"--headless", "--now", "1700000000", "--seed", "3", "--data-dir", dir + "/data",
                                     "--lang", "en", "--store-set", "Tuto:int=18", "--script", dir + "/script.txt",
                                     "--log", dir + "/log.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runApp(args);
}

void tamper(const std::string& copy, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A player with 250 gold and toy 5 in room 1 saves to the cloud.
std::string savedCopy(const std::string& dir)
{
    RunResult saved = play(dir, kSaveToCloud,
                           {"--store-set", "Gold:int=250", "--store-set", "Toy5:int=1", "--store-set",
                            "Room1ToyIndex1:int=5"});
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    const std::string copy = dir + "/data/cloud/grabbaroo.sqlite";
    EXPECT_NE(readFile(copy), "");
    return copy;
}

} // namespace

TEST(CloudRestore, ACopyThatBreaksTheCollectionRulesIsRefusedAndTheGamePlaysOn)
{
    const std::string dir = freshDir("cloud-tampered");
    const std::string copy = savedCopy(dir);
    tamper(copy, "UPDATE kv SET value = -5 WHERE key = 'Gold';"
                 "UPDATE kv SET value = 7 WHERE key IN ('Room1ToyIndex2', 'Room2ToyIndex1', 'Box1ToyIndex');"
                 "UPDATE kv SET value = 1 WHERE key = 'Toy7';"
                 "UPDATE kv SET value = 2147483647 WHERE key = 'GCCollector';");
    // 300 gold is over the refill's cap, so nothing but a restore could change it.
    RunResult loaded = play(dir, kLoadFromCloud, {"--store-set", "Gold:int=300"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    const std::string log = readFile(dir + "/log.txt");
    const std::string tail = log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_NE(log.find("UserDefault: cannot restore"), std::string::npos) << tail;
    EXPECT_EQ(log.find("host: cloud copy"), std::string::npos) << "no restore happened, so the game is not told of one";
    const testsupport::StoreDump store = dumpStore(dir + "/data");
    EXPECT_EQ(store.value("Gold"), "300");
    EXPECT_EQ(store.value("Room1ToyIndex1"), "5");
    EXPECT_NE(store.value("Room1ToyIndex2"), "7");
    EXPECT_NE(store.value("GCCollector"), "2147483647");
}

TEST(CloudRestore, ACopyWithTriggersGivesBackItsRowsAndNoneOfItsSchema)
{
    const std::string dir = freshDir("cloud-triggers");
    const std::string copy = savedCopy(dir);
    // Once copied, every save would have deleted every row, at every start.
    tamper(copy, "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;"
                 "CREATE TRIGGER wipe2 AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
    RunResult loaded = play(dir, kLoadFromCloud, {"--store-set", "Gold:int=300"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_NE(readFile(dir + "/log.txt").find("host: cloud copy"), std::string::npos);

    // The restarted game saved over the restored rows; a later start plays and saves again.
    RunResult again = runApp({"--headless", "--data-dir", dir + "/data", "--now", "1700001000", "--frames", "200"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const testsupport::StoreDump store = dumpStore(dir + "/data");
    EXPECT_EQ(store.value("Gold"), "250");
    EXPECT_EQ(store.value("Room1ToyIndex1"), "5");
    EXPECT_EQ(store.value("Room21ToyInfo10"), "0,0.000000,0.000000,0,") << "the load's texts were written and kept";
    RunResult check = runApp({"--check-store", "--data-dir", dir + "/data"});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

TEST(CloudRestore, CheckStoreNamesATriggerThatAStoreCarries)
{
    const std::string dir = freshDir("cloud-check-schema");
    RunResult first = runApp({"--headless", "--data-dir", dir + "/data", "--frames", "2"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    tamper(dir + "/data/grabbaroo.sqlite", "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;");
    RunResult check = runApp({"--check-store", "--data-dir", dir + "/data"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find("check-store: the store's schema: trigger 'wipe' on 'kv' is not the game's own"),
              std::string::npos)
        << check.out;
}
