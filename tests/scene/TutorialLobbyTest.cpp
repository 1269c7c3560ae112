// The guided tutorial in the lobby: the hands and modes of the shop steps 3 to 10, the swipe of step 15, the
// unlock of 16 and 17, the back key in those modes, and a tutorial resumed behind the doors or with the shop shut.
#include "ShopFixture.h"

namespace {

using engine::Vec2;

class TutorialLobbyTest : public ShopFixture {
protected:
    // The one hand in the top layer, or null.
    static engine::Node* hand(MainScene* l)
    {
        return l->getTopLayer()->getChildrenCount() == 1 ? l->getTopLayer()->getChildren()[0] : nullptr;
    }
    // Where the hand points: 100 above its own place.
    static Vec2 pointsAt(MainScene* l)
    {
        engine::Node* h = hand(l);
        return h ? h->getPosition() + Vec2(0, 100) : Vec2(-1, -1);
    }
    static Vec2 at(const engine::Node* node) { return node->convertToWorldSpaceAR(Vec2()); }
    static void step(TutorialStep s) { store()->setIntegerForKey("Tuto", storedTutorialStep(s)); }
    static TutorialStep step() { return dm()->LoadTuto(); }
};

TEST_F(TutorialLobbyTest, TheShopStepsLeadFromTheShopButtonThroughADrawAndARoomBackToTheRooms)
{
    step(TutorialStep::OpenShopAndDraw);
    dm()->cube = 0;
    dm()->SaveCube();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_SHOP);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(pointsAt(l), at(l->getShopButton()));
    backKey();  // ignored in the tutorial's lobby modes
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_SHOP);

    tap(at(l->getShopButton()));
    InAppManager* s = shop();
    ASSERT_TRUE(s->isOpen());
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_DRAW);
    EXPECT_EQ(pointsAt(l), at(s->btnDraw.get()));
    EXPECT_FALSE(s->tabRoom->isEnabled());
    EXPECT_FALSE(s->btnBack->isEnabled());

    drawToTheEnd();
    EXPECT_EQ(step(), TutorialStep::FreeDraw);
    EXPECT_EQ(hand(l), nullptr);  // the tick clears the hands while the step is 4
    ASSERT_TRUE(press(s->btnResultDone.get()));
    EXPECT_EQ(step(), TutorialStep::DrawSeen);
    frames(1);
    EXPECT_EQ(step(), TutorialStep::OpenRoomTab);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_ROOM_TAB);
    EXPECT_EQ(pointsAt(l), at(s->tabRoom.get()));
    EXPECT_TRUE(s->tabRoom->isEnabled());
    EXPECT_FALSE(s->tabCrane->isEnabled());

    ASSERT_TRUE(press(s->tabRoom.get()));
    EXPECT_EQ(step(), TutorialStep::BuyRoom);
    frames(1);
    EXPECT_EQ(hand(l), nullptr);
    // The shop's own hand, under room 2's buy button in the list.
    bool listHand = false;
    for (engine::Node* child : s->listContainer->getChildren())
        if (child->getLocalZOrder() == 3 && child->getPosition() == s->roomBuyButtons[kRoom2]->getPosition() - Vec2(0, 100))
            listHand = true;
    EXPECT_TRUE(listHand);

    ASSERT_TRUE(press(s->roomBuyButtons[kRoom2].get()));
    EXPECT_EQ(step(), TutorialStep::RoomBought);
    EXPECT_EQ(dm()->rooms[1].state, 1);
    dm()->SortRoomInfo();
    ASSERT_EQ(dm()->openRooms.size(), 2u);
    EXPECT_EQ(dm()->openRooms[1]->number, 2);
    frames(1);
    EXPECT_EQ(step(), TutorialStep::CloseShop);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_SHOP_BACK);
    EXPECT_EQ(pointsAt(l), at(s->btnBack.get()));
    EXPECT_TRUE(s->btnBack->isEnabled());

    ASSERT_TRUE(press(s->btnBack.get()));
    EXPECT_EQ(step(), TutorialStep::ShopClosed);
    frames(1);
    EXPECT_EQ(step(), TutorialStep::ToyToBox);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_ROOMS);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());  // the room button works through the menu too
    EXPECT_EQ(pointsAt(l), at(l->getRoomButton()));
}

TEST_F(TutorialLobbyTest, TheBackKeyClosesTheTutorialsShopAndLeavesTheStepWhereItWas)
{
    step(TutorialStep::OpenShopAndDraw);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doShop();
    ASSERT_EQ(l->getMode(), MainScene::MODE_TUTO_DRAW);
    backKey();
    EXPECT_FALSE(shop()->isOpen());
    frames(1);
    EXPECT_EQ(step(), TutorialStep::OpenShopAndDraw);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
}

TEST_F(TutorialLobbyTest, AStepThatPointsIntoTheShopWaitsUntilTheShopIsOpen)
{
    // Step 5 stored with the shop shut (it was reached over play, or the game was closed in between).
    step(TutorialStep::DrawSeen);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    frames(2);
    EXPECT_EQ(step(), TutorialStep::DrawSeen);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());

    dm()->shopTab = InAppManager::kTabCranes;
    l->doShop();
    frames(1);
    EXPECT_EQ(step(), TutorialStep::OpenRoomTab);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_ROOM_TAB);
    EXPECT_EQ(pointsAt(l), at(shop()->tabRoom.get()));
}

TEST_F(TutorialLobbyTest, BehindTheDoorsTheTutorialWaitsAndResumesOnceTheyOpen)
{
    struct Case {
        TutorialStep step;
        int modeAfter;
    };
    for (const Case& c : {Case{TutorialStep::PressStart, MainScene::MODE_TUTO_START},
                          Case{TutorialStep::OpenShopAndDraw, MainScene::MODE_TUTO_SHOP},
                          Case{TutorialStep::FreeDraw, MainScene::MODE_IDLE},
                          Case{TutorialStep::SwipeCarousel, MainScene::MODE_TUTO_SWIPE}}) {
        SCOPED_TRACE(storedTutorialStep(c.step));
        step(c.step);
        dm()->lobbyState = 3;  // a new run: the first lobby has its doors
        MainScene* l = openLobby(true);
        ASSERT_NE(l, nullptr);
        frames(3);
        EXPECT_EQ(l->getMode(), MainScene::MODE_TITLE);
        EXPECT_EQ(l->getTopLayer()->getChildrenCount(), 7u);  // the doors stay whole
        tap(Vec2(320, 300));
        EXPECT_EQ(l->getMode(), c.modeAfter);
        seconds(2);
        EXPECT_EQ(step(), c.step);
    }
}

TEST_F(TutorialLobbyTest, TheSwipeStepNeedsCard1At220AndTheUnlockLeadsToStart)
{
    step(TutorialStep::SwipeCarousel);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_SWIPE);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_FALSE(l->getCardMenu()->isEnabled());
    EXPECT_TRUE(l->getCarouselView()->isTouchEnabled());
    ASSERT_NE(hand(l), nullptr);
    EXPECT_EQ(hand(l)->getPosition(), Vec2(420, 568));

    l->getCarouselView()->setContentOffset(Vec2(-219, 0));
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
    EXPECT_EQ(step(), TutorialStep::SwipeCarousel);
    l->getCarouselView()->setContentOffset(Vec2(-220, 0));
    EXPECT_EQ(step(), TutorialStep::UnlockMachine);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_UNLOCK);
    EXPECT_FALSE(l->getCarouselView()->isTouchEnabled());
    EXPECT_EQ(pointsAt(l), at(l->getStartButton()));

    // Card 1 is machine 1, locked and free: pressing the start place buys it.
    ASSERT_EQ(dm()->machinesSorted[1]->number, 1);
    tap(at(l->getStartButton()));
    EXPECT_EQ(l->getMode(), MainScene::MODE_UNLOCK);
    EXPECT_EQ(step(), TutorialStep::ChangeCrane);
    EXPECT_EQ(dm()->machines[0].unlocked, 1);
    seconds(2);
    backKey();  // closing the unlock with the back key continues like its OK button
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_NEW_MACHINE);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(pointsAt(l), at(l->getStartButton()));
    EXPECT_EQ(dm()->selectedMachineSlot, 0);
}

TEST_F(TutorialLobbyTest, AtStep16AnOpenMachineIsNotEntered)
{
    // Machine 1 already open: card 1 is machine 11, open as well.
    dm()->machines[0].state = 1;
    dm()->machines[0].unlocked = 1;
    dm()->SaveData();
    step(TutorialStep::SwipeCarousel);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->getCarouselView()->setContentOffset(Vec2(-240, 0));
    ASSERT_EQ(l->getMode(), MainScene::MODE_TUTO_UNLOCK);
    ASSERT_EQ(dm()->machinesSorted[1]->number, 11);
    tap(at(l->getStartButton()));
    frames(2);
    EXPECT_EQ(lobby(), l);
    EXPECT_EQ(step(), TutorialStep::UnlockMachine);
    EXPECT_EQ(l->getMode(), MainScene::MODE_TUTO_UNLOCK);
}

} // namespace
