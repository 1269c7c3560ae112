// Where caught toys go and how they move: every AddToy path, room and box moves, selling, and the counts.
#include "GameStateFixture.h"

#include "engine/base/Log.h"

// Drives DataManager through catching, moving and selling toys, and checks its fields, its log
// lines and the stored keys. AddToy returns 1 when the toy was placed, 2 when it already stands
// somewhere and 0 when it is refused; StoreCatch answers 1 and 2 in the same sense and raises the
// counters too. RoomToBox and BoxToRoom move a toy, while DeleteToy lowers its count. Toy numbers
// start at 1 and arrays at 0, so toy 41 is counted in toyCount[40].
TEST_F(GameStateTest, NewToysFillRoomOneThenTheBoxThenNothing)
{
    DataManager* dm = DataManager::getInstance();
    const float w = dm->visibleSize.width, h = dm->visibleSize.height;
    for (int toy = 1; toy <= 10; ++toy) {
        engine::LogCapture log;
        ASSERT_EQ(dm->AddToy(toy), 1);
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"RoomIndex : 0", "RoomToyIndex : " + std::to_string(toy - 1),
                                                         "new Toy true"}));
        EXPECT_EQ(dm->rooms[0].slotToy[toy - 1], toy);
        engine::Vec2 pos = dm->rooms[0].slotPos[toy - 1];
        EXPECT_GE(pos.x, w / 2 - 280);
        EXPECT_LE(pos.x, w / 2 + 280);
        EXPECT_GE(pos.y, h / 2 - 376);
        EXPECT_LE(pos.y, h / 2 + 380);
        EXPECT_EQ(dm->toyCount[toy - 1], 1);
        EXPECT_EQ(dm->rooms[0].state, toy == 10 ? 2 : 1);
    }
    for (int toy = 11; toy <= 15; ++toy) {
        engine::LogCapture log;
        ASSERT_EQ(dm->AddToy(toy), 1);
        EXPECT_TRUE(log.hasLine("RoomToyIndex : 0"));
        EXPECT_TRUE(log.hasLine("BoxToy true"));
        EXPECT_EQ(dm->box[toy - 11].toy, toy);
    }
    engine::LogCapture log;
    EXPECT_EQ(dm->AddToy(16), 0);
    EXPECT_TRUE(log.hasLine("not Empty_False"));
    // The box has five slots, and toy 15 took the last one at index 4. A refused toy must not be
    // counted, or it would be owned with no place to stand.
    EXPECT_EQ(dm->toyCount[15], 0);
    EXPECT_EQ(brokenInvariants(*dm), "");
}

TEST_F(GameStateTest, AToyThatStandsSomewhereChangesNothing)
{
    DataManager* dm = DataManager::getInstance();
    struct Case { const char* where; const char* line; } cases[] = {{"room", "OldToy_ROOM_true"}, {"box", "OldToy_BOX_true"}};
    for (const Case& c : cases) {
        // Clears the placement of the previous case; otherwise toy 41 would still stand in a room
        // when the box case runs.
        dm->DataInit();
        if (std::string(c.where) == "room") {
            dm->rooms[5].slotToy[7] = 41;  // even in a locked room
        } else {
            dm->box[3].toy = 41;
        }
        dm->toyCount[40] = 1;
        std::string before = persistedState(*dm);
        engine::LogCapture log;
        EXPECT_EQ(dm->AddToy(41), 2) << c.where;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(persistedState(*dm), before);
    }
}

TEST_F(GameStateTest, NextOpenRoomTakesTheToyWhenRoomOneIsFull)
{
    DataManager* dm = DataManager::getInstance();
    // State 1 opens the second room. Without this line toy 50 would go to the box, as toy 11 does
    // in the first test.
    dm->rooms[1].state = 1;
    for (int toy = 1; toy <= 10; ++toy) dm->AddToy(toy);
    engine::LogCapture log;
    ASSERT_EQ(dm->AddToy(50), 1);
    EXPECT_TRUE(log.hasLine("RoomIndex : 1"));
    EXPECT_EQ(dm->rooms[1].slotToy[0], 50);
    engine::Vec2 pos = dm->rooms[1].slotPos[0];
    EXPECT_GE(pos.x, 320.0f - 290);
    EXPECT_LE(pos.x, 320.0f + 290);
    EXPECT_GE(pos.y, 568.0f - 294);
    EXPECT_LE(pos.y, 568.0f + 325);
}

TEST_F(GameStateTest, AFullRoomOneWithAFreeSlotIsStillUsed)
{
    DataManager* dm = DataManager::getInstance();
    for (int toy = 1; toy <= 10; ++toy) dm->AddToy(toy);
    dm->rooms[0].slotFlip[3] = 1;
    ASSERT_EQ(dm->RoomToBox(4), 1);
    ASSERT_EQ(dm->rooms[0].state, 2) << "taking a toy out does not change the state";
    dm->DeleteToy(4);
    // State 2 reads as full, yet the toy goes into the gap at index 3 and not into the box: for
    // room one the free slot decides, not the state.
    ASSERT_EQ(dm->AddToy(77), 1);
    EXPECT_EQ(dm->rooms[0].slotToy[3], 77);
    EXPECT_EQ(dm->rooms[0].slotFlip[3], 1) << "the slot keeps its mirroring";
    EXPECT_EQ(dm->rooms[0].state, 2);
}

TEST_F(GameStateTest, NewToysRaiseCaughtCountsOfEveryMachineListingThem)
{
    DataManager* dm = DataManager::getInstance();
    ASSERT_EQ(dm->AddToy(41), 1);
    ASSERT_EQ(dm->AddToy(66), 1);
    // Two toys raise four counts, because a toy can be listed by more than one machine: machines 3
    // and 5 go to 1, and machine 4 goes to 2.
    const int expected[] = {0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0};
    for (int m = 0; m < DataManager::kMachines; ++m) EXPECT_EQ(dm->machines[m].caughtCount, expected[m]) << m + 1;

    // The box path counts the same way.
    for (int toy = 1; toy <= 8; ++toy) dm->AddToy(toy);
    // Toys 41 and 66 hold two of the ten slots and toys 1 to 8 the rest, so this one has to go to
    // the box.
    ASSERT_EQ(dm->AddToy(112), 1);  // machines 6 and 7
    EXPECT_EQ(dm->box[0].toy, 112);
    EXPECT_EQ(dm->machines[5].caughtCount, 1);
    EXPECT_EQ(dm->machines[6].caughtCount, 1);
}

TEST_F(GameStateTest, TheLastToyNumberIsCountedInItsOwnEntry)
{
    DataManager* dm = DataManager::getInstance();
    ASSERT_EQ(dm->AddToy(300), 1);
    EXPECT_EQ(dm->toyCount[299], 1);
    // 0 and 301 lie just outside the toy numbers; counted like the others, they would index -1 and
    // 300, beyond the last toy's entry at 299.
    EXPECT_EQ(dm->AddToy(0), 0);
    EXPECT_EQ(dm->AddToy(301), 0);
    dm->DeleteToy(300);
    EXPECT_EQ(dm->toyCount[299], 0);
    // RoomFullCheck returns the number of occupied slots, not a yes or no; BoxFullCheck does the
    // same for the box.
    EXPECT_EQ(dm->RoomFullCheck(0), 0);
}

TEST_F(GameStateTest, RoomToBoxAndBack)
{
    DataManager* dm = DataManager::getInstance();
    for (int toy = 1; toy <= 9; ++toy) dm->AddToy(toy);

    ASSERT_EQ(dm->RoomToBox(3), 1);
    EXPECT_EQ(dm->rooms[0].slotToy[2], 0);
    EXPECT_EQ(dm->rooms[0].slotPos[2], engine::Vec2());
    EXPECT_EQ(dm->box[0].toy, 3);
    EXPECT_EQ(dm->RoomToBox(3), 1) << "already in the box";
    EXPECT_EQ(dm->BoxFullCheck(), 1);

    engine::LogCapture log;
    ASSERT_EQ(dm->BoxToRoom(0, 3, engine::Vec2(100.0f, 200.0f)), 1);
    EXPECT_TRUE(log.hasLine("BoxToRoom_true"));
    // Indices 2 and 9 are both empty here, as only nine toys were added; the lower one is taken.
    EXPECT_EQ(dm->rooms[0].slotToy[2], 3) << "the first empty slot";
    EXPECT_EQ(dm->rooms[0].slotPos[2], engine::Vec2(100.0f, 200.0f));
    EXPECT_EQ(dm->BoxFullCheck(), 0);
    EXPECT_EQ(dm->toyCount[2], 1);
    EXPECT_EQ(brokenInvariants(*dm), "");
}

TEST_F(GameStateTest, BoxToRoomFillsTheTenthSlotButLeavesTheState)
{
    DataManager* dm = DataManager::getInstance();
    for (int toy = 1; toy <= 10; ++toy) dm->AddToy(toy);
    dm->RoomToBox(10);
    // Set to 1 by hand, so that BoxToRoom raising it to 2 on the tenth toy would be noticed.
    dm->rooms[0].state = 1;
    ASSERT_EQ(dm->RoomFullCheck(0), 9);
    ASSERT_EQ(dm->BoxToRoom(0, 10, engine::Vec2(1.0f, 2.0f)), 1);
    EXPECT_EQ(dm->RoomFullCheck(0), 10);
    EXPECT_EQ(dm->rooms[0].state, 1) << "until the next load";

    dm->AddToy(20);  // into the box
    engine::LogCapture log;
    EXPECT_EQ(dm->BoxToRoom(0, 20, engine::Vec2()), 0);
    EXPECT_TRUE(log.hasLine("BoxToRoom_False"));
    EXPECT_EQ(dm->box[0].toy, 20);
}

TEST_F(GameStateTest, RoomToBoxWithAFullBoxLeavesTheRoomAlone)
{
    DataManager* dm = DataManager::getInstance();
    for (int toy = 1; toy <= 15; ++toy) dm->AddToy(toy);
    ASSERT_EQ(dm->BoxFullCheck(), 5);
    std::string before = persistedState(*dm);
    // A free box slot has to be found before the room slot is cleared, or the toy would stand
    // nowhere while still counted.
    EXPECT_EQ(dm->RoomToBox(4), 0);
    EXPECT_EQ(persistedState(*dm), before);
}

TEST_F(GameStateTest, SellingTheLastCopyEmptiesItsPlace)
{
    DataManager* dm = DataManager::getInstance();
    dm->AddToy(6);
    dm->rooms[0].slotFlip[0] = 1;
    dm->DeleteToy(6);
    EXPECT_EQ(dm->toyCount[5], 0);
    EXPECT_EQ(dm->rooms[0].slotToy[0], 0);
    EXPECT_EQ(dm->rooms[0].slotPos[0], engine::Vec2());
    EXPECT_EQ(dm->rooms[0].slotFlip[0], 1);

    // With two copies one stays where it stands; a toy in the box leaves the box.
    for (int toy = 1; toy <= 10; ++toy) dm->AddToy(toy + 20);
    // Toys 21 to 30 have refilled room one, so toy 40 lands in the box. AddToy leaves the count of
    // a toy already placed alone, so the second copy is set by hand.
    dm->AddToy(40);
    dm->toyCount[39] = 2;
    dm->DeleteToy(40);
    EXPECT_EQ(dm->box[0].toy, 40);
    dm->DeleteToy(40);
    EXPECT_EQ(dm->box[0].toy, 0);
}

TEST_F(GameStateTest, ACatchStoresTheToyAndItsCountersTogether)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    DataManager* d = DataManager::getInstance();
    const int collector = d->gcCollector, catcher = d->gcCatcher;
    EXPECT_EQ(d->StoreCatch(17), 1);
    // Read back by key from the store and not from the DataManager fields, so a counter raised
    // only in its field would fail here.
    EXPECT_EQ(store->getIntegerForKey("GCCollector"), collector + 1);
    EXPECT_EQ(store->getIntegerForKey("GCCatcher"), catcher + 1);
    EXPECT_EQ(store->getIntegerForKey("Toy17"), 1);
    EXPECT_EQ(store->getIntegerForKey("Room1ToyIndex1"), 17);
    // Owned already: counted as a catch, not as a new toy, and stored nowhere else.
    EXPECT_EQ(d->StoreCatch(17), 2);
    EXPECT_EQ(store->getIntegerForKey("GCCollector"), collector + 1);
    EXPECT_EQ(store->getIntegerForKey("GCCatcher"), catcher + 2);
    EXPECT_EQ(store->getIntegerForKey("Room1ToyIndex2"), 0);
}
