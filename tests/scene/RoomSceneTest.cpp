// The collection room driven by touch: what it shows, room switching, dragging room and box toys with their
// verdicts and messages, mirroring, the lock control, leaving and coming back, the coin tick and the
// room tutorial.
#include "RoomSceneTestFixture.h"

#include "MainScene.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {
const Vec2 kMiddle(320, 500);
} // namespace

TEST_F(RoomSceneTest, ShowsTheRoomsToysAndTheBoxFromTheRecord)
{
    place(1, 0, 5, Vec2(200, 300));
    place(1, 3, 7, Vec2(400, 600), 1);
    putInBox(2, 9);
    ASSERT_NE(openRooms(), nullptr);

    EXPECT_EQ(room->roomNumber, 1);
    EXPECT_EQ(room->spaceCount, 2);
    EXPECT_EQ(room->spaceLabel->getString(), "SPACE : 2/10");
    EXPECT_EQ(room->dropMinX, w() / 2 - 280);
    EXPECT_EQ(room->dropMaxX, w() / 2 + 280);
    EXPECT_EQ(room->dropMinY, h() / 2 - 376);
    EXPECT_EQ(room->dropMaxY, h() / 2 + 380);

    Sprite* toy = room->roomToySprites[3];
    EXPECT_EQ(toy->getTag(), 7);
    EXPECT_EQ(toy->getOpacity(), 255);
    EXPECT_TRUE(toy->isFlippedX());
    EXPECT_EQ(toy->getPosition(), Vec2(400, 600));
    EXPECT_EQ(toy->getAnchorPoint(), Vec2(0.5f, 0));
    // Lower toys stand in front.
    EXPECT_GT(room->roomToySprites[0]->getLocalZOrder(), toy->getLocalZOrder());
    for (int s : {1, 2, 4, 9}) {
        EXPECT_EQ(room->roomToySprites[s]->getOpacity(), 0) << s;
        EXPECT_EQ(room->roomToySprites[s]->getTag(), 0) << s;
    }

    Sprite* boxToy = room->boxToySprites[2];
    EXPECT_EQ(boxToy->getTag(), 9);
    EXPECT_EQ(boxToy->getPosition(), Vec2(w() / 2 - 180 + 180, 68));
    EXPECT_EQ(boxToy->getColor(), RoomScene::kResting) << "a box toy on its own slot is grey";
    EXPECT_EQ(room->boxToySprites[0]->getOpacity(), 0);

    // The currencies are kept current but never shown here.
    EXPECT_EQ(room->goldLabel->getOpacity(), 0);
    EXPECT_EQ(room->cubeLabel->getOpacity(), 0);
    dm->cube = 77;
    frames(1);
    EXPECT_EQ(room->cubeLabel->getString(), "77");
}

TEST_F(RoomSceneTest, ArrowsWrapAroundTheOpenRooms)
{
    ASSERT_NE(openRooms(), nullptr);
    // A single open room: both arrows show it again.
    room->doRight();
    EXPECT_EQ(dm->roomPage, 1);
    EXPECT_EQ(room->roomNumber, 1);
    room->doLeft();
    EXPECT_EQ(dm->roomPage, 1);
    EXPECT_EQ(room->roomNumber, 1);
}

TEST_F(RoomSceneTest, ArrowsWalkTheOpenRoomsInNumberOrderAndRedrawTheRoom)
{
    openRoom(4);
    openRoom(12);
    place(1, 0, 3, Vec2(300, 400));
    place(4, 2, 20, Vec2(350, 450));
    dm->rooms[3].lock = 1;
    ASSERT_NE(openRooms(), nullptr);

    struct Step {
        bool right;
        int page, number;
    };
    const Step steps[] = {{false, 3, 12}, {false, 2, 4}, {true, 3, 12}, {true, 1, 1}, {true, 2, 4}};
    for (const Step& step : steps) {
        step.right ? room->doRight() : room->doLeft();
        EXPECT_EQ(dm->roomPage, step.page);
        EXPECT_EQ(room->roomNumber, step.number);
    }
    // Room 4, locked, with one toy in slot 2.
    EXPECT_EQ(room->roomToySprites[2]->getTag(), 20);
    EXPECT_EQ(room->roomToySprites[0]->getOpacity(), 0);
    EXPECT_EQ(room->spaceCount, 1);
    EXPECT_EQ(room->dropMinY, h() / 2 - 294);
    EXPECT_EQ(room->lockKnob->getPositionX(), w() / 2 + 238);
}

TEST_F(RoomSceneTest, ARoomToyDraggedInsideTheRoomKeepsItsLiftedPlace)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    Sprite* toy = room->roomToySprites[0];

    const Vec2 from = grip(toy);
    down(from);
    EXPECT_EQ(toy->getPosition(), Vec2(300, 440)) << "lifted by 40 when picked up";
    EXPECT_EQ(toy->getOpacity(), 180);
    moveTo(from + Vec2(0, 60));
    frames(1);
    up(from + Vec2(0, 60));
    frames(1);

    EXPECT_EQ(toy->getOpacity(), 255);
    EXPECT_EQ(toy->getPosition(), Vec2(300, 500));
    EXPECT_EQ(dm->rooms[0].slotPos[0], Vec2(300, 500)) << "the tick stores where the toy was dropped";
    EXPECT_EQ(room->popupMode, 0) << "a drag is not a tap";
}

TEST_F(RoomSceneTest, DraggingRightMirrorsAndDraggingUpOrLeftDoesNot)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    Sprite* toy = room->roomToySprites[0];

    struct Case {
        Vec2 by;
        bool mirrored;
    };
    const Case cases[] = {{Vec2(60, 0), true}, {Vec2(0, 50), false}, {Vec2(40, 0), true}, {Vec2(0, -50), false},
                          {Vec2(-60, 0), false}};
    for (const Case& c : cases) {
        drag(grip(toy), c.by);
        frames(1);
        EXPECT_EQ(toy->isFlippedX(), c.mirrored) << c.by.x << "," << c.by.y;
        EXPECT_EQ(dm->rooms[0].slotFlip[0], c.mirrored ? 1 : 0);
    }
}

TEST_F(RoomSceneTest, ARoomToyLeftOutsideTheRoomTurnsRedAndGoesBack)
{
    place(1, 0, 3, Vec2(300, 400));
    ASSERT_NE(openRooms(), nullptr);
    Sprite* toy = room->roomToySprites[0];

    const Vec2 from = grip(toy);
    down(from);
    frames(1);
    moveTo(from + Vec2(0, 700));  // above the room's top
    frames(1);
    EXPECT_EQ(toy->getColor(), RoomScene::kRefused);
    up(from + Vec2(0, 700));
    frames(1);
    EXPECT_EQ(toy->getPosition(), Vec2(300, 400));
    EXPECT_EQ(dm->rooms[0].slotPos[0], Vec2(300, 400));
    EXPECT_EQ(toy->getColor(), RoomScene::kAllowed);

    // Moved out and let go in the same frame: judged where it was let go, not where the last tick saw it.
    down(from);
    moveTo(from + Vec2(400, 0));
    up(from + Vec2(400, 0));
    EXPECT_EQ(toy->getPosition(), Vec2(300, 400));
}

TEST_F(RoomSceneTest, ARoomToyDroppedOnTheBoxGoesIntoTheFirstFreeBoxSlot)
{
    place(1, 0, 3, Vec2(300, 400));
    place(1, 1, 4, Vec2(200, 400));
    putInBox(0, 50);
    ASSERT_NE(openRooms(), nullptr);
    Sprite* toy = room->roomToySprites[0];

    const Vec2 from = grip(toy);
    drag(from, Vec2(0, 90 - from.y));
    frames(1);

    EXPECT_EQ(dm->rooms[0].slotToy[0], 0);
    EXPECT_EQ(dm->box[1].toy, 3);
    EXPECT_EQ(toy->getOpacity(), 0);
    EXPECT_EQ(toy->getTag(), 0);
    EXPECT_EQ(room->boxToySprites[1]->getTag(), 3);
    EXPECT_EQ(room->boxToySprites[1]->getPosition(), dm->box[1].pos);
    EXPECT_EQ(room->spaceCount, 1);
    frames(1);
    EXPECT_EQ(room->spaceLabel->getString(), "SPACE : 1/10");
    EXPECT_TRUE(messages().empty());
}

TEST_F(RoomSceneTest, ARoomToyRefusedByTheBoxGoesBackWithAMessage)
{
    struct Case {
        const char* name;
        bool locked;
        bool boxFull;
        const char* message;
    };
    const Case cases[] = {{"full box", false, true, "BOX FULL"}, {"locked room", true, false, "ROOM LOCK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(1, 0, 3, Vec2(300, 400));
        dm->rooms[0].lock = c.locked ? 1 : 0;
        for (int b = 0; b < 5; ++b) dm->box[b].toy = 0;
        if (c.boxFull)
            for (int b = 0; b < 5; ++b) putInBox(b, 60 + b);
        ASSERT_NE(openRooms(), nullptr);
        Sprite* toy = room->roomToySprites[0];

        const Vec2 from = grip(toy);
        drag(from, Vec2(0, 90 - from.y));
        EXPECT_TRUE(hasMessage(c.message));
        EXPECT_EQ(toy->getPosition(), Vec2(300, 400));
        EXPECT_EQ(dm->rooms[0].slotToy[0], 3);
        EXPECT_EQ(dm->BoxFullCheck(), c.boxFull ? 5 : 0);
        frames(61);
        EXPECT_FALSE(hasMessage(c.message)) << "messages go after a second";
    }
}

TEST_F(RoomSceneTest, ABoxToyDroppedInTheRoomTakesTheFirstFreeSlotWithoutTheLift)
{
    place(1, 0, 3, Vec2(300, 400));
    putInBox(1, 8);
    ASSERT_NE(openRooms(), nullptr);
    Sprite* boxToy = room->boxToySprites[1];

    const Vec2 from = grip(boxToy);
    drag(from, Vec2(350, 500) - from);
    frames(1);

    EXPECT_EQ(dm->box[1].toy, 0);
    ASSERT_EQ(dm->rooms[0].slotToy[1], 8);
    const Vec2 stored = dm->rooms[0].slotPos[1];
    // The sprite's centre was carried from its slot by the finger's movement; the lift is taken off.
    EXPECT_FLOAT_EQ(stored.x, dm->box[1].pos.x + (350 - from.x));
    EXPECT_FLOAT_EQ(stored.y, dm->box[1].pos.y + (500 - from.y));
    EXPECT_EQ(room->roomToySprites[1]->getTag(), 8);
    EXPECT_EQ(room->roomToySprites[1]->getPosition(), stored);
    EXPECT_EQ(boxToy->getOpacity(), 0);
    EXPECT_EQ(room->spaceCount, 2);
}

// Box slots are 90 apart: a toy resting in the box fits its slot, is full size while carried, and goes back to
// slot size when it is refused and returns.
TEST_F(RoomSceneTest, BoxToysFitTheirSlotsAndAreFullSizeWhileCarried)
{
    fillRoom1();
    for (int b = 0; b < 5; ++b) putInBox(b, 40 + b);
    ASSERT_NE(openRooms(), nullptr);
    for (int b = 0; b < 5; ++b) {
        const Rect box = room->boxToySprites[b]->getBoundingBox();
        EXPECT_LE(box.size.width, 90) << b;
        EXPECT_LE(box.size.height, 90) << b;
    }
    Sprite* boxToy = room->boxToySprites[2];
    const Vec2 from = grip(boxToy);
    down(from);
    frames(1);
    EXPECT_FLOAT_EQ(boxToy->getScale(), 1.0f);
    moveTo(Vec2(320, 600));
    frames(1);
    up(Vec2(320, 600));  // the room is full: refused
    frames(1);
    EXPECT_EQ(boxToy->getPosition(), dm->box[2].pos);
    EXPECT_FLOAT_EQ(boxToy->getScale(), RoomScene::kBoxToyScale);
}

TEST_F(RoomSceneTest, ABoxToyOverAFullRoomTurnsRedAndReturnsWithoutAMessage)
{
    fillRoom1();
    putInBox(0, 40);
    ASSERT_NE(openRooms(), nullptr);
    Sprite* boxToy = room->boxToySprites[0];

    const Vec2 from = grip(boxToy);
    down(from);
    frames(1);
    moveTo(Vec2(320, 700));
    frames(1);
    EXPECT_EQ(boxToy->getColor(), RoomScene::kRefused);
    up(Vec2(320, 700));
    frames(1);
    EXPECT_EQ(boxToy->getPosition(), dm->box[0].pos);
    EXPECT_EQ(dm->box[0].toy, 40);
    EXPECT_TRUE(messages().empty());
}

TEST_F(RoomSceneTest, ABoxToyIntoALockedRoomIsRefused)
{
    putInBox(0, 40);
    dm->rooms[0].lock = 1;
    ASSERT_NE(openRooms(), nullptr);
    Sprite* boxToy = room->boxToySprites[0];

    const Vec2 from = grip(boxToy);
    drag(from, Vec2(320, 600) - from);
    EXPECT_TRUE(hasMessage("ROOM LOCK"));
    EXPECT_EQ(boxToy->getPosition(), dm->box[0].pos);
    EXPECT_EQ(dm->box[0].toy, 40);
    EXPECT_EQ(dm->RoomFullCheck(0), 0);
}

TEST_F(RoomSceneTest, ABoxToyBroughtBackOntoItsOwnSlotIsGreyAndStays)
{
    putInBox(3, 40);
    ASSERT_NE(openRooms(), nullptr);
    Sprite* boxToy = room->boxToySprites[3];

    const Vec2 from = grip(boxToy);
    down(from);
    frames(1);
    moveTo(from + Vec2(0, 200));
    frames(1);
    moveTo(from - Vec2(0, 40));  // the lift taken back: exactly on the slot
    frames(1);
    EXPECT_EQ(boxToy->getColor(), RoomScene::kResting);
    up(from - Vec2(0, 40));
    frames(1);
    EXPECT_EQ(boxToy->getPosition(), dm->box[3].pos);
    EXPECT_EQ(dm->box[3].toy, 40);
    EXPECT_EQ(room->popupMode, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(RoomSceneTest, ATapOpensTheToysInfoAndTheToyDoesNotWander)
{
    place(1, 0, 3, Vec2(300, 400));
    putInBox(0, 40);
    ASSERT_NE(openRooms(), nullptr);

    // A box toy tapped: the info opens and the toy is back on its slot.
    Sprite* boxToy = room->boxToySprites[0];
    tap(grip(boxToy));
    EXPECT_EQ(room->popupMode, 1);
    ASSERT_NE(room->info.panel(), nullptr);
    EXPECT_EQ(boxToy->getPosition(), dm->box[0].pos);
    room->doClose();
    EXPECT_EQ(room->popupMode, 0);
    frames(30);

    // A room toy tapped: the info opens and the toy keeps the lift of the tap.
    Sprite* toy = room->roomToySprites[0];
    tap(grip(toy));
    EXPECT_EQ(room->popupMode, 1);
    EXPECT_EQ(toy->getPosition(), Vec2(300, 440));
    EXPECT_EQ(toy->getOpacity(), 255);

    // While the info is open nothing is placed: a toy dragged away comes back to where it was.
    drag(grip(toy), Vec2(0, -600));
    EXPECT_EQ(toy->getPosition(), Vec2(300, 440));
    frames(1);
    EXPECT_EQ(dm->rooms[0].slotPos[0], Vec2(300, 400)) << "the tick stores nothing while the info is open";
    EXPECT_EQ(dm->rooms[0].slotToy[0], 3);
}

TEST_F(RoomSceneTest, ATouchOnAnEmptyCornerOfAToyReachesWhatIsBehind)
{
    place(1, 0, 3, Vec2(300, 400));
    place(1, 1, 4, Vec2(300, 300));  // in front, lower on the screen
    ASSERT_NE(openRooms(), nullptr);
    Sprite* front = room->roomToySprites[1];
    Sprite* back = room->roomToySprites[0];

    // A point inside the front toy's rectangle but on a transparent pixel, and opaque on the toy behind.
    Vec2 target;
    bool found = false;
    const Size size = front->getContentSize();
    for (float y = 0; y < size.height && !found; y += 1)
        for (float x = 0; x < size.width && !found; x += 1) {
            Vec2 world = front->convertToWorldSpace(Vec2(x, y));
            if (!front->isOpaqueAt(Vec2(x, y)) && back->isOpaqueAt(back->convertToNodeSpace(world))) {
                target = world;
                found = true;
            }
        }
    ASSERT_TRUE(found) << "the toy pictures have no transparent edge over each other";
    down(target);
    EXPECT_EQ(back->getOpacity(), 180);
    EXPECT_EQ(front->getOpacity(), 255);
    up(target);
}

TEST_F(RoomSceneTest, ToysHearTouchesBeforeTheLockControl)
{
    // A toy standing over the lock knob: touching there picks the toy, the lock stays as it is.
    place(1, 0, 3, Vec2(0, 0));
    ASSERT_NE(openRooms(), nullptr);
    Sprite* toy = room->roomToySprites[0];
    const Vec2 knob = room->lockKnob->getPosition();
    const Vec2 offset = grip(toy) - toy->getPosition();
    toy->setPosition(knob - offset);
    frames(1);
    ASSERT_TRUE(room->lockKnob->getBoundingBox().containsPoint(grip(toy)));

    tap(grip(toy));
    EXPECT_EQ(dm->rooms[0].lock, 0);
    EXPECT_EQ(room->popupMode, 1);
}

TEST_F(RoomSceneTest, TheLockSlidesAndSnapsAndStaysWithTheRoom)
{
    openRoom(2);
    ASSERT_NE(openRooms(), nullptr);
    const float off = w() / 2 + 198, on = w() / 2 + 238, y = h() / 2 + 402;
    EXPECT_EQ(room->lockKnob->getPosition(), Vec2(off, y));

    // A tap on the knob locks, another unlocks.
    tap(Vec2(off, y));
    EXPECT_EQ(dm->rooms[0].lock, 1);
    EXPECT_EQ(room->lockKnob->getPositionX(), on);
    tap(Vec2(on, y));
    EXPECT_EQ(dm->rooms[0].lock, 0);
    EXPECT_EQ(room->lockKnob->getPositionX(), off);

    // Slid part way and let go beside the knob: it snaps to the nearer end.
    down(Vec2(off, y));
    for (float x = off + 5; x <= off + 25; x += 5) moveTo(Vec2(x, y));  // the knob follows a finger on it
    EXPECT_EQ(room->lockKnob->getPositionX(), off + 25);
    moveTo(Vec2(off + 25, y - 200));  // off the knob: it stays
    up(Vec2(off + 25, y - 200));
    EXPECT_EQ(room->lockKnob->getPositionX(), on);
    EXPECT_EQ(dm->rooms[0].lock, 1);

    // Each room has its own lock; it is drawn again on switching.
    room->doRight();
    EXPECT_EQ(room->lockKnob->getPositionX(), off);
    room->doLeft();
    EXPECT_EQ(room->lockKnob->getPositionX(), on);
    // Dragging inside a locked room is still allowed.
    EXPECT_EQ(dm->rooms[0].lock, 1);
}

TEST_F(RoomSceneTest, LeavingSavesAndTheRoomComesBackAsItWasLeft)
{
    openRoom(3);
    place(3, 0, 12, Vec2(300, 400));
    place(3, 1, 13, Vec2(200, 350));
    ASSERT_NE(openRooms(), nullptr);
    room->doRight();
    ASSERT_EQ(room->roomNumber, 3);
    Sprite* toy = room->roomToySprites[0];
    drag(grip(toy), Vec2(50, 30));
    frames(1);
    const Vec2 dropped = toy->getPosition();
    EXPECT_EQ(dropped, Vec2(350, 470));
    room->doLock(1);

    room->doClose();
    frames(2);
    ASSERT_EQ(RoomScene::running(), nullptr);
    ASSERT_NE(runningLayer<MainScene>(), nullptr) << "the room leaves to a new lobby";
    EXPECT_EQ(store()->getFloatForKey("Room3ToyPosX1"), 350.0f);
    EXPECT_EQ(store()->getFloatForKey("Room3ToyPosY1"), 470.0f);
    EXPECT_EQ(store()->getIntegerForKey("Room3ToyFlip1"), 1);
    EXPECT_EQ(store()->getIntegerForKey("Room3Lock"), 1);

    // Back into the rooms from the lobby: the same room, toy and lock.
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(room->roomNumber, 3);
    EXPECT_EQ(room->roomToySprites[0]->getPosition(), dropped);
    EXPECT_TRUE(room->roomToySprites[0]->isFlippedX());
    EXPECT_EQ(room->lockKnob->getPositionX(), w() / 2 + 238);

    // And after a restart, from the store alone.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(1);
    dm = (DataManager::releaseInstance(), DataManager::getInstance());
    EXPECT_EQ(dm->rooms[2].slotPos[0], dropped);
    EXPECT_EQ(dm->rooms[2].lock, 1);
    EXPECT_EQ(dm->rooms[2].slotToy[1], 13);
}

TEST_F(RoomSceneTest, TheBackKeyLeavesLikeTheBackButton)
{
    ASSERT_NE(openRooms(), nullptr);
    backKey();
    frames(1);
    EXPECT_EQ(RoomScene::running(), nullptr);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
}

TEST_F(RoomSceneTest, TheCoinTickRunsEverySecond)
{
    dm->gold = 150;
    dm->refillElapsed = 0;
    dm->adBoostRemaining = 0;
    ASSERT_NE(openRooms(), nullptr);
    EXPECT_EQ(dm->refillElapsed, 1) << "one tick at set-up";
    frames(60 * 9 + 2);
    EXPECT_EQ(dm->gold, 151);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 151);
    EXPECT_EQ(room->goldLabel->getString(), Economy::GoldText(*dm));
}

TEST_F(RoomSceneTest, TheRoomTutorialLeadsFromRoomToBoxToTheNextRoomAndBack)
{
    openRoom(2);
    place(1, 0, 3, Vec2(300, 400));
    dm->SaveTuto(TutorialStep::ToyToBox);
    ASSERT_NE(openRooms(), nullptr);
    for (MenuItemImage* b : {room->btnBack, room->btnShare, room->btnLeft, room->btnRight})
        EXPECT_FALSE(b->isEnabled());
    ASSERT_EQ(room->popupLayer->getChildrenCount(), 1u) << "the hand";

    // 11 -> 12: a room toy into the box.
    Sprite* toy = room->roomToySprites[0];
    const Vec2 from = grip(toy);
    drag(from, Vec2(0, 90 - from.y));
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::NextRoom);
    EXPECT_TRUE(room->btnRight->isEnabled());
    EXPECT_FALSE(room->btnBack->isEnabled());

    // 12 -> 13: the next room.
    room->doRight();
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::ToyToRoom);
    EXPECT_FALSE(room->btnRight->isEnabled());
    EXPECT_EQ(room->roomNumber, 2);

    // 13 -> 14: the box toy into this room.
    Sprite* boxToy = room->boxToySprites[0];
    const Vec2 start = grip(boxToy);
    drag(start, Vec2(320, 560) - start);
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::LeaveRooms);
    EXPECT_EQ(dm->rooms[1].slotToy[0], 3);
    EXPECT_TRUE(room->btnBack->isEnabled());

    // 14 -> 15 on leaving.
    room->doClose();
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::SwipeCarousel);
}

TEST_F(RoomSceneTest, TheInfoPopupRemovesTheTutorialHandForGood)
{
    place(1, 0, 3, Vec2(300, 400));
    dm->SaveTuto(TutorialStep::ToyToBox);
    ASSERT_NE(openRooms(), nullptr);
    tap(grip(room->roomToySprites[0]));
    ASSERT_EQ(room->popupMode, 1);
    room->doClose();
    frames(30);
    EXPECT_EQ(room->popupLayer->getChildrenCount(), 0u);
    EXPECT_EQ(dm->LoadTuto(), TutorialStep::ToyToBox);
}

TEST_F(RoomSceneTest, EveryEditIsInTheStoreTheMomentItIsMade)
{
    // Nothing is left for leaving to save: a kill right after any edit finds it stored.
    place(1, 0, 3, Vec2(300, 400));
    place(1, 1, 4, Vec2(200, 400));
    putInBox(0, 40);
    ASSERT_NE(openRooms(), nullptr);
    engine::UserDefault* store = engine::UserDefault::getInstance();

    // A move to the right (it mirrors the toy).
    drag(grip(room->roomToySprites[0]), Vec2(60, 0));
    EXPECT_FLOAT_EQ(store->getFloatForKey("Room1ToyPosX1"), 360);
    EXPECT_FLOAT_EQ(store->getFloatForKey("Room1ToyPosY1"), 440);
    EXPECT_EQ(store->getIntegerForKey("Room1ToyFlip1"), 1);

    // The lock.
    const float y = h() / 2 + 402;
    tap(Vec2(w() / 2 + 198, y));
    EXPECT_EQ(store->getIntegerForKey("Room1Lock"), 1);
    tap(Vec2(w() / 2 + 238, y));
    EXPECT_EQ(store->getIntegerForKey("Room1Lock"), 0);

    // A toy into the box, and one out of it.
    Sprite* second = room->roomToySprites[1];
    drag(grip(second), room->boxSprite->getPosition() + Vec2(0, 40) - second->getPosition());
    EXPECT_EQ(store->getIntegerForKey("Room1ToyIndex2"), 0);
    EXPECT_EQ(store->getIntegerForKey("Box2ToyIndex"), 4);
    Sprite* boxed = room->boxToySprites[0];
    drag(grip(boxed), Vec2(w() / 2, h() / 2) - boxed->getPosition());
    EXPECT_EQ(store->getIntegerForKey("Box1ToyIndex"), 0);
    EXPECT_EQ(store->getIntegerForKey("Room1ToyIndex2"), 40);
}
