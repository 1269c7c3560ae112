// The toy info popup and selling: what the popup shows, its stars, closing it, and the sale's rules
// (the lock, copies left, the last copy in the room and in the box).
#include "RoomSceneTestFixture.h"

using namespace engine;

namespace {
// The panel's children of one kind, in the order they were added.
template <class T>
std::vector<T*> childrenOf(Node* parent)
{
    // The cast also matches derived classes, so asking for a base type returns its subclasses too.
    std::vector<T*> out;
    for (Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    return out;
}

// The star sprites of the panel: z 2 sprites that are not the menu.
std::vector<Sprite*> stars(Sprite* panel)
{
    // A label that also counts as a sprite would come through childrenOf, so it is filtered out
    // here. Otherwise a text at z 2 would be counted as a star.
    std::vector<Sprite*> out;
    for (Sprite* s : childrenOf<Sprite>(panel))
        if (s->getLocalZOrder() == 2 && !dynamic_cast<Label*>(s)) out.push_back(s);
    return out;
}

// Neither the index nor the type is checked: the caller must know that the menu has that many
// children and that the child is a MenuItem.
MenuItem* itemAt(Menu* menu, int index) { return static_cast<MenuItem*>(menu->getChildren().at(index)); }
} // namespace

TEST_F(RoomSceneTest, TheInfoShowsTheToysNameValueAndGradeStars)
{
    struct Case {
        int toy;
        const char* name;
        const char* value;
        int grade;
    };
    // Zeke (170 cubes) has grade 5, Micky (30) grade 1.
    const Case cases[] = {{91, "Zeke", "170 Cubes", 5}, {1, "Micky", "30 Cubes", 1}, {36, "Werewolf", "46 Cubes", 3}};
    ASSERT_NE(openRooms(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No toy is placed or owned in this test, so the popup has to fill itself from the toy
        // number alone.
        room->doToyTouch(c.toy);
        ASSERT_EQ(room->popupMode, 1);
        ASSERT_NE(room->info.panel(), nullptr);
        ASSERT_NE(room->info.dimmer(), nullptr);
        EXPECT_EQ(room->info.panel()->getParent(), room) << "the panel sits on the scene, above every layer";
        EXPECT_EQ(room->info.panel()->getScale(), 0.0f) << "it grows in";

        const float cx = room->info.panel()->getContentSize().width / 2;
        const float cy = room->info.panel()->getContentSize().height / 2;
        std::vector<std::string> texts;
        for (Label* l : childrenOf<Label>(room->info.panel())) texts.push_back(l->getString());
        // Comparing the whole list also pins the order, name before value, and fails if the panel
        // gains another label.
        EXPECT_EQ(texts, (std::vector<std::string>{c.name, c.value}));

        std::vector<Sprite*> row = stars(room->info.panel());
        ASSERT_EQ(static_cast<int>(row.size()), c.grade);
        // Grade 3 starts at cx - 11 * 2, giving cx - 22, cx and cx + 22; a single star sits on cx.
        for (int i = 0; i < c.grade; ++i) {
            // Centred on cx, 22 apart: grade 5 at cx - 44 .. cx + 44.
            EXPECT_FLOAT_EQ(row[i]->getPositionX(), cx - 11.0f * (c.grade - 1) + 22.0f * i);
            EXPECT_FLOAT_EQ(row[i]->getPositionY(), cy + 64);
        }
        frames(70);
        EXPECT_FLOAT_EQ(room->info.panel()->getScale(), 1.0f);

        Sprite* panel = room->info.panel();
        // The panel removes itself from the scene when its shrink ends, which could destroy it.
        // The extra reference keeps the pointer valid for the getParent() check below and is
        // released after it.
        panel->retain();
        room->doClose();
        EXPECT_EQ(room->popupMode, 0);
        EXPECT_EQ(room->popupLayer->getChildrenCount(), 0u) << "the dimmer goes at once";
        frames(20);
        EXPECT_EQ(panel->getParent(), nullptr) << "the panel shrinks away and removes itself";
        panel->release();
        EXPECT_EQ(RoomScene::running(), room) << "closing the popup does not leave the room";
    }
}

TEST_F(RoomSceneTest, DonePressedTwiceWhileThePanelShrinksDoesNotLeaveTheRoom)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    room->doToyTouch(3);
    frames(70);
    Menu* menu = room->infoMenu;
    ASSERT_NE(menu, nullptr);
    MenuItem* done = itemAt(menu, 1);
    // Taken once the panel is full size and before the first tap. The button shrinks with its
    // panel, so the second tap must reuse this point rather than ask the button again.
    const Vec2 at = done->getParent()->convertToWorldSpace(done->getPosition());
    tap(at);
    EXPECT_EQ(room->popupMode, 0);
    frames(2);
    tap(at);
    frames(2);
    EXPECT_EQ(RoomScene::running(), room);
}

TEST_F(RoomSceneTest, SellingOneOfThreeCopiesPaysOnceAndLeavesTheToyStanding)
{
    place(1, 0, 4, Vec2(300, 400));
    // toyCount is indexed by toy number less one, so toy 4 is at [3], while its stored key is
    // "Toy4". Three are owned but only one stands in the room, so one sale leaves enough to keep
    // it standing.
    dm->toyCount[3] = 3;
    dm->cube = 10;
    ASSERT_NE(openRooms(), nullptr);
    room->doToyTouch(4);
    room->doSell(4);

    EXPECT_EQ(dm->cube, 110);  // Lucy is worth 100
    EXPECT_EQ(dm->toyCount[3], 2);
    EXPECT_EQ(dm->rooms[0].slotToy[0], 4);
    EXPECT_EQ(room->roomToySprites[0]->getOpacity(), 255);
    EXPECT_EQ(room->spaceCount, 1);
    EXPECT_EQ(room->popupMode, 0) << "a sale closes the popup";
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 110);
    EXPECT_EQ(store()->getIntegerForKey("Toy4"), 2);
}

TEST_F(RoomSceneTest, SellingTheLastCopyEmptiesItsPlaceInTheRoomOrTheBox)
{
    // Toy 3 is never sold: it keeps the space count at 1 and shows that a sale clears only the
    // sold toy's place.
    place(1, 0, 3, Vec2(300, 400));
    place(1, 1, 5, Vec2(200, 400));
    putInBox(2, 9);
    dm->cube = 0;
    ASSERT_NE(openRooms(), nullptr);

    room->doToyTouch(5);
    room->doSell(5);
    EXPECT_EQ(dm->cube, 34);
    EXPECT_EQ(dm->toyCount[4], 0);
    EXPECT_EQ(dm->rooms[0].slotToy[1], 0);
    // The place keeps its sprite after the sale; an empty one is marked by opacity 0 and tag 0.
    EXPECT_EQ(room->roomToySprites[1]->getOpacity(), 0);
    EXPECT_EQ(room->roomToySprites[1]->getTag(), 0);
    EXPECT_EQ(room->spaceCount, 1);
    EXPECT_EQ(room->spaceLabel->getString(), "SPACE : 1/10");
    // Stored keys count from 1 where the arrays count from 0: rooms[0].slotToy[1] is
    // "Room1ToyIndex2", and box[2] below is "Box3ToyIndex".
    EXPECT_EQ(store()->getIntegerForKey("Room1ToyIndex2"), 0);

    room->doToyTouch(9);
    room->doSell(9);
    EXPECT_EQ(dm->cube, 34 + 104);
    EXPECT_EQ(dm->box[2].toy, 0);
    EXPECT_EQ(room->boxToySprites[2]->getOpacity(), 0);
    EXPECT_EQ(room->boxToySprites[2]->getTag(), 0);
    EXPECT_EQ(room->spaceCount, 1) << "a box toy takes no room space";
    EXPECT_EQ(store()->getIntegerForKey("Box3ToyIndex"), 0);

    // The emptied places take no touches.
    tap(room->roomToySprites[1]->convertToWorldSpace(Vec2(5, 5)));
    // The last sale left popupMode at 0, so a tap that still reached the sold toy would show up
    // here as 1.
    EXPECT_EQ(room->popupMode, 0);
}

TEST_F(RoomSceneTest, ALockedRoomRefusesTheSaleAfterClosingThePopup)
{
    // The shown room's lock counts, also for a toy in the box.
    putInBox(0, 9);
    dm->rooms[0].lock = 1;
    dm->cube = 5;
    ASSERT_NE(openRooms(), nullptr);
    room->doToyTouch(9);
    room->doSell(9);
    // A locked room closes the popup even though nothing is sold, unlike a sale with no copy
    // owned, which leaves it open.
    EXPECT_EQ(room->popupMode, 0);
    EXPECT_TRUE(hasMessage("ROOM LOCK"));
    EXPECT_EQ(dm->cube, 5);
    EXPECT_EQ(dm->toyCount[8], 1);
    EXPECT_EQ(dm->box[0].toy, 9);
}

TEST_F(RoomSceneTest, TheSellButtonDoesNothingWhenNoCopyIsOwned)
{
    ASSERT_NE(openRooms(), nullptr);
    dm->cube = 5;
    room->doToyTouch(12);
    room->doSell(12);
    EXPECT_EQ(room->popupMode, 1) << "the popup stays open";
    EXPECT_EQ(dm->cube, 5);
    // The count starts at 0, so a sale that skipped the ownership check would take it to -1 as
    // well as pay out.
    EXPECT_EQ(dm->toyCount[11], 0);
}

TEST_F(RoomSceneTest, TheBackKeyClosesThePopupBeforeItLeaves)
{
    ASSERT_NE(openRooms(), nullptr);
    room->doToyTouch(1);
    backKey();
    frames(1);
    EXPECT_EQ(room->popupMode, 0);
    EXPECT_EQ(RoomScene::running(), room);
    // With popupMode back at 0, the same key now leaves the room, and running() turns null.
    backKey();
    frames(1);
    EXPECT_EQ(RoomScene::running(), nullptr);
}
