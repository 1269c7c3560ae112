// Values the game writes as integers found stored as something else (a tool, an old build or a tampered file
// put them there): each is logged as what it is, read as something sound and stored back as an integer, and the
// collection rules hold after the load and the next save.
#include "GameStateFixture.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

namespace {

// Rows written behind the game's back, into the store file while no connection of the game has it open.
void writeRaw(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

} // namespace

TEST_F(GameStateTest, GoldOfAnotherKindIsLoggedAsWhatItIsAndRepaired)
{
    struct Case {
        const char* value;  // SQL
        const char* line;   // the log line
        int gold;
    };
    const Case cases[] = {
        {"x'00000064'", "LoadData: Gold is a blob of 4 bytes, not an integer; read as 0", 0},
        {"NULL", "LoadData: Gold is NULL, not an integer; read as 0", 0},
        {"'lots'", "LoadData: Gold is the text \"lots\", not an integer; read as 0", 0},
        {"'150'", "LoadData: Gold is the text \"150\", not an integer; read as 150", 150},
        {"1e308", "LoadData: Gold is the real number 1e+308, not an integer; read as 999999999",
         DataManager::kCountMax},
        {"-3.5", "LoadData: Gold is the real number -3.5, not an integer; read as 0", 0},
        {"5000000000", "LoadData: Gold is 5000000000, read as 999999999", DataManager::kCountMax},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DataManager::releaseInstance();
        emptyStore("kinds" + std::to_string(++n));
        const std::string path = engine::UserDefault::getInstance()->path();
        engine::UserDefault::getInstance()->setIntegerForKey("Gold", 1);
        engine::UserDefault::destroyInstance();
        writeRaw(path, std::string("UPDATE kv SET value = ") + c.value + " WHERE key = 'Gold'");
        ASSERT_TRUE(engine::UserDefault::openAt(path));

        engine::LogCapture log;
        DataManager* dm = DataManager::getInstance();
        // The refill may add to a balance below its cap; what the load read is what the log says.
        EXPECT_GE(dm->gold, c.gold);
        EXPECT_EQ(log.count(c.line), 1u) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(engine::UserDefault::getInstance()->storedAsForKey("Gold"),
                  engine::UserDefault::StoredAs::Integer);
        // Repaired in the store: the next start says nothing more about it.
        log.clear();
        fresh();
        EXPECT_FALSE(log.contains("LoadData: Gold")) << log.lines().front();
    }
}

TEST_F(GameStateTest, ASlotOfAnotherKindAndATextCollectorLeaveASoundCollection)
{
    DataManager::releaseInstance();
    emptyStore("slot-blob");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string path = store->path();
    store->setIntegerForKey("Toy3", 1);
    store->setIntegerForKey("Room1ToyIndex1", 3);
    store->setIntegerForKey("Toy8", 1);
    store->setIntegerForKey("Box2ToyIndex", 8);
    store->setIntegerForKey("GCCollector", 2);
    engine::UserDefault::destroyInstance();
    writeRaw(path, "UPDATE kv SET value = x'03' WHERE key = 'Room1ToyIndex1';"
                   "UPDATE kv SET value = 'two' WHERE key = 'GCCollector';");
    ASSERT_TRUE(engine::UserDefault::openAt(path));

    engine::LogCapture log;
    DataManager* dm = DataManager::getInstance();
    EXPECT_TRUE(log.contains("LoadData: Room1ToyIndex1 is a blob of 1 bytes, not an integer; read as 0"));
    EXPECT_TRUE(log.contains("LoadData: GCCollector is the text \"two\", not an integer; read as 0"));
    // Toy 3 is still owned, so it goes back into the collection; the counter counts both toys.
    EXPECT_EQ(dm->toyCount[2], 1);
    EXPECT_EQ(brokenInvariants(*dm), "");
    EXPECT_EQ(dm->gcCollector, 2);
    dm->SaveData();
    dm->SaveGameCenter();
    DataManager* again = fresh();
    EXPECT_EQ(brokenInvariants(*again), "");
    EXPECT_EQ(again->gcCollector, 2);
    bool stands = false;
    for (const stRoomInfo& room : again->rooms)
        for (int toy : room.slotToy) stands = stands || toy == 3;
    for (const stBoxInfo& slot : again->box) stands = stands || slot.toy == 3;
    EXPECT_TRUE(stands);
}
