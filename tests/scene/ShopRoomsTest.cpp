// The shop over the lobby: the frame, the tab shown last, the room list's badges and buying, the lobby's tick
// and back key while it is open, its shop alert, and a popup whose lobby is replaced while it is open.
#include "ShopFixture.h"

namespace {

using engine::Vec2;

class ShopRoomsTest : public ShopFixture {};

TEST_F(ShopRoomsTest, At500CubesRoom3IsAffordableAndBuyingItKeepsTheFreeRoomsBadges)
{
    dm()->cube = 500;
    MainScene* l = lobbyWithShop(InAppManager::kTabRooms);
    ASSERT_NE(l, nullptr);
    InAppManager* s = shop();
    ASSERT_TRUE(s->isOpenOn(l->getPopupLayer()));
    ASSERT_TRUE(s->listView);
    EXPECT_EQ(s->listView->getContentOffset(), Vec2(0, -820));
    EXPECT_EQ(s->listView->getParent(), l->getPopupLayer());

    // Rooms 1, 2, 9, 10, 3, 4, 5, 6, 7, 8: room 1 is owned, 2, 9 and 10 cost nothing, 3 costs 500, 4 1000.
    const int numbers[InAppManager::kListRows] = {1, 2, 9, 10, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < InAppManager::kListRows; ++i) EXPECT_EQ(dm()->roomsSorted[i]->number, numbers[i]) << i;
    EXPECT_FALSE(s->roomBuyButtons[0]->isEnabled());
    EXPECT_EQ(s->roomPriceLabels[0]->getString(), "");
    for (int i : {kRoom2, kRoom9, kRoom10, kRoom3}) EXPECT_EQ(s->roomBadges[i]->getOpacity(), 255) << i;
    EXPECT_EQ(s->roomBadges[kRoom4]->getOpacity(), 0);
    EXPECT_EQ(s->roomPriceLabels[kRoom3]->getString(), "500");
    EXPECT_EQ(s->roomPriceLabels[kRoom4]->getString(), "1000");

    ASSERT_TRUE(press(s->roomBuyButtons[kRoom3].get()));
    EXPECT_EQ(dm()->cube, 0);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 0);
    EXPECT_EQ(store()->getIntegerForKey("Room3State"), 1);
    // The tab was rebuilt from the record: room 3 shows its owned mark, the free rooms still pulse.
    EXPECT_FALSE(s->roomBuyButtons[kRoom3]->isEnabled());
    EXPECT_EQ(s->roomPriceLabels[kRoom3]->getString(), "");
    for (int i : {kRoom2, kRoom9, kRoom10}) EXPECT_EQ(s->roomBadges[i]->getOpacity(), 255) << i;
    EXPECT_EQ(s->roomBadges[kRoom4]->getOpacity(), 0);

    // The lobby's tick writes its own texts into the popup.
    frames(1);
    EXPECT_EQ(s->cubeLabel->getString(), "0");
    EXPECT_EQ(s->goldLabel->getString(), l->getGoldText());
}

TEST_F(ShopRoomsTest, ARoomTheCubesDoNotCoverIsRefusedAndAnOwnedOneCannotBePressed)
{
    dm()->cube = 999;
    lobbyWithShop(InAppManager::kTabRooms);
    InAppManager* s = shop();
    engine::LogCapture log;
    ASSERT_TRUE(press(s->roomBuyButtons[kRoom4].get()));  // room 4 costs 1000: still pressable
    EXPECT_TRUE(log.hasLine("BuyRooom 5"));
    EXPECT_TRUE(log.hasLine("SOUND : sound/button2.wav"));
    EXPECT_EQ(dm()->cube, 999);
    EXPECT_EQ(dm()->rooms[3].state, 0);
    EXPECT_FALSE(press(s->roomBuyButtons[0].get()));
}

TEST_F(ShopRoomsTest, TheShopOpensOnTheTabShownLastAndTheBackKeyClosesIt)
{
    MainScene* l = lobbyWithShop(InAppManager::kTabRooms);
    ASSERT_NE(l, nullptr);
    InAppManager* s = shop();
    EXPECT_EQ(dm()->lobbyState, 1);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_TRUE(s->listView);
    EXPECT_EQ(s->drawMachine.get(), nullptr);

    ASSERT_TRUE(press(s->tabCrane.get()));
    EXPECT_EQ(dm()->shopTab, InAppManager::kTabCranes);
    EXPECT_FALSE(s->listView);
    EXPECT_TRUE(s->drawMachine);
    EXPECT_EQ(s->tabLayer->getParent(), l->getPopupLayer());
    EXPECT_EQ(s->tabLayer->getLocalZOrder(), 2);
    EXPECT_EQ(s->effectLayer->getLocalZOrder(), 3);

    // A second opening while open changes nothing.
    l->doShop();
    EXPECT_TRUE(s->drawMachine);

    backKey();
    EXPECT_FALSE(s->isOpen());
    EXPECT_EQ(s->canOpen, 1);
    EXPECT_EQ(dm()->lobbyState, 2);
    frames(1);
    EXPECT_EQ(dm()->lobbyState, 0);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(l->getPopupLayer()->getChildrenCount(), 0u);

    // Opened again from the lobby: the crane tab, shown last.
    l->doShop();
    EXPECT_TRUE(s->drawMachine);
    EXPECT_FALSE(s->listView);
}

TEST_F(ShopRoomsTest, TheShopAlertShowsWhileARoomIsAffordableOrADrawIs)
{
    for (int n : {2, 9, 10}) dm()->rooms[n - 1].state = 1;
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    struct Case {
        int cube;
        int opacity;
    };
    for (const Case& c : {Case{499, 0}, Case{500, 255}, Case{999, 255}}) {
        dm()->cube = c.cube;
        frames(1);
        EXPECT_EQ(l->getShopAlert()->getOpacity(), c.opacity) << c.cube;
    }
    // Every room for sale owned: only a draw's price lights it.
    for (int i = 0; i < InAppManager::kListRows; ++i) dm()->roomsSorted[i]->state = 1;
    for (const Case& c : {Case{999, 0}, Case{1000, 255}}) {
        dm()->cube = c.cube;
        frames(1);
        EXPECT_EQ(l->getShopAlert()->getOpacity(), c.opacity) << c.cube;
    }
    // While the shop is open the alert is left as it was.
    dm()->cube = 0;
    l->doShop();
    frames(1);
    EXPECT_EQ(l->getShopAlert()->getOpacity(), 255);
}

TEST_F(ShopRoomsTest, ALobbyReplacedWhileTheShopIsOpenLeavesItReadyToOpenOnTheNextOne)
{
    MainScene* first = lobbyWithShop(InAppManager::kTabRooms);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(shop()->isOpen());
    // A cloud restore, for one, replaces the lobby with the shop still open.
    MainScene* next = openLobby();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, first);
    EXPECT_FALSE(shop()->isOpen());
    EXPECT_EQ(shop()->canOpen, 1);
    EXPECT_EQ(shop()->shopBg.get(), nullptr);
    EXPECT_EQ(dm()->lobbyState, 0);

    next->doShop();
    frames(1);
    EXPECT_TRUE(shop()->isOpenOn(next->getPopupLayer()));
    EXPECT_EQ(shop()->shopBg->getParent(), next->getPopupLayer());
    ASSERT_TRUE(press(shop()->roomBuyButtons[kRoom2].get()));
    EXPECT_EQ(dm()->rooms[1].state, 1);
}

} // namespace
