// The game-state record: a fresh install, DataInit, the shop and carousel orders, the lent-crane pick and the
// shared records behind the sorted lists.
#include "GameStateFixture.h"

#include <algorithm>
#include <vector>

namespace {
// Turns a list of record pointers into room numbers, so a sort order can be compared with a plain
// literal and a failure prints both sequences. Each pointer is dereferenced, so the list must hold
// no null.
std::vector<int> numbers(const std::array<stRoomInfo*, DataManager::kRooms>& list)
{
    std::vector<int> out;
    for (const stRoomInfo* room : list) out.push_back(room->number);
    return out;
}

// Overload for the machine list; the element type and length of the array pick between the two.
std::vector<int> numbers(const std::array<stMachineInfo*, DataManager::kMachines>& list)
{
    std::vector<int> out;
    for (const stMachineInfo* machine : list) out.push_back(machine->number);
    return out;
}
} // namespace

TEST_F(GameStateTest, FreshInstallStartsWithOnlyTheFreeMachineRoomOneAndCraneOne)
{
    DataManager* dm = DataManager::getInstance();

    EXPECT_EQ(dm->lobbyState, 3);
    EXPECT_EQ(dm->gold, 200) << "the first offline refill fills the coins";
    EXPECT_EQ(dm->cube, 0);
    EXPECT_EQ(dm->craneType, 1);
    for (int m = 0; m < 10; ++m) EXPECT_EQ(dm->machines[m].state, 0) << "machine " << m + 1;
    // Records sit one place below their number, so index 10 is machine 11, the one machine that
    // starts open.
    EXPECT_EQ(dm->machines[10].state, 1);
    EXPECT_EQ(dm->machines[10].unlocked, 1);
    EXPECT_EQ(dm->rooms[0].state, 1);
    for (int r = 1; r < DataManager::kRooms; ++r) EXPECT_EQ(dm->rooms[r].state, 0) << "room " << r + 1;
    EXPECT_EQ(dm->cranes[0].level, 1);
    EXPECT_EQ(dm->cranes[0].trialPlays, -1);
    for (int c = 1; c < DataManager::kCranes; ++c) EXPECT_EQ(dm->cranes[c].level, 0);
    EXPECT_EQ(dm->BoxFullCheck(), 0);
    EXPECT_TRUE(std::all_of(dm->toyCount.begin(), dm->toyCount.end(), [](int n) { return n == 0; }));
    EXPECT_EQ(dm->coinRefillSeconds, 10);
    EXPECT_EQ(dm->coinsPerRefill, 1);
    EXPECT_EQ(dm->shopTab, 1);
    EXPECT_EQ(dm->roomPage, 1);
    EXPECT_EQ(brokenInvariants(*dm), "");
}

TEST_F(GameStateTest, RecordsCopyTheCatalogueInTheDeviceLanguage)
{
    // The language is pinned before the record is fetched, because the names are copied into the
    // record and not looked up when read.
    GameData::setLanguage(LANG_KOREAN);
    DataManager* dm = DataManager::getInstance();
    EXPECT_EQ(dm->cranes[5].name, "아이스크레인 ");
    EXPECT_EQ(dm->cranes[5].power, 90);
    EXPECT_EQ(dm->toyInfo[0].name, "미키");
    EXPECT_EQ(dm->toyInfo[3].kind, 2);
    EXPECT_EQ(dm->rooms[1].name, "일반 진열대");
    EXPECT_EQ(dm->rooms[2].price, 500);
    // The key is price plus number, here 500 + 3, so rooms of equal price fall in number order.
    EXPECT_EQ(dm->rooms[2].sortKey, 503);

    const stMachineInfo& second = dm->machines[1];
    EXPECT_EQ(second.unlockPrice, 10000);
    EXPECT_EQ(second.colorA, engine::Color3B(110, 42, 98));
    EXPECT_EQ(second.colorB, engine::Color3B(37, 37, 37));
    EXPECT_EQ(second.startToyCount, 20);
    EXPECT_EQ(second.restockLevel, 8);
    EXPECT_EQ(second.missionCount, 12);

    // Grades at the edges of the cube-value bands.
    struct { int toy, grade; } grades[] = {{1, 1}, {4, 3}, {91, 5}, {235, 1}, {64, 4}, {300, 1}};
    // Toy 4 is worth 100 cubes, the last value of grade 3, and toy 91 is worth 170, in the top
    // band. Toys 1 and 300 are worth 30, the last value of grade 1.
    for (auto g : grades) EXPECT_EQ(dm->toyInfo[g.toy - 1].grade, g.grade) << "toy " << g.toy;

    EXPECT_EQ(dm->machineToys[0].size(), 29u);
    EXPECT_EQ(dm->machineToys[4].size(), 63u);
    EXPECT_EQ(dm->machineToys[10].front(), 230);
}

TEST_F(GameStateTest, BoxSlotsFollowTheVisibleWidth)
{
    DataManager::setVisibleSizeQuery([] { return engine::Size(800.0f, 1136.0f); });
    DataManager* dm = DataManager::getInstance();
    EXPECT_EQ(dm->visibleSize, engine::Size(800.0f, 1136.0f));
    for (int s = 0; s < DataManager::kBoxSlots; ++s) {
        // The slots are laid out around the middle of the screen, 90 apart. At width 800 the
        // middle is 400, so slot 0 is at 220 and slot 2 exactly at 400.
        EXPECT_FLOAT_EQ(dm->box[s].pos.x, 400.0f - 180.0f + 90.0f * s);
        EXPECT_FLOAT_EQ(dm->box[s].pos.y, 68.0f);
    }
}

TEST_F(GameStateTest, DataInitTwiceGivesTheSameState)
{
    DataManager* dm = DataManager::getInstance();
    dm->AddToy(5);
    dm->AddToy(41);
    dm->cube = 1234;
    dm->SaveCube();
    dm->SaveData();
    dm->DataInit();
    // The snapshot is taken after the first DataInit, so the test compares two results of DataInit
    // and not the state before it with the state after.
    std::string once = persistedState(*dm);
    dm->DataInit();
    EXPECT_EQ(persistedState(*dm), once);
    EXPECT_EQ(dm->gold, 200);
    EXPECT_EQ(dm->lobbyState, 3);
}

TEST_F(GameStateTest, ShopOrderPutsFreeRoomsFirstAndTheDearestLast)
{
    DataManager* dm = DataManager::getInstance();
    // Rooms 1, 2, 9 and 10 cost nothing, so their keys are just their numbers and stay below the
    // 503 of room 3. Room 19 costs 999999999 and closes the list.
    std::vector<int> expected = {1, 2, 9, 10, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 19};
    EXPECT_EQ(numbers(dm->roomsSorted), expected);
}

TEST_F(GameStateTest, CarouselOrderAndItsGrowingKeys)
{
    DataManager* dm = DataManager::getInstance();
    // Each sort adds to the keys already there, so MachineSetting must first put them back to the
    // machine numbers; the exact keys below depend on it.
    dm->MachineSetting();
    const int states[] = {1, 0, 2, 3, 1, 0, 1, 2, 0, 1, 1};
    for (int m = 0; m < DataManager::kMachines; ++m) dm->machines[m].state = states[m];

    std::vector<int> expected = {4, 1, 5, 7, 10, 11, 3, 8, 2, 6, 9};
    dm->SortMachineInfo();
    EXPECT_EQ(numbers(dm->machinesSorted), expected);
    // A locked machine (state 0) gains 1000 per sort: 2, then 1002, then 2002. A machine in state
    // 2 gains 100, so machine 3 reaches 203 after two sorts, and state 3 sets the key to 0. The
    // order holds because the groups only move further apart.
    EXPECT_EQ(dm->machines[1].sortKey, 1002);
    dm->SortMachineInfo();
    EXPECT_EQ(numbers(dm->machinesSorted), expected);
    EXPECT_EQ(dm->machines[1].sortKey, 2002);
    EXPECT_EQ(dm->machines[2].sortKey, 203);
    EXPECT_EQ(dm->machines[3].sortKey, 0);

    // The new machine becomes open and stays first among the open ones until the next DataInit.
    dm->machines[3].state = 1;
    dm->SortMachineInfo();
    EXPECT_EQ(dm->machinesSorted[0]->number, 4);
}

TEST_F(GameStateTest, SortRoomInfoListsOpenRoomsByNumber)
{
    DataManager* dm = DataManager::getInstance();
    dm->rooms[8].state = 1;
    dm->rooms[3].state = 2;
    dm->SortRoomInfo();
    // Room 1 is open from the start, and states 1 and 2 both bring a room into the list, which
    // makes three. The size is asserted first because the next lines index the list.
    ASSERT_EQ(dm->openRooms.size(), 3u);
    EXPECT_EQ(dm->openRooms[0]->number, 1);
    EXPECT_EQ(dm->openRooms[1]->number, 4);
    EXPECT_EQ(dm->openRooms[2]->number, 9);
}

TEST_F(GameStateTest, SortedListsShareTheRecordsAndSurviveDataInit)
{
    DataManager* dm = DataManager::getInstance();
    dm->SortRoomInfo();
    dm->SortMachineInfo();
    // These pointers are kept across the DataInit below; the test then checks that they still lead
    // to the same records.
    stRoomInfo* open = dm->openRooms[0];
    stMachineInfo* first = dm->machinesSorted[0];
    open->lock = 1;
    EXPECT_EQ(dm->rooms[0].lock, 1);
    dm->roomsSorted[4]->price = 7;  // room 3 in the shop order
    EXPECT_EQ(dm->rooms[2].price, 7);
    first->state = 2;
    EXPECT_EQ(dm->machines[first->number - 1].state, 2);

    dm->DataInit();
    // The same objects, rebuilt in place: a list taken before never points at a freed record.
    EXPECT_EQ(open, &dm->rooms[0]);
    // The lock set above is gone, so DataInit did reset the record that the old pointer refers to.
    EXPECT_EQ(open->lock, 0);
    for (stRoomInfo* room : dm->roomsSorted) EXPECT_EQ(room, &dm->rooms[room->number - 1]);
    for (stMachineInfo* machine : dm->machinesSorted) EXPECT_EQ(machine, &dm->machines[machine->number - 1]);
    for (stRoomInfo* room : dm->openRooms) EXPECT_EQ(room, &dm->rooms[room->number - 1]);
}

TEST_F(GameStateTest, ADCranePicksOnlyCranesNotOwned)
{
    DataManager* dm = DataManager::getInstance();
    for (stCraneInfo& crane : dm->cranes) crane.level = 1;
    EXPECT_EQ(dm->ADCrane(), 0) << "every crane owned";

    dm->cranes[6].level = 0;
    // The result is an index into cranes, not a crane number. With one candidate left, every draw
    // must return it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(dm->ADCrane(), 6);

    dm->cranes[2].level = 0;
    dm->cranes[9].level = 0;
    std::set<int> picked;
    // Many draws let each of the three candidates turn up. Comparing whole sets also fails if an
    // owned crane is ever picked.
    for (int i = 0; i < 200; ++i) picked.insert(dm->ADCrane());
    EXPECT_EQ(picked, (std::set<int>{2, 6, 9}));
}
