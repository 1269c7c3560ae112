// The cloud question on the desktop host: save copies the store into cloud/, load brings that copy back whole
// and only then tells the game; a copy that is not a store of ours is refused and the game is not told.
#include "HostFixture.h"

#include <sqlite3.h>

#include <sys/stat.h>

namespace {
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
} // namespace

TEST_F(HostTest, CloudSaveThenLoadRestoresTheStoreAndThenTellsTheGame)
{
    makeHost();
    const std::string copy = host->cloudCopyPath();

    // Cancel leaves everything as it was.
    GameSharing::CloudSave();
    ASSERT_NE(host->topOverlay(), nullptr);
    EXPECT_EQ(host->topOverlay()->captions(), (std::vector<std::string>{"Save", "Cancel"})) << "nothing to load yet";
    tapButton("Cancel");
    frames(1);
    EXPECT_TRUE(host->overlays().empty());
    EXPECT_FALSE(exists(copy));

    store()->setIntegerForKey("Gold", 50);
    store()->setStringForKey("Room1ToyInfo1", "12,100.000000,200.000000,0,");
    GameSharing::CloudSave();
    tapButton("Save");
    frames(1);
    ASSERT_TRUE(exists(copy));
    EXPECT_FALSE(exists(copy + "-wal")) << "the copy is one file";
    EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 0);

    store()->setIntegerForKey("Gold", 999);
    store()->setIntegerForKey("Cube", 5);
    store()->deleteValueForKey("Room1ToyInfo1");

    GameSharing::CloudLoad();
    ASSERT_NE(host->topOverlay(), nullptr);
    EXPECT_EQ(host->topOverlay()->captions(), (std::vector<std::string>{"Save", "Load", "Cancel"}));
    tapButton("Load");
    // Told within the same pass of the main loop, before the game's next frame can save its old state.
    host->frame();
    EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 1);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 50);
    EXPECT_FALSE(store()->hasKey("Cube"));
    EXPECT_EQ(store()->getStringForKey("Room1ToyInfo1"), "12,100.000000,200.000000,0,");

    // The store keeps working after the restore, and the copy is still there for the next load.
    store()->setIntegerForKey("Gold", 51);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 51);
    EXPECT_TRUE(exists(copy));
}

TEST_F(HostTest, AnUnreadableCloudCopyChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary);
             out << std::string(4096, 'x');
         }},
        {"a database without our table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             sqlite3_exec(db, "CREATE TABLE other (a); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeHost();
        CloudKeyManager::getInstance()->loadEnded = 0;
        std::filesystem::create_directories(dir + "/cloud");
        std::filesystem::remove(host->cloudCopyPath());
        c.write(host->cloudCopyPath());
        store()->setIntegerForKey("Gold", 77);

        engine::LogCapture log;
        GameSharing::CloudLoad();
        tapButton("Load");
        frames(3);
        EXPECT_EQ(store()->getIntegerForKey("Gold"), 77);
        EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 0);
        EXPECT_TRUE(log.contains("cannot restore"));
        ASSERT_NE(host->topOverlay(), nullptr);
        EXPECT_EQ(host->topOverlay()->texts(), std::vector<std::string>{"Cloud load failed"});
    }
}

TEST_F(HostTest, TheStoreIsNotCopiedInTheMiddleOfASave)
{
    const std::string copy = dir + "/cloud/mid-save.sqlite";
    {
        engine::UserDefault::Batch batch;
        store()->setIntegerForKey("Gold", 1);
        EXPECT_FALSE(store()->backupTo(copy));
        EXPECT_FALSE(store()->restoreFrom(copy));
    }
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(store()->backupTo(copy));
    // A copy from before is replaced whole.
    store()->setIntegerForKey("Gold", 2);
    EXPECT_TRUE(store()->backupTo(copy));
    store()->setIntegerForKey("Gold", 3);
    EXPECT_TRUE(store()->restoreFrom(copy));
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 2);
}

// A player can point the cloud folder at a folder their sync client shares: the copy goes there, not under the
// data folder, and a load reads it back from there.
TEST_F(HostTest, TheCloudFolderIsASetting)
{
    host::HostConfig c = config();
    c.cloudDir = dir + "/synced/grabbaroo";
    makeHost(c);
    EXPECT_EQ(host->cloudCopyPath().rfind(c.cloudDir + "/", 0), 0u) << host->cloudCopyPath();

    store()->setIntegerForKey("Gold", 77);
    GameSharing::CloudSave();
    tapButton("Save");
    frames(1);
    EXPECT_TRUE(exists(host->cloudCopyPath())) << "the folder is made when missing";
    EXPECT_FALSE(std::filesystem::exists(dir + "/cloud"));

    store()->setIntegerForKey("Gold", 1);
    GameSharing::CloudLoad();
    tapButton("Load");
    host->frame();
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 77);
}

// The game's rules have the last word on a copy that is a well-formed store: refused, it is the same notice and
// the game is not told.
TEST_F(HostTest, ACopyTheGamesCheckRefusesIsACloudLoadThatFailed)
{
    host::HostConfig c = config();
    std::vector<std::string> keysSeen;
    c.cloudCheck = [&](const std::vector<engine::UserDefault::Entry>& rows) {
        for (const auto& e : rows) keysSeen.push_back(e.key);
        return std::string("Gold is -5, outside 0..999999999");
    };
    makeHost(c);
    CloudKeyManager::getInstance()->loadEnded = 0;
    store()->setIntegerForKey("Gold", -5);
    ASSERT_TRUE(store()->backupTo(host->cloudCopyPath()));
    store()->setIntegerForKey("Gold", 77);

    engine::LogCapture log;
    GameSharing::CloudLoad();
    tapButton("Load");
    frames(3);
    EXPECT_EQ(keysSeen, std::vector<std::string>{"Gold"});
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 77);
    EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 0);
    EXPECT_TRUE(log.contains("Gold is -5, outside 0..999999999"));
    ASSERT_NE(host->topOverlay(), nullptr);
    EXPECT_EQ(host->topOverlay()->texts(), std::vector<std::string>{"Cloud load failed"});
}
