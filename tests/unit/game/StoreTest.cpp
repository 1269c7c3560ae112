// The record in the store: key names and value formats, the log lines, the load rules, a save read back by a
// new record, and tampered stores that must load into a sound state.
#include "GameStateFixture.h"
#include "TextFormat.h"

#include "engine/base/Log.h"

#include <cmath>
#include <limits>

using engine::UserDefault;

namespace {
// Checks the saved game from both sides: some tests set fields on the DataManager record, save,
// and inspect the keys in the UserDefault store; others write raw keys and look at the record a
// load builds from them. The record holds its own copy of the values, so a raw write shows up
// after a load, which fresh() brings about with a new record. Arrays in the record count from 0
// while key names count from 1, so rooms[0].slotToy[2] belongs to Room1ToyIndex3. Times are
// measured against the fixture's fixed kNow.
UserDefault::Type typeOf(const std::string& key)
{
    for (const UserDefault::Entry& e : UserDefault::getInstance()->entries())
        if (e.key == key) return e.type;
    ADD_FAILURE() << key << " was not written";
    // The failure is already recorded; Bool is merely a value to return, and it equals no type in
    // the key table below.
    return UserDefault::Type::Bool;
}
} // namespace

TEST_F(GameStateTest, SaveDataWritesEveryKeyWithItsType)
{
    // Creating the record also loads it, and that load writes the ToyInfo keys and CloudToyString,
    // which the table below expects too.
    DataManager* dm = DataManager::getInstance();
    dm->SaveData();
    dm->SaveGold();
    dm->SaveCube();
    dm->SaveBGM();
    dm->SaveSOUND();
    dm->SaveNOTI();
    dm->SaveReview();
    dm->SaveGameCenter();
    dm->SaveDaily();
    dm->SaveTuto(TutorialStep::FreeDraw);
    dm->SaveADTime();

    using T = UserDefault::Type;
    // Numbered keys are sampled mostly at the ends of their ranges: room 21, slot 10, box 5, toy
    // 300, machine 11, crane 10. EndTime and ADTime are text, while a machine's time is an
    // integer.
    struct { const char* key; T type; } keys[] = {
        {"Gold", T::Integer}, {"Cube", T::Integer}, {"DailyCheck", T::Integer}, {"DailyCheckReward", T::Integer},
        {"EndTime", T::String}, {"ADTime", T::String}, {"GCCollector", T::Integer}, {"GCComplete", T::Integer},
        {"GCCatcher", T::Integer}, {"GCShare", T::Integer}, {"BGM", T::Integer}, {"SOUND", T::Integer},
        {"NOTI", T::Integer}, {"REVIEW", T::Integer}, {"Tuto", T::Integer}, {"CraneType", T::Integer},
        {"Room1ToyIndex1", T::Integer}, {"Room3ToyPosX10", T::Float}, {"Room21ToyPosY10", T::Float},
        {"Room12ToyFlip7", T::Integer}, {"Room21State", T::Integer}, {"Room9Lock", T::Integer},
        {"Room21ToyInfo10", T::String}, {"Box1ToyIndex", T::Integer}, {"Box5ToyIndex", T::Integer},
        {"Toy1", T::Integer}, {"Toy300", T::Integer}, {"CloudToyString", T::String},
        {"Machine1State", T::Integer}, {"Machine11Time", T::Integer}, {"Machine11Unlock", T::Integer},
        {"Crane1Lv", T::Integer}, {"Crane10Lv", T::Integer},
    };
    for (const auto& k : keys) EXPECT_EQ(typeOf(k.key), k.type) << k.key;
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::FreeDraw);
    // No number beyond its range sneaks in: there is no slot 11, box 6, toy 301, machine 12 or crane 11.
    for (const char* key : {"Room1ToyIndex11", "Room22State", "Box6ToyIndex", "Toy301", "Machine12State", "Crane11Lv",
                            "Room1ToyIndex0", "Toy0"})
        EXPECT_FALSE(store()->hasKey(key)) << key;
}

TEST_F(GameStateTest, StoredTextFormats)
{
    DataManager* dm = DataManager::getInstance();
    dm->rooms[0].slotToy[2] = 7;
    dm->rooms[0].slotPos[2] = engine::Vec2(123.5f, -0.25f);
    dm->rooms[0].slotFlip[2] = 1;
    // Toy 7 sits at index 6 and toy 300 at index 299; the same indexes are used in the cloud
    // string checked below.
    dm->toyCount[6] = 1;
    dm->toyCount[299] = 1;
    dm->SaveData();
    EXPECT_EQ(store()->getStringForKey("EndTime"), "1700000000");

    // The load rebuilds the text copies from the separate keys just saved, so it must follow
    // SaveData.
    dm->LoadData();
    // Toy, x, y and flip, each followed by a comma, with six decimals for the position. An empty
    // slot is still written, with zeros.
    EXPECT_EQ(store()->getStringForKey("Room1ToyInfo3"), "7,123.500000,-0.250000,1,");
    EXPECT_EQ(store()->getStringForKey("Room1ToyInfo1"), "0,0.000000,0.000000,0,");
    EXPECT_EQ(store()->getStringForKey("Room21ToyInfo10"), "0,0.000000,0.000000,0,");
    std::string cloud = store()->getStringForKey("CloudToyString");
    // An assertion rather than an expectation, because the lines below index up to character 299.
    ASSERT_EQ(cloud.size(), 300u);
    EXPECT_EQ(cloud.substr(0, 8), "00000010");
    EXPECT_EQ(cloud[299], '1');
    EXPECT_EQ(std::count(cloud.begin(), cloud.end(), '1'), 2);

    dm->adTime = -42;
    dm->SaveADTime();
    EXPECT_EQ(store()->getStringForKey("ADTime"), "-42");
}

TEST_F(GameStateTest, FreshLoadWritesTheEmptyCloudCopy)
{
    engine::LogCapture log;
    DataManager::getInstance();
    EXPECT_EQ(store()->getStringForKey("CloudToyString"), std::string(300, '0'));
    EXPECT_TRUE(log.hasLine("CloudToyNum : 300"));
    // The whole 300-character line, not a prefix of it.
    EXPECT_TRUE(log.hasLine("CloudToyString : " + std::string(300, '0')));
    int infos = 0;
    for (const UserDefault::Entry& e : store()->entries())
        if (e.key.find("ToyInfo") != std::string::npos) {
            ++infos;
            EXPECT_EQ(e.value, "0,0.000000,0.000000,0,") << e.key;
        }
    // 21 rooms of 10 slots each.
    EXPECT_EQ(infos, 210);
}

TEST_F(GameStateTest, SaveAndLoadWriteTheirTimeCheckLines)
{
    DataManager* dm = DataManager::getInstance();
    // State 2 is a machine under repair and time is when the repair ends. Index 2 is machine 3,
    // whose line is the third one logged.
    dm->machines[2].state = 2;
    dm->machines[2].time = kNow + 5;
    engine::LogCapture log;
    dm->SaveData();
    // One line for each of the 11 machines and nothing else, so any other line logged by SaveData
    // would fail here.
    ASSERT_EQ(log.lines().size(), 11u);
    EXPECT_EQ(log.lines()[0], "Save_TimeCheck1 ; 0");
    EXPECT_EQ(log.lines()[2], "Save_TimeCheck3 ; 1700000005");
    EXPECT_EQ(log.lines()[10], "Save_TimeCheck11 ; 0");

    log.clear();
    dm->LoadData();
    EXPECT_TRUE(log.hasLine("Load_TimeCheck3 ; 1700000005"));
    EXPECT_EQ(dm->machines[2].state, 2) << "five seconds of repair left";
}

TEST_F(GameStateTest, SaveThenLoadByANewRecordGivesTheSameState)
{
    DataManager* dm = DataManager::getInstance();
    // Six different toys, the same number as the gcCollector set below, so the counter agrees with
    // the collection when it is loaded.
    for (int toy : {3, 41, 66, 150, 230, 237}) ASSERT_EQ(dm->AddToy(toy), 1);
    dm->rooms[0].slotFlip[1] = 1;
    dm->rooms[0].lock = 1;
    dm->rooms[4].state = 1;
    dm->BoxToRoom(4, 0, engine::Vec2());  // no such toy: refused
    dm->RoomToBox(150);
    // Both coordinates are exact in binary floating point, so the round trip cannot lose digits
    // and the states can be compared as text.
    dm->BoxToRoom(4, 150, engine::Vec2(301.25f, 402.5f));
    dm->machines[1].state = 3;
    dm->machines[1].unlocked = 1;
    dm->machines[2].state = 2;
    dm->machines[2].time = kNow + 600;
    dm->cranes[3].level = 4;
    // What a load gives a crane with a level; another value would make the two states differ.
    dm->cranes[3].trialPlays = -1;
    dm->craneType = 4;
    dm->gcCollector = 6;
    dm->gcComplete = 1;
    dm->gcCatcher = 9;
    dm->gcShare = 2;
    dm->bgmOff = 1;
    dm->notiOff = 1;
    dm->reviewDone = 1;
    dm->cube = 777;
    // Below the refill cap of 200. No time passes between the save and the load, so the refill
    // adds nothing and the balance must come back as 150.
    dm->gold = 150;
    dm->SaveCube();
    dm->SaveGold();
    dm->SaveGameCenter();
    dm->SaveBGM();
    dm->SaveSOUND();
    dm->SaveNOTI();
    dm->SaveReview();
    dm->SaveData();
    std::string before = persistedState(*dm);

    DataManager* again = fresh();
    EXPECT_EQ(persistedState(*again), before);
    EXPECT_EQ(again->gold, 150);
    EXPECT_EQ(again->cube, 777);
    EXPECT_EQ(brokenInvariants(*again), "");
}

TEST_F(GameStateTest, RoomStateFollowsWhatTheRoomHolds)
{
    // stored state, toys stored, loaded state (room 2; room 1 is always open)
    struct Case { int stored, toys, loaded; } cases[] = {
        {0, 0, 0}, {1, 0, 1}, {0, 3, 1}, {2, 3, 1}, {0, 10, 2}, {1, 10, 2},
        {2, 0, 1},  // emptied after being full: open again, so new toys can go there
    };
    for (const Case& c : cases) {
        // The store is carried from case to case, so unused slots are set to 0 to clear the
        // previous toys. With 3 toys the slots hold 101, 102, 103 and then zeros; the numbers
        // differ because a repeated toy would be dropped by the load.
        for (int s = 1; s <= 10; ++s)
            store()->setIntegerForKey(("Room2ToyIndex" + std::to_string(s)).c_str(), s <= c.toys ? 100 + s : 0);
        store()->setIntegerForKey("Room2State", c.stored);
        DataManager* dm = fresh();
        EXPECT_EQ(dm->rooms[1].state, c.loaded) << "stored " << c.stored << " with " << c.toys << " toys";
        EXPECT_EQ(dm->rooms[0].state, 1);
    }
}

TEST_F(GameStateTest, AnEmptiedFullRoomTakesNewToysAgainAfterALoad)
{
    DataManager* dm = DataManager::getInstance();
    dm->rooms[1].state = 1;
    // Toys 1 to 10 fill room 1 and 11 to 20 fill room 2, which had to be opened first. The
    // twentieth toy turns room 2 to state 2, full.
    for (int toy = 1; toy <= 20; ++toy) ASSERT_EQ(dm->AddToy(toy), 1);
    ASSERT_EQ(dm->rooms[1].state, 2);
    for (int toy = 11; toy <= 20; ++toy) dm->DeleteToy(toy);  // room 2 sold empty
    dm->SaveData();

    dm = fresh();
    EXPECT_EQ(dm->rooms[1].state, 1);
    ASSERT_EQ(dm->AddToy(30), 1);
    // Room 1 is still full, so the first free slot is the first one of room 2. The empty box
    // confirms that the toy did not end up there instead.
    EXPECT_EQ(dm->rooms[1].slotToy[0], 30);
    EXPECT_EQ(dm->BoxFullCheck(), 0);
}

TEST_F(GameStateTest, MachineRepairEndsWhenItsTimeHasCome)
{
    // A repair is over as soon as its time is no longer ahead of the clock: kNow + 5 stays in
    // repair, kNow itself is done.
    struct Case { int64_t time; int state; } cases[] = {
        {kNow + 5, 2},
        {kNow, 1},
        {kNow - 100, 1},
        // A time past 2038 keeps its low 32 bits in the key, reads back negative and the repair ends.
        {int64_t{1} << 31, 1},
    };
    for (const Case& c : cases) {
        DataManager* dm = DataManager::getInstance();
        // Set again in each round, because the load at the end of the previous one may have
        // finished the repair.
        dm->machines[4].state = 2;
        dm->machines[4].time = c.time;
        dm->SaveData();
        dm = fresh();
        EXPECT_EQ(dm->machines[4].state, c.state) << c.time;
    }
    // The last case left this key behind: 2^31 kept in 32 signed bits is -2147483648. The loaded
    // record holds the same number, since finishing a repair does not clear the time.
    EXPECT_EQ(store()->getIntegerForKey("Machine5Time"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(DataManager::getInstance()->machines[4].time, std::numeric_limits<int32_t>::min());
}

TEST_F(GameStateTest, CraneLevelsAndTheBorrowedCrane)
{
    DataManager* dm = DataManager::getInstance();
    dm->cranes[0].level = 0;  // never stored as such, but a load must own crane 1 anyway
    dm->cranes[2].level = 1;
    // A level above 0 means the crane is owned, so the load turns the 3 plays left into -1. Crane
    // 2 has level 0 and loads with 0 plays.
    dm->cranes[2].trialPlays = 3;  // lent for a video, level saved before the loan ended
    dm->SaveData();
    dm = fresh();
    EXPECT_EQ(dm->cranes[0].level, 1);
    EXPECT_EQ(dm->cranes[0].trialPlays, -1);
    EXPECT_EQ(dm->cranes[2].trialPlays, -1);
    EXPECT_EQ(dm->cranes[1].trialPlays, 0);
}

TEST_F(GameStateTest, OwnedToysCountForEveryMachineListingThem)
{
    store()->setIntegerForKey("Toy41", 1);   // machines 3, 4 and 5
    store()->setIntegerForKey("Toy66", 1);   // machine 4 only
    store()->setIntegerForKey("Toy300", 1);  // a placeholder in no list
    DataManager* dm = fresh();
    // Toy 41 adds one to machines 3, 4 and 5 and toy 66 adds one more to machine 4, which gives 1,
    // 2, 1. Toy 300 adds nothing.
    const int expected[] = {0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0};
    for (int m = 0; m < DataManager::kMachines; ++m) EXPECT_EQ(dm->machines[m].caughtCount, expected[m]) << m + 1;

    dm->LoadData();
    // The load must zero the counters before counting; adding to the old ones would give 4 here.
    EXPECT_EQ(dm->machines[3].caughtCount, 2) << "a second load counts afresh";
}

TEST_F(GameStateTest, LoadResetsScrollOffsetsButNotGoldOrCubes)
{
    DataManager* dm = DataManager::getInstance();
    dm->toyListScrollX[3] = -480.0f;
    // Neither balance is saved, so a LoadData that read them from the store would replace 17 and
    // 5. A live record can therefore be reloaded without losing unsaved balances.
    dm->gold = 17;
    dm->cube = 5;
    dm->LoadData();
    EXPECT_EQ(dm->toyListScrollX[3], 0.0f);
    EXPECT_EQ(dm->gold, 17);
    EXPECT_EQ(dm->cube, 5);
}

// Each case writes raw values as a tampered, corrupt or cloud-restored store might hold them.
struct Tamper {
    const char* name;
    // Runs on an empty store before any record exists, so the first load already sees these
    // values.
    std::function<void(UserDefault*)> write;
    std::function<void(const DataManager&)> check;
    // Whether the load must log at least one line starting with "LoadData: ". False means it has
    // to stay silent, as for corrections that are no sign of damage.
    bool warns;
};

TEST_F(GameStateTest, TheTutorialStepIsStoredAsItsNumberAndAnUnknownNumberReadsAsOver)
{
    DataManager* dm = DataManager::getInstance();
    UserDefault* store = UserDefault::getInstance();
    for (TutorialStep step : {TutorialStep::PressStart, TutorialStep::ToyToBox, TutorialStep::Done}) {
        dm->SaveTuto(step);
        EXPECT_EQ(store->getIntegerForKey("Tuto"), storedTutorialStep(step));
        EXPECT_EQ(dm->LoadTuto(), step);
    }
    // Saved stores hold these numbers, so steps must keep them when the enum changes; otherwise a
    // player would resume at another step.
    EXPECT_EQ(storedTutorialStep(TutorialStep::OpenShopAndDraw), 3);
    EXPECT_EQ(storedTutorialStep(TutorialStep::ChangeCrane), 17);

    // The lobby reads the step every frame: a bad value is reported once, not once a frame.
    struct Case {
        int stored;
        size_t warnings;
    };
    // The second 19 expects no line because that value was reported just before. A different bad
    // value, such as -1, is reported again, so what counts is the value and not a single warning
    // for the whole run.
    for (const Case& c : {Case{19, 1}, Case{19, 0}, Case{-1, 1}, Case{1 << 30, 1}}) {
        SCOPED_TRACE(c.stored);
        store->setIntegerForKey("Tuto", c.stored);
        // Opened anew for each case, so the count covers this one read.
        engine::LogCapture log;
        EXPECT_EQ(dm->LoadTuto(), TutorialStep::Done);
        EXPECT_EQ(log.count(TextFormat("LoadTuto: Tuto is %d, no tutorial step; read as over", c.stored)),
                  c.warnings);
        EXPECT_EQ(store->getIntegerForKey("Tuto"), c.stored) << "reading never rewrites the store";
    }
}

TEST_F(GameStateTest, TamperedStoresLoadIntoASoundState)
{
    // Each case starts from an empty store, so keys it doesn't write are absent. The slot value
    // 2^40 has 32 zero low bits: a read cut to 32 bits would see an empty slot and say nothing,
    // while the expected warning demands that the full number is checked.
    const Tamper cases[] = {
        {"crane type too big", [](UserDefault* s) { s->setIntegerForKey("CraneType", 11); },
         [](const DataManager& d) { EXPECT_EQ(d.craneType, 1); }, true},
        {"crane type negative", [](UserDefault* s) { s->setIntegerForKey("CraneType", -3); },
         [](const DataManager& d) { EXPECT_EQ(d.craneType, 1); }, true},
        // Values of another kind than the game writes are said as they stand and stored as integers.
        {"crane type as text", [](UserDefault* s) { s->setStringForKey("CraneType", "7"); },
         [](const DataManager& d) {
             EXPECT_EQ(d.craneType, 7);
             EXPECT_EQ(store()->storedAsForKey("CraneType"), UserDefault::StoredAs::Integer);
         }, true},
        {"slot toy beyond 300", [](UserDefault* s) {
             s->setIntegerForKey("Room1ToyIndex1", 301);
             s->setFloatForKey("Room1ToyPosX1", 50.0f);
         },
         [](const DataManager& d) {
             EXPECT_EQ(d.rooms[0].slotToy[0], 0);
             // Dropping the toy also drops the position stored with it, or an empty slot would
             // keep the 50.
             EXPECT_EQ(d.rooms[0].slotPos[0], engine::Vec2());
         }, true},
        {"slot toy negative", [](UserDefault* s) { s->setIntegerForKey("Room4ToyIndex3", -8); },
         [](const DataManager& d) { EXPECT_EQ(d.rooms[3].slotToy[2], 0); }, true},
        {"slot toy far beyond 32 bits", [](UserDefault* s) { s->setInteger64ForKey("Room4ToyIndex3", int64_t{1} << 40); },
         [](const DataManager& d) { EXPECT_EQ(d.rooms[3].slotToy[2], 0); }, true},
        {"slot toy as text", [](UserDefault* s) { s->setStringForKey("Room1ToyIndex2", "toy"); },
         [](const DataManager& d) { EXPECT_EQ(d.rooms[0].slotToy[1], 0); }, true},
        {"one toy in two rooms", [](UserDefault* s) {
             s->setIntegerForKey("Room1ToyIndex1", 12);
             s->setIntegerForKey("Room2ToyIndex5", 12);
             s->setIntegerForKey("Toy12", 1);
         },
         [](const DataManager& d) {
             // The earlier room keeps the toy and the later slot is emptied. Room 2 then holds
             // nothing and has no stored state, so it loads as 0.
             EXPECT_EQ(d.rooms[0].slotToy[0], 12);
             EXPECT_EQ(d.rooms[1].slotToy[4], 0);
             EXPECT_EQ(d.rooms[1].state, 0);
         }, true},
        {"one toy in a room and the box", [](UserDefault* s) {
             s->setIntegerForKey("Room1ToyIndex1", 12);
             s->setIntegerForKey("Box2ToyIndex", 12);
         },
         [](const DataManager& d) {
             // A room wins over the box. No Toy12 key was written, so the toy standing in the room
             // is what makes it owned.
             EXPECT_EQ(d.box[1].toy, 0);
             EXPECT_EQ(d.toyCount[11], 1);
         }, true},
        {"one toy twice in the box", [](UserDefault* s) {
             // One of the two slots is emptied, which leaves a count of 1.
             s->setIntegerForKey("Box1ToyIndex", 5);
             s->setIntegerForKey("Box5ToyIndex", 5);
         },
         [](const DataManager& d) { EXPECT_EQ(d.BoxFullCheck(), 1); }, true},
        {"box toy out of range", [](UserDefault* s) { s->setIntegerForKey("Box3ToyIndex", 9999); },
         [](const DataManager& d) { EXPECT_EQ(d.box[2].toy, 0); }, true},
        {"position not a number", [](UserDefault* s) {
             s->setIntegerForKey("Room1ToyIndex1", 3);
             s->setFloatForKey("Room1ToyPosX1", std::numeric_limits<float>::quiet_NaN());
             s->setFloatForKey("Room1ToyPosY1", std::numeric_limits<float>::infinity());
         },
         [](const DataManager& d) {
             // A bad position costs the toy its place but not its existence: it stays in the slot
             // at the zero position.
             EXPECT_EQ(d.rooms[0].slotToy[0], 3);
             EXPECT_EQ(d.rooms[0].slotPos[0], engine::Vec2());
         }, true},
        {"flip and lock not flags", [](UserDefault* s) {
             s->setIntegerForKey("Room1ToyFlip1", 3);
             s->setIntegerForKey("Room1Lock", -1);
         },
         [](const DataManager& d) {
             EXPECT_EQ(d.rooms[0].slotFlip[0], 0);
             EXPECT_EQ(d.rooms[0].lock, 0);
         }, true},
        {"room state out of range", [](UserDefault* s) { s->setIntegerForKey("Room5State", 9); },
         [](const DataManager& d) { EXPECT_EQ(d.rooms[4].state, 0); }, true},
        {"room 1 locked", [](UserDefault* s) { s->setIntegerForKey("Room1State", 0); },
         [](const DataManager& d) { EXPECT_EQ(d.rooms[0].state, 1); }, false},
        {"machine state out of range", [](UserDefault* s) { s->setIntegerForKey("Machine3State", 7); },
         [](const DataManager& d) { EXPECT_EQ(d.machines[2].state, 0); }, true},
        {"free machine locked", [](UserDefault* s) {
             // Machine 11 is always unlocked, so the load sets the flag itself and logs nothing.
             s->setIntegerForKey("Machine11State", 1);
             s->setIntegerForKey("Machine11Unlock", 0);
         },
         [](const DataManager& d) { EXPECT_EQ(d.machines[10].unlocked, 1); }, false},
        {"machine unlock not a flag", [](UserDefault* s) { s->setIntegerForKey("Machine2Unlock", 5); },
         [](const DataManager& d) { EXPECT_EQ(d.machines[1].unlocked, 0); }, true},
        {"crane level negative", [](UserDefault* s) {
             s->setIntegerForKey("Crane1Lv", -4);
             s->setIntegerForKey("Crane2Lv", -1);
         },
         [](const DataManager& d) {
             // Crane 1 can't fall below level 1, since the player must own a crane; the others
             // fall back to 0, not owned.
             EXPECT_EQ(d.cranes[0].level, 1);
             EXPECT_EQ(d.cranes[1].level, 0);
         }, true},
        {"toy count negative", [](UserDefault* s) { s->setIntegerForKey("Toy5", -2); },
         [](const DataManager& d) { EXPECT_EQ(d.toyCount[4], 0); }, true},
        // The next catch of this toy would have overflowed the count.
        {"toy count at the end of 32 bits", [](UserDefault* s) { s->setIntegerForKey("Toy300", 2147483647); },
         [](const DataManager& d) {
             // The absurd count becomes 1 and not 0, so the player still owns the toy.
             EXPECT_EQ(d.toyCount[299], 1);
             EXPECT_EQ(store()->getIntegerForKey("Toy300"), 1) << "repaired in the store too";
         }, true},
        {"balances negative", [](UserDefault* s) {
             s->setIntegerForKey("Cube", -5);
             s->setIntegerForKey("Gold", -7);
         },
         [](const DataManager& d) {
             EXPECT_EQ(d.cube, 0);
             EXPECT_EQ(store()->getIntegerForKey("Cube"), 0);
             // Not compared with 0, because the refill may add gold during the same load.
             EXPECT_GE(d.gold, 0);
         }, true},
        {"balances and counters too large to add to", [](UserDefault* s) {
             s->setIntegerForKey("Cube", 2147483647);
             s->setIntegerForKey("GCCatcher", 2147483647);
             s->setIntegerForKey("GCShare", -3);
         },
         [](const DataManager& d) {
             // The cap is 999999999, not the largest int, which leaves room for more than a
             // thousand million before an addition overflows.
             EXPECT_EQ(d.cube, DataManager::kCountMax);
             EXPECT_EQ(d.gcCatcher, DataManager::kCountMax);
             EXPECT_EQ(d.gcShare, 0);
         }, true},
        {"toy standing but not owned", [](UserDefault* s) { s->setIntegerForKey("Box1ToyIndex", 9); },
         [](const DataManager& d) {
             EXPECT_EQ(d.toyCount[8], 1);
             // Ownership has to be settled before the machines are counted, or a toy known just
             // from its box slot would be missed here.
             EXPECT_EQ(d.machines[0].caughtCount, 1);
         }, true},
        {"times that are no numbers", [](UserDefault* s) {
             s->setStringForKey("EndTime", "yesterday");
             s->setStringForKey("ADTime", "99999999999999999999999");
         },
         [](const DataManager& d) {
             // An unreadable end time reads as now, so no refill is earned for it. The other text
             // has 23 digits, too many for 64 bits, and reads as 0, a moment long past, hence the
             // negative remainder.
             EXPECT_EQ(d.endTime, kNow);
             EXPECT_EQ(d.adTime, 0);
             EXPECT_LT(d.adBoostRemaining, 0);
         }, false},
        {"times at the ends of 64 bits", [](UserDefault* s) {
             s->setStringForKey("EndTime", "-9223372036854775808");
             s->setStringForKey("ADTime", "9223372036854775807");
             s->setIntegerForKey("Gold", 3);
         },
         [](const DataManager& d) {
             // Now minus the smallest 64-bit number does not fit in 64 bits, so the elapsed time
             // must be bounded before it is used. The refill then takes the 3 gold up to its cap
             // of 200, and the boost stops at the largest int instead of wrapping.
             EXPECT_EQ(d.gold, 200);
             EXPECT_EQ(d.adBoostRemaining, std::numeric_limits<int>::max());
         }, false},
    };
    int n = 0;
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.name);
        // The old record goes before the store is replaced, so getInstance below has to build a
        // new one and load the tampered values.
        DataManager::releaseInstance();
        emptyStore("tampered" + std::to_string(++n));
        c.write(store());
        // Must be open before getInstance, because the warnings are logged while the record loads.
        engine::LogCapture log;
        DataManager* dm = DataManager::getInstance();
        c.check(*dm);
        EXPECT_EQ(brokenInvariants(*dm), "");
        // rfind with position 0 can match just at the start of the line, so this tests for a
        // prefix.
        bool warned = std::any_of(log.lines().begin(), log.lines().end(),
                                  [](const std::string& l) { return l.rfind("LoadData: ", 0) == 0; });
        EXPECT_EQ(warned, c.warns);
        // What was loaded saves and loads again unchanged.
        std::string loaded = persistedState(*dm);
        dm->SaveData();
        // Repairs must settle in one load: if the second one still changed something, the state
        // would drift with each start of the game.
        EXPECT_EQ(persistedState(*fresh()), loaded);
    }
}
