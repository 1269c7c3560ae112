// The key-value store: round trips per type, defaults and conversions, write-through, batches that
// survive a killed process, and damaged files moved aside.
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::UserDefault;

namespace {

// True for a folder as well as a file, since stat() succeeds for either; a path that cannot be
// looked up for another reason also reads as absent.
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Reads raw bytes, whitespace and NULs included, so two results can be compared byte for byte. A
// file that cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// UserDefault is a single instance for the whole process, so each test points it at a file in its
// own sandbox and TearDown destroys it; otherwise the next test would start with this one's open
// store.
class StoreTest : public ::testing::Test {
protected:
    // Only works out the path. Each test opens the store itself, because some need a damaged file,
    // a blocked path or the default location instead.
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
        path = dir + "/store.sqlite";
    }
    // Runs even after a failed ASSERT in the test body, and before the fixture's members are
    // destroyed, so the store is closed while the sandbox object still exists.
    void TearDown() override
    {
        UserDefault::destroyInstance();
    }
    // Asks for the instance on every call instead of keeping a pointer, which destroyInstance()
    // would leave dangling.
    UserDefault* store() { return UserDefault::getInstance(); }
    // Destroying the instance first means that later reads have to come from the file and not from
    // values the old instance held in memory.
    void reopen()
    {
        UserDefault::destroyInstance();
        ASSERT_TRUE(UserDefault::openAt(path));
    }
    // What another process would read right now, through its own connection.
    std::string peek(const char* key)
    {
        sqlite3* db = nullptr;
        // Read-only, so looking at the store can neither create a missing file nor change a row.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr), SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
        std::string out = "<missing>";
        // SQLite converts a numeric column to text here, so a stored number 190 compares as "190".
        // The text belongs to the statement and must be copied into `out` before the finalize
        // below.
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    testsupport::Sandbox sandbox{"grabbaroo-store"};
    std::string dir, path;
};

// Compares representations because == treats -0.0 and 0.0 as equal and would hide a lost sign.
// Meant for float and double, which have no padding bytes to differ.
template <typename T>
bool sameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST_F(StoreTest, EachTypeRoundTripsExactlyThroughTheFile)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // The last two do not fit in 32 bits. Anything that narrowed them to int on the way would keep
    // only the low 32 bits, which are 0 for both.
    const int64_t longs[] = {INT64_MAX, INT64_MIN, int64_t{1} << 40, -(int64_t{1} << 33)};
    // Includes the smallest subnormal and the largest finite float, where printing too few digits
    // or flushing tiny values to zero would show.
    const float floats[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, -INFINITY, 123.456f};
    const double doubles[] = {0.1, -0.0, 4.9e-324, 1.7976931348623157e308, INFINITY, 1.0 / 3.0};
    // The explicit length of 10 keeps the bytes after the NUL; without it the string would end at
    // "nul" and the case would test nothing special.
    const std::string strings[] = {"", "hello", "한국어 日本語", std::string("nul\0inside", 10),
                                   "'; DROP TABLE kv; --"};
    // Builds keys such as "i0" or "d5". The letter keeps the types apart, so no table overwrites
    // another's rows.
    auto key = [](const char* kind, size_t i) { return std::string(kind) + std::to_string(i); };
    for (size_t i = 0; i < std::size(ints); ++i) store()->setIntegerForKey(key("i", i).c_str(), ints[i]);
    for (size_t i = 0; i < std::size(longs); ++i) store()->setInteger64ForKey(key("l", i).c_str(), longs[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store()->setFloatForKey(key("f", i).c_str(), floats[i]);
    for (size_t i = 0; i < std::size(doubles); ++i) store()->setDoubleForKey(key("d", i).c_str(), doubles[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store()->setStringForKey(key("s", i).c_str(), strings[i]);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    store()->setFloatForKey("nan", NAN);
    // Keys are data too: quotes and non-ASCII must not change the SQL.
    store()->setIntegerForKey("Room1'ToyIndex\"1", 7);

    reopen();
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store()->getIntegerForKey(key("i", i).c_str()), ints[i]);
    for (size_t i = 0; i < std::size(longs); ++i)
        EXPECT_EQ(store()->getInteger64ForKey(key("l", i).c_str()), longs[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(sameBits(store()->getFloatForKey(key("f", i).c_str()), floats[i])) << floats[i];
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_TRUE(sameBits(store()->getDoubleForKey(key("d", i).c_str()), doubles[i])) << doubles[i];
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store()->getStringForKey(key("s", i).c_str()), strings[i]);
    EXPECT_TRUE(store()->getBoolForKey("yes"));
    // The default is the opposite of the stored value, so a false result can only come from the
    // row itself.
    EXPECT_FALSE(store()->getBoolForKey("no", true));
    EXPECT_TRUE(std::isnan(store()->getFloatForKey("nan")));
    EXPECT_EQ(store()->getIntegerForKey("Room1'ToyIndex\"1"), 7);
    EXPECT_TRUE(store()->hasKey("s0"));  // an empty string is a stored value, not a missing key
}

TEST_F(StoreTest, MissingKeysGiveTheDefaultAndDeletedKeysAreMissing)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 0);
    EXPECT_EQ(store()->getIntegerForKey("Gold", 42), 42);
    EXPECT_EQ(store()->getInteger64ForKey("T", -5), -5);
    EXPECT_EQ(store()->getFloatForKey("X", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("Y"), 0.0);
    EXPECT_TRUE(store()->getBoolForKey("B", true));
    EXPECT_EQ(store()->getStringForKey("EndTime"), "");
    EXPECT_EQ(store()->getStringForKey("EndTime", "none"), "none");
    // The reads above passed defaults such as 42, and none of them may have stored one.
    EXPECT_FALSE(store()->hasKey("Gold"));

    store()->setIntegerForKey("Gold", 10);
    store()->setIntegerForKey("Gold", 20);  // overwrite keeps one row
    EXPECT_EQ(store()->getIntegerForKey("Gold", 42), 20);
    EXPECT_EQ(store()->entries().size(), 1u);
    store()->deleteValueForKey("Gold");
    EXPECT_FALSE(store()->hasKey("Gold"));
    EXPECT_EQ(store()->getIntegerForKey("Gold", 42), 42);
}

TEST_F(StoreTest, ValuesOfAnotherTypeAreConverted)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("int", 12);
    // 3.75 is exact in binary (3 + 1/2 + 1/4), so its text has no rounding tail. Read as an
    // integer it gives 3, which tells truncation from rounding to 4.
    store()->setFloatForKey("float", 3.75f);
    store()->setStringForKey("num", "123abc");
    store()->setStringForKey("word", "hello");
    store()->setStringForKey("truth", "true");
    store()->setBoolForKey("bool", true);
    store()->setInteger64ForKey("wide", (int64_t{1} << 32) + 5);

    EXPECT_EQ(store()->getFloatForKey("int"), 12.0f);
    EXPECT_EQ(store()->getStringForKey("int"), "12");
    EXPECT_TRUE(store()->getBoolForKey("int"));
    EXPECT_EQ(store()->getIntegerForKey("float"), 3);
    EXPECT_EQ(store()->getStringForKey("float"), "3.75");
    // The leading digits count and the rest is ignored.
    EXPECT_EQ(store()->getIntegerForKey("num"), 123);
    // The key exists, so the default 9 is not used: text with no leading number converts to 0. The
    // bool read of the same word below follows the same rule.
    EXPECT_EQ(store()->getIntegerForKey("word", 9), 0);
    EXPECT_TRUE(store()->getBoolForKey("truth"));
    EXPECT_FALSE(store()->getBoolForKey("word", true));
    EXPECT_EQ(store()->getIntegerForKey("bool"), 1);
    EXPECT_EQ(store()->getStringForKey("bool"), "true");
    // A 32-bit read keeps the low 32 bits of a wider value.
    EXPECT_EQ(store()->getIntegerForKey("wide"), 5);
}

TEST_F(StoreTest, EntriesAreSortedWithTypeAndText)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    // "b" goes in before "a", so insertion order would fail the comparison below.
    store()->setStringForKey("b", "text");
    store()->setIntegerForKey("a", -3);
    store()->setFloatForKey("c", 0.5f);
    store()->setDoubleForKey("d", 0.1);
    store()->setBoolForKey("e", false);
    auto all = store()->entries();
    // Must stop the test on a mismatch, because the loop indexes `want` up to all.size() and would
    // run past its five rows.
    ASSERT_EQ(all.size(), 5u);
    const struct {
        const char* key;
        UserDefault::Type type;
        // The double is expected with 17 significant digits, enough to read any double back
        // exactly; that is why 0.1 shows as 0.10000000000000001.
        const char* text;
    } want[] = {{"a", UserDefault::Type::Integer, "-3"}, {"b", UserDefault::Type::String, "text"},
                {"c", UserDefault::Type::Float, "0.5"}, {"d", UserDefault::Type::Double, "0.10000000000000001"},
                {"e", UserDefault::Type::Bool, "false"}};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, want[i].key);
        EXPECT_EQ(all[i].type, want[i].type) << want[i].key;
        EXPECT_EQ(all[i].value, want[i].text);
    }
}

TEST_F(StoreTest, EachSetIsVisibleToAnotherConnectionAtOnce)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 190);
    // No batch is open, so the set must have committed before it returned.
    EXPECT_EQ(peek("Gold"), "190");
    store()->setStringForKey("EndTime", "1700000000");
    EXPECT_EQ(peek("EndTime"), "1700000000");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(StoreTest, OnlyValuesThatChangeAreWritten)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 10);
    store()->setFloatForKey("PosX", 1.5f);
    store()->setStringForKey("EndTime", "1800000000");
    // NaN is unequal to itself, so a plain == check would see a change on every set and write the
    // row again.
    store()->setDoubleForKey("Nan", std::nan(""));
    // The counter belongs to the class and keeps running, so only differences from a saved value
    // mean anything.
    uint64_t before = UserDefault::rowsWritten();
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("Gold", 10);
        store()->setFloatForKey("PosX", 1.5f);
        store()->setStringForKey("EndTime", "1800000000");
        store()->setDoubleForKey("Nan", std::nan(""));
    }
    EXPECT_EQ(UserDefault::rowsWritten() - before, 0u) << "the same values again write nothing";

    // A new value, a new type for the same number, a sign of zero and a reopened store all count as changes.
    const std::vector<std::function<void()>> changes = {
        [&] { store()->setIntegerForKey("Gold", 11); },
        [&] { store()->setBoolForKey("Gold", true); },
        [&] { store()->setFloatForKey("PosX", -0.0f); },
        [&] { store()->setFloatForKey("PosX", 0.0f); },
        [&] { store()->setStringForKey("EndTime", "1800000001"); },
    };
    // The order matters, as each change starts from what the one before left: PosX goes 1.5, -0.0,
    // 0.0, and the last step differs only in the sign bit.
    for (size_t i = 0; i < changes.size(); ++i) {
        before = UserDefault::rowsWritten();
        changes[i]();
        EXPECT_EQ(UserDefault::rowsWritten() - before, 1u) << "change " << i;
    }
    EXPECT_EQ(peek("EndTime"), "1800000001");

    // What the file holds after a reopen is what later sets are compared with.
    reopen();
    before = UserDefault::rowsWritten();
    store()->setStringForKey("EndTime", "1800000001");
    EXPECT_EQ(UserDefault::rowsWritten() - before, 0u);
    store()->deleteValueForKey("EndTime");
    store()->setStringForKey("EndTime", "1800000001");
    // The set before the delete added nothing, so the two rows come from the delete and the set
    // after it.
    EXPECT_EQ(UserDefault::rowsWritten() - before, 2u) << "a deleted key is written again";
    EXPECT_EQ(peek("EndTime"), "1800000001");
}

TEST_F(StoreTest, AfterARestoreTheRestoredRowsAreWhatSetsCompareWith)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 5);
    ASSERT_TRUE(store()->backupTo(dir + "/copy.sqlite"));
    // Moves the live value away from the copy's 5. If the store still remembered this 7 after the
    // restore, the later set to 7 would look unchanged and the file would keep 5.
    store()->setIntegerForKey("Gold", 7);
    ASSERT_TRUE(store()->restoreFrom(dir + "/copy.sqlite"));
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 5);
    // 7 is no longer in the file: setting it must write.
    store()->setIntegerForKey("Gold", 7);
    EXPECT_EQ(peek("Gold"), "7");
}

TEST_F(StoreTest, NestedBatchesCommitOnceAtTheOutermostEnd)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 1);
    {
        UserDefault::Batch outer;
        store()->setIntegerForKey("Gold", 2);
        {
            UserDefault::Batch inner;
            store()->setIntegerForKey("Cube", 3);
        }
        // The inner batch has ended, yet another connection still sees the state from before the
        // outer one: Gold is 1 and Cube has no row.
        EXPECT_EQ(peek("Gold"), "1");
        EXPECT_EQ(peek("Cube"), "<missing>");
        // Our own connection reads its uncommitted values.
        EXPECT_EQ(store()->getIntegerForKey("Gold"), 2);
    }
    EXPECT_EQ(peek("Gold"), "2");
    EXPECT_EQ(peek("Cube"), "3");
}

// A child opens the store, writes a batch over the old values and either finishes it or is killed
// inside it once the parent has seen it there.
void runBatchChild(const std::string& path, bool killInside)
{
    // The child sends one byte through this pipe once its batch is filled, so the parent kills it
    // at a known point and not after a guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        // Opened after the fork, so the connection belongs to the child alone.
        UserDefault::openAt(path);
        {
            UserDefault::Batch batch;
            for (int i = 1; i <= 300; ++i) UserDefault::getInstance()->setIntegerForKey(("Toy" + std::to_string(i)).c_str(), 2);
            UserDefault::getInstance()->setIntegerForKey("Gold", 999);
            if (killInside) {
                char c = 'x';
                (void)!::write(ready[1], &c, 1);
                ::pause();  // the parent kills us here
            }
        }
        // _exit() runs no destructors or exit handlers, so the store has to be closed explicitly.
        // The batch has already ended with the scope above.
        UserDefault::destroyInstance();
        ::_exit(0);
    }
    ::close(ready[1]);
    if (killInside) {
        char c = 0;
        // Blocks until the child reports. The parent has closed its own write end, so a child that
        // dies early gives end of file and a result of 0, which fails here and does not hang.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::kill(pid, SIGKILL);
    }
    ::close(ready[0]);
    int status = 0;
    // Waits until the child is really gone, so the caller does not reopen the file while the child
    // still holds it.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (killInside)
        ASSERT_TRUE(WIFSIGNALED(status));
    else
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StoreTest, AProcessKilledInsideABatchLeavesTheOldValues)
{
    ASSERT_TRUE(UserDefault::openAt(path));
    store()->setIntegerForKey("Gold", 100);
    store()->setIntegerForKey("Toy7", 1);
    UserDefault::destroyInstance();  // a connection must not cross fork()

    runBatchChild(path, true);
    ASSERT_TRUE(UserDefault::openAt(path));
    // The child had set Gold to 999 and Toy1 to Toy300 to 2 inside its open batch. None of that
    // may survive: Toy7 keeps its 1 and Toy8 never existed.
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 100);
    EXPECT_EQ(store()->getIntegerForKey("Toy7"), 1);
    EXPECT_FALSE(store()->hasKey("Toy8"));
    UserDefault::destroyInstance();

    // The same child, now allowed to finish, shows that the batch does write these values when it
    // is not cut short.
    runBatchChild(path, false);
    ASSERT_TRUE(UserDefault::openAt(path));
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 999);
    EXPECT_EQ(store()->getIntegerForKey("Toy300"), 2);
}

// A file that is not a store we can read, built by `damage` at `path`.
struct DamagedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // path as an argument.
    void (*damage)(const std::string& path);
};

void writeRaw(const std::string& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller opens it. Old content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the database if it is missing and runs all statements in `sql`, which may hold several
// separated by semicolons.
void sqlExec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The cases fail at different depths: no SQLite header at all, a sound database whose table has
// other columns, and the right table with broken content behind an intact start.
const DamagedCase kDamaged[] = {
    {"not a database", [](const std::string& p) { writeRaw(p, std::string(8192, 'G') + "garbage"); }},
    {"wrong schema", [](const std::string& p) { sqlExec(p, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);"); }},
    {"damaged pages",
     [](const std::string& p) {
         sqlExec(p, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO kv SELECT 'Key' || i, 0, i FROM n;");
         std::string bytes = slurp(p);
         // Guarantees that the loop below stays inside `bytes`; 2000 rows are there to make the
         // file long enough.
         ASSERT_GT(bytes.size(), 8192u);
         // Overwrites bytes 4096 to 8191 and leaves the header before them alone, so the file
         // still looks like a database. The XOR makes the filler vary: 0xA5, then 0xA4, and so on.
         for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         writeRaw(p, bytes);
     }},
};

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts)
{
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, giving 0.sqlite, 1.sqlite and 2.sqlite, so
        // no case meets another's files.
        std::string file = dir + "/" + std::to_string(&c - kDamaged) + ".sqlite";
        c.damage(file);
        // Taken before openAt(), which moves the file away.
        std::string before = slurp(file);
        engine::LogCapture log;
        UserDefault::openAt(file);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("moved it to " + file + ".corrupt-1"));
        // Nothing is lost: the old bytes are still there under the new name.
        EXPECT_TRUE(slurp(file + ".corrupt-1") == before);
        EXPECT_FALSE(store()->hasKey("Key1"));
        store()->setIntegerForKey("Gold", 5);
        // Opening the same path again must find a sound store: Gold is still there and the log
        // still holds just the one line from the first open.
        UserDefault::openAt(file);
        EXPECT_EQ(store()->getIntegerForKey("Gold"), 5);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A second bad file at the same place keeps the first one aside too.
    UserDefault::destroyInstance();
    std::string file = dir + "/0.sqlite";
    // Clears any side files of the store just closed, so SQLite cannot pair them with the
    // unrelated bytes written next. If they are already gone, remove() merely fails and the result
    // is ignored.
    std::remove((file + "-wal").c_str());
    std::remove((file + "-shm").c_str());
    writeRaw(file, std::string(4096, 'x'));
    UserDefault::openAt(file);
    EXPECT_TRUE(exists(file + ".corrupt-1"));
    // The first suffix is taken by the earlier file, so the number counts up instead of
    // overwriting it.
    EXPECT_TRUE(exists(file + ".corrupt-2"));
}

TEST_F(StoreTest, APathThatCannotBeOpenedIsLeftAloneAndValuesLiveInMemory)
{
    std::string blocked = dir + "/store-dir";
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);  // a folder where the file should be
    engine::LogCapture log;
    // The call reports failure, yet getInstance() still hands out a store that works for the sets,
    // gets and batch below.
    EXPECT_FALSE(UserDefault::openAt(blocked));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("in memory"));
    EXPECT_FALSE(exists(blocked + ".corrupt-1"));
    store()->setIntegerForKey("Gold", 30);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 30);
    {
        UserDefault::Batch batch;
        store()->setIntegerForKey("Cube", 2);
    }
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 2);
}

TEST_F(StoreTest, TheDefaultStoreLivesInTheWritablePath)
{
    auto* files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old path is put back at the end for the
    // tests that follow.
    std::string saved = files->getWritablePath();
    files->setWritablePath(dir + "/data/nested");
    // Drops any current instance, so the next store() call has to open one from the new writable
    // path without openAt().
    UserDefault::destroyInstance();
    store()->setIntegerForKey("Tuto", 4);
    EXPECT_EQ(store()->path(), dir + "/data/nested/grabbaroo.sqlite");
    EXPECT_TRUE(exists(dir + "/data/nested/grabbaroo.sqlite"));
    UserDefault::destroyInstance();
    // This call opens the default store a second time, so the 4 has to come from the file.
    EXPECT_EQ(store()->getIntegerForKey("Tuto"), 4);
    files->setWritablePath(saved);
}

} // namespace
