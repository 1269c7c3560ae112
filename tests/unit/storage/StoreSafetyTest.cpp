// What the store does when the world is against it: a cloud copy built to do harm, commits that fail as on a
// full disk, a process killed at a chosen commit, and a store read where nothing may be written.
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::UserDefault;

namespace {

// Runs SQL on a file of its own, as a tool or an attacker would build a copy.
void craft(const std::string& path, const std::string& sql)
{
    // sqlite3_open makes the file when there is none, so the same helper builds a new copy or adds
    // to a store that exists. A failed ASSERT leaves craft alone, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// value has no declared type, so SQLite stores it as given: '5' stays text and 5 stays an integer.
// The case of an integer row holding text needs this, since an INTEGER column would turn '5' into
// 5.
const char* const kOurTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// Counts over a second, read-only connection, which sees what is committed to disk and not what
// the open store still holds in memory. A file that can't be read gives -1, which matches no
// expected count.
int64_t rowCount(const std::string& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// The tests compare this text whole, so they rely on entries() coming in key order. After SetUp it
// is "Gold=120\nToy3=1\n".
std::string listing()
{
    std::string out;
    for (const auto& e : UserDefault::getInstance()->entries()) out += e.key + "=" + e.value + "\n";
    return out;
}

// Each test starts from a new store in its own sandbox with two saved rows, Gold 120 and Toy3 1.
// The row counts and listings in the tests build on these two.
class StoreSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        path = dir + "/store.sqlite";
        copy = dir + "/copy.sqlite";
        ASSERT_TRUE(UserDefault::openAt(path));
        store()->setIntegerForKey("Gold", 120);
        store()->setIntegerForKey("Toy3", 1);
    }
    void TearDown() override
    {
        // The faults are set on the class, not on one store, so they are cleared here before the
        // store closes and the next test starts with none.
        UserDefault::setTestFaults({});
        UserDefault::destroyInstance();
    }
    // Looked up at each call because tests destroy and reopen the store midway; a pointer kept
    // from before would dangle.
    UserDefault* store() { return UserDefault::getInstance(); }
    testsupport::Sandbox sandbox{"grabbaroo-store-safety"};
    std::string dir, path, copy;
};

TEST_F(StoreSafety, ARestoreTakesOnlyTheRowsOfACopyThatCarriesTriggers)
{
    // Every later save would delete every row, and a view would hide what is there.
    craft(copy, std::string(kOurTable) +
                    "INSERT INTO kv VALUES ('Gold', 0, 40), ('Toy9', 0, 1), ('Name', 4, 'ok');"
                    "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END;"
                    "CREATE TRIGGER wipe2 AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;"
                    "CREATE VIEW other AS SELECT * FROM kv;");
    ASSERT_TRUE(store()->restoreFrom(copy));
    // Toy3 is gone: a restore replaces the rows and doesn't merge them.
    EXPECT_EQ(listing(), "Gold=40\nName=ok\nToy9=1\n");
    EXPECT_TRUE(store()->foreignSchema().empty()) << store()->foreignSchema().front();

    store()->setIntegerForKey("Gold", 50);
    store()->setIntegerForKey("Cube", 7);
    UserDefault::destroyInstance();
    // Three restored rows plus Cube make 4, as Gold was there already. Had the insert trigger come
    // along, saving Cube would have emptied the table.
    EXPECT_EQ(rowCount(path), 4);
    ASSERT_TRUE(UserDefault::openAt(path));
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 50);
    EXPECT_EQ(store()->getIntegerForKey("Toy9"), 1);
}

TEST_F(StoreSafety, AStoreThatAlreadyCarriesATriggerRunsNoneOfItAndTheCheckNamesIt)
{
    UserDefault::destroyInstance();
    // The store must be closed here, so that the next openAt meets a file that already has the
    // trigger.
    craft(path, "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;");
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 121);
    UserDefault::destroyInstance();
    // Gold was in the table before, so the save changed a row and added none. A trigger that ran
    // would have left 0 rows, not 2.
    EXPECT_EQ(rowCount(path), 2);
    ASSERT_TRUE(UserDefault::openAt(path));
    std::vector<std::string> foreign = store()->foreignSchema();
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_NE(foreign[0].find("trigger 'wipe' on 'kv' is not the game's own"), std::string::npos) << foreign[0];
}

TEST_F(StoreSafety, ACopyThatIsNotAWellFormedStoreOfOursIsRefusedAndNothingChanges)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;  // part of the logged reason
    };
    const std::vector<Case> cases = {
        {"text, not a database", [](const std::string& p) { std::ofstream(p) << std::string(4096, 'x'); },
         "not a store copy"},
        {"more than the limit", [](const std::string& p) {
             // The temporary stream closes at the end of this statement, so the text is on file
             // before the resize. The file begins like a database and is one byte over the limit,
             // which leaves its size as the reason to refuse it.
             std::ofstream(p) << "SQLite format 3";
             std::filesystem::resize_file(p, UserDefault::kMaxCopyBytes + 1);
         }, "more than a store copy may have"},
        {"no kv table", [](const std::string& p) { craft(p, "CREATE TABLE other (a);"); }, "no kv table"},
        {"kv is a view", [](const std::string& p) {
             craft(p, "CREATE TABLE t (key, type, value); INSERT INTO t VALUES ('Gold', 0, 5);"
                      "CREATE VIEW kv AS SELECT * FROM t;");
         }, "kv is not a plain table"},
        {"kv of other columns", [](const std::string& p) { craft(p, "CREATE TABLE kv (a, b);"); },
         "not shaped like ours"},
        {"a key that is a blob", [](const std::string& p) {
             // A TEXT column converts numbers but leaves a blob a blob, so the key reaches the
             // restore with the wrong type.
             craft(p, std::string(kOurTable) + "INSERT INTO kv VALUES (x'476f6c64', 0, 5);");
         }, "a key that is not text"},
        {"an unknown type", [](const std::string& p) {
             craft(p, std::string(kOurTable) + "INSERT INTO kv VALUES ('Gold', 9, 5);");
         }, "unknown type 9"},
        {"an integer row holding text", [](const std::string& p) {
             craft(p, std::string(kOurTable) + "INSERT INTO kv VALUES ('Gold', 0, '5');");
         }, "not of its type"},
        {"a key that would break a listing", [](const std::string& p) {
             // char(10) is a newline, so listing() would show this one row as two lines, "Go" and
             // "ld=5".
             craft(p, std::string(kOurTable) + "INSERT INTO kv VALUES ('Go' || char(10) || 'ld', 0, 5);");
         }, "not one of ours"},
        {"a key twice", [](const std::string& p) {
             // This table has no primary key, as kOurTable would turn the second Gold away at the
             // insert. The expected reason shows that such a table still passes the check of its
             // columns.
             craft(p, "CREATE TABLE kv (key, type, value); INSERT INTO kv VALUES ('Gold', 0, 5), ('Gold', 0, 6);");
         }, "appears twice"},
        {"a pipe where the file should be", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
    };
    const std::string before = listing();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for each case, since craft adds to a file that exists and a second CREATE
        // TABLE kv in it would fail.
        const std::string file = dir + "/copy" + std::to_string(++n);
        c.make(file);
        engine::LogCapture log;
        // For the pipe, a plain blocking open would wait for a writer that never comes, so it
        // matters that this call returns at all.
        EXPECT_FALSE(store()->restoreFrom(file));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
        EXPECT_EQ(listing(), before);
    }
}

TEST_F(StoreSafety, TheRowsOfACopyPassTheCheckOrNothingIsRestored)
{
    craft(copy, std::string(kOurTable) + "INSERT INTO kv VALUES ('Gold', 0, -5), ('Toy9', 0, 1);");
    std::vector<UserDefault::Entry> seen;
    // The check gets the copy's rows before the store is touched. An empty string accepts them;
    // other text is the reason to refuse.
    auto refuse = [&](const std::vector<UserDefault::Entry>& rows) {
        seen = rows;
        return std::string("Gold is below 0");
    };
    engine::LogCapture log;
    EXPECT_FALSE(store()->restoreFrom(copy, refuse));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].key, "Gold");
    EXPECT_EQ(seen[0].value, "-5");
    EXPECT_EQ(listing(), "Gold=120\nToy3=1\n");
    // The same copy with a check that accepts: -5 is a well-formed integer, so a lower bound is
    // left to the caller's check.
    EXPECT_TRUE(store()->restoreFrom(copy, [](const std::vector<UserDefault::Entry>&) { return std::string(); }));
    EXPECT_EQ(listing(), "Gold=-5\nToy9=1\n");
}

TEST_F(StoreSafety, OurOwnCopyRoundTripsEvenWhenLeftInWalMode)
{
    store()->setDoubleForKey("Half", 0.5);
    store()->setStringForKey("Name", "room");
    ASSERT_TRUE(store()->backupTo(copy));
    // WAL mode is recorded in the database file itself and outlasts the connection. An ordinary
    // open of such a copy would make -wal and -shm files beside it.
    craft(copy, "PRAGMA journal_mode=WAL;");
    std::filesystem::remove(copy + "-wal");
    std::filesystem::remove(copy + "-shm");
    const std::string before = listing();
    // One value changed and one key deleted, so the restore has to bring back both kinds of loss.
    store()->setIntegerForKey("Gold", 1);
    store()->deleteValueForKey("Name");
    ASSERT_TRUE(store()->restoreFrom(copy));
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(std::filesystem::exists(copy + "-shm")) << "the copy is read from memory, nothing is made beside it";
}

TEST_F(StoreSafety, FailedCommitsKeepEveryValueReadableAndTheNextGoodCommitWritesThem)
{
    const uint64_t first = UserDefault::commitsTried() + 1;
    // The fields are the first commit to fail, how many fail in a row, the commit to be killed at,
    // and whether the kill comes before it. With 7 commits tried so far, 8, 9 and 10 fail.
    UserDefault::setTestFaults({first, 3, 0, false});
    engine::LogCapture log;
    {
        // The batch commits once when its scope ends, so its two changes use up one of the three
        // failures.
        UserDefault::Batch save;
        store()->setIntegerForKey("Toy3", 0);
        store()->setIntegerForKey("Toy4", 1);
    }                                          // fails
    store()->setIntegerForKey("Gold", 110);    // fails
    store()->deleteValueForKey("Toy3");        // fails
    EXPECT_EQ(UserDefault::commitsTried(), first + 2);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("commit failed"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(store()->writesPending());
    EXPECT_EQ(listing(), "Gold=110\nToy4=1\n") << "what the game set is what it reads";
    EXPECT_FALSE(store()->hasKey("Toy3"));
    EXPECT_EQ(rowCount(path), 2) << "the disk still holds the old two rows";

    // This is the fourth try, past the three planned failures, so it goes through and writes all
    // pending changes together.
    EXPECT_TRUE(store()->retryPending());
    EXPECT_FALSE(store()->writesPending());
    UserDefault::destroyInstance();
    ASSERT_TRUE(UserDefault::openAt(path));
    EXPECT_EQ(listing(), "Gold=110\nToy4=1\n");
}

TEST_F(StoreSafety, AFailedBatchLeavesTheDiskAsItWasNotHalfOfEach)
{
    UserDefault::setTestFaults({UserDefault::commitsTried() + 1, 1, 0, false});
    {
        UserDefault::Batch save;
        store()->setIntegerForKey("Gold", 10);
        store()->setIntegerForKey("Toy3", 0);
    }
    // Read over a separate connection because the store itself would answer with the pending
    // values, 10 and 0.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT group_concat(key || '=' || value, ',') FROM (SELECT * FROM kv ORDER BY key)";
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Gold=120,Toy3=1");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The next commit, of another key, carries the whole failed save with it.
    store()->setIntegerForKey("Cube", 2);
    EXPECT_FALSE(store()->writesPending());
    UserDefault::destroyInstance();
    ASSERT_TRUE(UserDefault::openAt(path));
    EXPECT_EQ(listing(), "Cube=2\nGold=10\nToy3=0\n");
}

TEST_F(StoreSafety, AKillAtACommitLandsOnThatCommitBeforeOrAfterIt)
{
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "before" : "after");
        // The store is closed before the fork because an SQLite connection must not be carried
        // into a child process.
        UserDefault::destroyInstance();
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit, which runs no destructors, so it can't remove the sandbox
        // that the parent still uses.
        if (child == 0) {
            UserDefault::openAt(path);
            // The kill falls on the third of the five saves. Killed before that commit, the disk
            // holds Step 2; killed after it, Step 3.
            UserDefault::setTestFaults({0, 0, UserDefault::commitsTried() + 3, before});
            for (int i = 1; i <= 5; ++i) UserDefault::getInstance()->setIntegerForKey("Step", i);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that got through all five saves would exit normally and fail here.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        ASSERT_TRUE(UserDefault::openAt(path));
        EXPECT_EQ(store()->getIntegerForKey("Step"), before ? 2 : 3);
    }
}

TEST_F(StoreSafety, AStoreReadOnlyChangesNothingBesideItAndStillReads)
{
    store()->setStringForKey("Name", "kept");
    UserDefault::destroyInstance();
    // The shared-memory file cannot be made, as on read-only media.
    std::filesystem::remove(path + "-shm");
    std::filesystem::remove(path + "-wal");
    std::filesystem::create_directory(path + "-shm");
    ASSERT_TRUE(UserDefault::openReadOnly(path));
    EXPECT_EQ(listing(), "Gold=120\nName=kept\nToy3=1\n");
    store()->setIntegerForKey("Gold", 1);
    // A write to a read-only store is dropped, not kept as pending, so the old value is still what
    // is read.
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 120);
    UserDefault::destroyInstance();
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));

    // A damaged store is reported, not moved aside.
    std::filesystem::remove(path + "-shm");
    std::ofstream(path, std::ios::trunc) << std::string(8192, 'z');
    engine::LogCapture log;
    EXPECT_FALSE(UserDefault::openReadOnly(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    ASSERT_FALSE(log.lines().empty());
    // rfind from position 0 gives 0 just when the line begins with this text.
    EXPECT_EQ(log.lines()[0].rfind("UserDefault: cannot read", 0), 0u) << log.lines()[0];
}

} // namespace
