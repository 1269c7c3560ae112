// The collection rules of a saved game: a sound collection passes, and each broken rule is named with its keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "desktop/StoreCheck.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/Sandbox.h"

using namespace desktop;

namespace {
// Toy 3 in room 1 slot 1, toy 9 in box slot 2: two toys caught, both still owned.
CollectionSnapshot sound()
{
    CollectionSnapshot s;
    s.rooms[0][0] = 3;
    // Counts are indexed by toy number minus one, so toyCount[2] is the count of toy 3, while room
    // and box slots hold the toy number itself.
    s.toyCount[2] = 1;
    s.box[1] = 9;
    s.toyCount[8] = 1;
    s.gcCollector = 2;
    s.gold = 10;
    return s;
}

// Each line gets a line break, so comparing the result with one expected line also proves that
// nothing else was reported.
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}
} // namespace

TEST(StoreCheck, ASoundCollectionPasses)
{
    EXPECT_TRUE(checkCollection(sound()).empty()) << joined(checkCollection(sound()));
    EXPECT_TRUE(checkCollection(CollectionSnapshot{}).empty()) << "a fresh game";
}

TEST(StoreCheck, EachBrokenRuleIsNamed)
{
    struct Case {
        const char* what;
        std::function<void(CollectionSnapshot&)> breakIt;
        std::string expected;
    };
    // Array positions start at 0 and the reported keys at 1: rooms[4][9] is named Room5ToyIndex10
    // and toyCount[299] is Toy300.
    const std::vector<Case> cases = {
        {"toy in two places", [](CollectionSnapshot& s) { s.rooms[4][9] = 3; },
         "toy 3 stands in two places: Room1ToyIndex1 and Room5ToyIndex10"},
        {"room and box", [](CollectionSnapshot& s) { s.box[4] = 3; },
         "toy 3 stands in two places: Room1ToyIndex1 and Box5ToyIndex"},
        {"no such toy", [](CollectionSnapshot& s) { s.rooms[2][1] = 301; }, "Room3ToyIndex2 holds 301, which is no toy"},
        {"negative toy", [](CollectionSnapshot& s) { s.box[0] = -4; }, "Box1ToyIndex holds -4, which is no toy"},
        {"placed, not counted", [](CollectionSnapshot& s) { s.toyCount[2] = 0; },
         "toy 3 stands in Room1ToyIndex1 but Toy3 is 0, not 1"},
        {"placed, counted twice", [](CollectionSnapshot& s) { s.toyCount[8] = 2; },
         "toy 9 stands in Box2ToyIndex but Toy9 is 2, not 1"},
        {"counted, standing nowhere", [](CollectionSnapshot& s) { s.toyCount[299] = 2147483647; },
         "Toy300 is 2147483647 but toy 300 stands nowhere"},
        {"collector below owned", [](CollectionSnapshot& s) { s.gcCollector = 1; }, "GCCollector is 1 but 2 toys are owned"},
        {"negative gold", [](CollectionSnapshot& s) { s.gold = -5; }, "Gold is -5, below 0"},
        {"negative cubes", [](CollectionSnapshot& s) { s.cube = -1; }, "Cube is -1, below 0"},
    };
    for (const Case& c : cases) {
        CollectionSnapshot s = sound();
        c.breakIt(s);
        std::vector<std::string> v = checkCollection(s);
        ASSERT_FALSE(v.empty()) << c.what;
        // Only the first message is compared, so a change that also breaks another rule still
        // passes, provided the intended one comes first.
        EXPECT_EQ(v[0], c.expected) << c.what;
    }
}

TEST(StoreCheck, EveryViolationIsReportedNotJustTheFirst)
{
    CollectionSnapshot s = sound();
    s.box[0] = 3;
    s.gold = -1;
    s.toyCount[40] = 1;
    // Raised to 3 to match toys 3, 9 and 41, which keeps the collector rule quiet. Exactly three
    // violations remain: toy 3 in two places, Gold below 0, and toy 41 counted but standing
    // nowhere.
    s.gcCollector = 3;
    EXPECT_EQ(checkCollection(s).size(), 3u) << joined(checkCollection(s));
}

TEST(StoreCheck, ACollectorAboveOwnedIsASaleUnlessTheRunSoldNothing)
{
    CollectionSnapshot s = sound();
    // Three collected against two owned reads as one toy sold, which the default rules accept.
    // collectorExact is for runs that sell nothing, where a surplus is an error.
    s.gcCollector = 3;
    EXPECT_TRUE(checkCollection(s).empty());
    StoreCheckRules exact;
    exact.collectorExact = true;
    EXPECT_EQ(joined(checkCollection(s, exact)), "GCCollector is 3 but 2 toys are owned\n");
}

TEST(StoreCheck, AFullRoomMustBeMarkedFullWhenPlayAlonePlacedTheToys)
{
    CollectionSnapshot s = sound();
    for (int slot = 0; slot < CollectionSnapshot::kSlots; ++slot) {
        s.rooms[1][slot] = 100 + slot;
        // Slots 0 to 9 take toys 100 to 109, and toy 100 is counted at index 99. All ten need a
        // count of 1, or the rule for toys placed but not counted would fire as well.
        s.toyCount[99 + slot] = 1;
    }
    // The 2 toys of sound() plus these 10, the lowest value the collector rule accepts.
    s.gcCollector = 12;
    s.roomState[1] = 1;
    EXPECT_TRUE(checkCollection(s).empty()) << "room edits leave the mark to the next load";
    StoreCheckRules play;
    play.fullRoomsMarked = true;
    EXPECT_EQ(joined(checkCollection(s, play)), "Room2 holds 10 toys but Room2State is 1, not 2 (full)\n");
    s.roomState[1] = 2;
    EXPECT_TRUE(checkCollection(s, play).empty());
}

TEST(StoreCheck, AStoreFileIsReadAsTheGameReadsItAndADamagedOneFails)
{
    testsupport::Sandbox sandbox("grabbaroo-check");
    ASSERT_TRUE(sandbox.ok());
    const std::string& dir = sandbox.path();
    std::string path = dir + "/grabbaroo.sqlite";
    EXPECT_EQ(joined(checkStoreFile(path)), "no store at " + path + "\n");

    ASSERT_TRUE(engine::UserDefault::openAt(path));
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("Room2ToyIndex4", 17);
    store->setIntegerForKey("Box3ToyIndex", 17);
    store->setIntegerForKey("Toy17", 1);
    store->setIntegerForKey("GCCollector", 1);
    // Releasing the singleton first makes the check below read what reached the file, not a live
    // instance.
    engine::UserDefault::destroyInstance();
    // Two slots hold toy 17 but it is one owned toy, so Toy17 and GCCollector at 1 are consistent
    // and only the double place is reported.
    EXPECT_EQ(joined(checkStoreFile(path)), "toy 17 stands in two places: Room2ToyIndex4 and Box3ToyIndex\n");

    // SQLite keeps these two files beside a database in write-ahead mode; left behind, they would
    // belong to the database that is about to be overwritten. Removing a file that is not there is
    // no error.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a database, only text that is long enough to look like a header of some kind........", f);
    std::fclose(f);
    std::vector<std::string> v = checkStoreFile(path);
    // A store that does not open yields this one line and no collection rules, since there are no
    // rows to judge. ASSERT also guards the v[0] below.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("the store does not open cleanly"), std::string::npos) << v[0];
}

// The rows of a cloud copy, before they may replace the store: the load's ranges and the collection rules.
TEST(StoreCheck, ACloudCopyIsRefusedForAnyValueTheLoadWouldRepairOrAnyBrokenRule)
{
    using Type = engine::UserDefault::Type;
    using Rows = std::vector<engine::UserDefault::Entry>;
    // The same collection as sound(), written as stored rows: toy 3 in room 1, toy 9 in box slot
    // 2, both counted, collector 2. Values travel as text beside their type, so type and value can
    // each be wrong on their own.
    const Rows good = {{"Box2ToyIndex", Type::Integer, "9"},  {"GCCollector", Type::Integer, "2"},
                       {"Gold", Type::Integer, "10"},         {"Room1ToyIndex1", Type::Integer, "3"},
                       {"Room1ToyPosX1", Type::Float, "300"}, {"Toy3", Type::Integer, "1"},
                       {"Toy9", Type::Integer, "1"},          {"EndTime", Type::String, "1700000000"}};
    EXPECT_EQ(checkCloudCopy(good), "");
    EXPECT_EQ(checkCloudCopy({}), "") << "an empty copy is a fresh game";

    struct Case {
        const char* name;
        std::function<void(Rows&)> change;
        const char* why;
    };
    // Replaces the row when the key exists and appends it otherwise, so a changed copy never holds
    // one key twice.
    auto set = [](Rows& rows, const std::string& key, Type type, const std::string& value) {
        for (auto& e : rows)
            if (e.key == key) {
                e.type = type;
                e.value = value;
                return;
            }
        rows.push_back({key, type, value});
    };
    // Range errors have their own wording: -5 gold is reported as outside 0..999999999, not with
    // the "below 0" of checkCollection, and slot value 301 as outside 0..300. With toy 3 in three
    // places the message names the first two and counts the third.
    const Case cases[] = {
        {"negative gold", [&](Rows& r) { set(r, "Gold", Type::Integer, "-5"); }, "Gold is -5, outside 0..999999999"},
        {"negative cubes", [&](Rows& r) { set(r, "Cube", Type::Integer, "-1"); }, "Cube is -1"},
        {"a collector counter beyond the load's range",
         [&](Rows& r) { set(r, "GCCollector", Type::Integer, "2147483647"); },
         "GCCollector is 2147483647"},
        {"one toy in three places", [&](Rows& r) {
             set(r, "Room2ToyIndex1", Type::Integer, "3");
             set(r, "Box1ToyIndex", Type::Integer, "3");
         }, "toy 3 stands in two places: Room1ToyIndex1 and Room2ToyIndex1 (and 1 more)"},
        {"a count of a toy standing nowhere", [&](Rows& r) { set(r, "Toy40", Type::Integer, "1"); },
         "Toy40 is 1 but toy 40 stands nowhere"},
        {"a slot holding no toy", [&](Rows& r) { set(r, "Room1ToyIndex2", Type::Integer, "301"); },
         "Room1ToyIndex2 is 301, outside 0..300"},
        {"a count stored as text", [&](Rows& r) { set(r, "Toy3", Type::String, "1"); }, "Toy3 is not an integer"},
        {"a position that is no number", [&](Rows& r) { set(r, "Room1ToyPosX1", Type::Float, "nan"); },
         "Room1ToyPosX1 is no position"},
        {"a tutorial step that is none", [&](Rows& r) { set(r, "Tuto", Type::Integer, "99"); }, "Tuto is 99"},
        {"a machine state that is none", [&](Rows& r) { set(r, "Machine4State", Type::Integer, "9"); },
         "Machine4State is 9, outside 0..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = good;
        c.change(rows);
        const std::string why = checkCloudCopy(rows);
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
}
