// Entering machines from the lobby: unlocking with cubes (and keeping the purchase when the popup is closed and
// the lobby left early), card taps, entering play on a new machine, and the quick start with and without a video.
#include "LobbyFixture.h"

#include "tests/support/RecordingHost.h"
#include "GameScene.h"
#include "HostCallbacks.h"
#include "RoomScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

class LobbyMachinesTest : public LobbyFixture {
protected:
    // Machine 3 (2000 cubes) sits at carousel slot 3 for a new player: after open 11 and locked 1 and 2.
    static constexpr int kMachine = 3;
    static constexpr int kSlot = 3;

    MainScene* lobbyOnMachine3(int cubes)
    {
        dm()->cube = cubes;
        dm()->SaveCube();
        MainScene* l = openLobby();
        if (!l) return nullptr;
        l->getCarouselView()->setContentOffset(Vec2(-240.0f * kSlot, 0), false);
        EXPECT_EQ(dm()->machinesSorted[dm()->selectedMachineSlot]->number, kMachine);
        return l;
    }
    static int storedState(int machine) { return store()->getIntegerForKey(("Machine" + std::to_string(machine) + "State").c_str()); }
};

TEST_F(LobbyMachinesTest, UnlockWithExactlyEnoughCubesBuysTheMachineAndPutsItFirst)
{
    const int price = dm()->machines[kMachine - 1].unlockPrice;
    MainScene* l = lobbyOnMachine3(price);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(shown(l->getUnlockButton()));
    l->getUnlockButton()->activate();

    EXPECT_EQ(dm()->cube, 0);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 0);
    // The purchase is in the store at once, with the payment.
    EXPECT_EQ(storedState(kMachine), 3);
    EXPECT_EQ(store()->getIntegerForKey("Machine3Unlock"), 1);
    EXPECT_EQ(l->getMode(), MainScene::MODE_UNLOCK);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_FALSE(l->getCardMenu()->isEnabled());
    EXPECT_FALSE(l->getCarouselView()->isTouchEnabled());
    ASSERT_NE(l->getPopupPanel(), nullptr);
    engine::Node* ok = l->getPopupPanel()->getChildByTag(2);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isVisible());

    // After the lock animation the OK button shows, the carousel is rebuilt with the new machine first.
    seconds(1.6);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(dm()->selectedMachineSlot, 0);
    EXPECT_EQ(dm()->machinesSorted[0]->number, kMachine);
    EXPECT_EQ(dm()->machinesSorted[0]->state, 3);
    EXPECT_EQ(l->getMachineNameLabel()->getString(), dm()->machinesSorted[0]->name);
    EXPECT_TRUE(shown(l->getStartButton()));
    EXPECT_TRUE(hidden(l->getUnlockButton()));
    EXPECT_TRUE(hidden(l->getQuickStartButton()));
    EXPECT_EQ(l->getPriceLabel()->getOpacity(), 0);
    EXPECT_EQ(l->getCardBadge(0)->getOpacity(), 255);
    EXPECT_EQ(l->getCardShade(0)->getOpacity(), 0);
    // Input stays off while the popup is up, also for the rebuilt cards.
    EXPECT_FALSE(l->getCardMenu()->isEnabled());

    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_TRUE(l->getCardMenu()->isEnabled());
}

TEST_F(LobbyMachinesTest, APurchaseSurvivesClosingThePopupAndLeavingTheLobbyAtOnce)
{
    const int price = dm()->machines[kMachine - 1].unlockPrice;
    MainScene* l = lobbyOnMachine3(price + 5);
    ASSERT_NE(l, nullptr);
    l->doIngame(MainScene::kSelectedCard);
    seconds(0.3);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    l->doRoom();
    frames(1);
    ASSERT_NE(layerOf<RoomScene>(), nullptr);

    // A new start reads what was kept: the cubes are spent and the machine is bought.
    DataManager* d = freshRecord();
    EXPECT_EQ(d->cube, 5);
    EXPECT_EQ(d->machines[kMachine - 1].state, 3);
    EXPECT_EQ(d->machines[kMachine - 1].unlocked, 1);
    d->SortMachineInfo();
    EXPECT_EQ(d->machinesSorted[0]->number, kMachine);
}

TEST_F(LobbyMachinesTest, TooFewCubesOrACardTapBuyNothing)
{
    const int price = dm()->machines[kMachine - 1].unlockPrice;
    MainScene* l = lobbyOnMachine3(price - 1);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->getUnlockButton()->isEnabled());
    l->doIngame(MainScene::kSelectedCard);
    EXPECT_EQ(dm()->cube, price - 1);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(dm()->machines[kMachine - 1].state, 0);

    // Enough cubes, but from the card itself: only the selection moves.
    dm()->cube = price;
    l->doIngame(kSlot);
    EXPECT_EQ(dm()->cube, price);
    EXPECT_EQ(dm()->machines[kMachine - 1].state, 0);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
}

TEST_F(LobbyMachinesTest, TappingALockedCardOnlySelectsIt)
{
    machinePictures();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(dm()->machinesSorted[1]->state, 0);
    const std::string shownName = l->getMachineNameLabel()->getString();
    engine::LogCapture log;
    tap(cardOnScreen(l, 1));
    EXPECT_TRUE(log.hasLine("IngameType : 1"));
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(dm()->machinesSorted[1]->state, 0);
    // The labels keep showing the centred machine until the carousel moves.
    EXPECT_EQ(l->getMachineNameLabel()->getString(), shownName);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, 0.0f);
    frames(2);
    EXPECT_EQ(lobby(), l);
}

TEST_F(LobbyMachinesTest, EnteringANewMachineStoresItOpenBeforePlayStarts)
{
    dm()->machines[0].state = 3;
    dm()->machines[0].unlocked = 1;
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(dm()->machinesSorted[0]->number, 1);
    ASSERT_TRUE(shown(l->getStartButton()));
    engine::LogCapture log;
    l->getStartButton()->activate();
    // The lobby saved the machine open; the play scene, built at once, then starts its repair time.
    EXPECT_NE(storedState(1), 3);
    EXPECT_NE(dm()->machines[0].state, 3);
    EXPECT_TRUE(log.hasLine("IngameType : 0"));
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::MoveAndDrop);  // a new player's first play
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    frames(1);
    EXPECT_NE(layerOf<GameScene>(), nullptr);
}

TEST_F(LobbyMachinesTest, TappingAnOpenCardBesideTheCentreEntersPlayOnIt)
{
    machinePictures();
    dm()->machines[0].state = 1;
    dm()->machines[0].unlocked = 1;
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(dm()->machinesSorted[1]->number, 11);
    tap(cardOnScreen(l, 1));
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
    frames(1);
    EXPECT_NE(layerOf<GameScene>(), nullptr);
}

TEST_F(LobbyMachinesTest, QuickStartWithoutAVideoShowsTheNoticeAndChangesNothing)
{
    dm()->machines[10].state = 2;
    dm()->machines[10].time = kNow + 300;
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(shown(l->getQuickStartButton()));
    l->getQuickStartButton()->activate();
    EXPECT_EQ(l->getMode(), MainScene::MODE_NO_AD);
    EXPECT_NE(l->getPopupPanel(), nullptr);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_EQ(dm()->machines[10].state, 2);
    EXPECT_EQ(dm()->machines[10].time, kNow + 300);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
}

TEST_F(LobbyMachinesTest, QuickStartWithAVideoEndsTheRepairFirstAndStaysOnTheCard)
{
    RecordingHost host;
    host.onCall("unityadcanshow", [](const HostBridge::Call&) {
        Java_com_quorvintide_grabbaroo_AppActivity_canShow(nullptr, nullptr, 1);
        return 0;
    });
    HostBridge::install(&host);
    // Two repairing machines so the one on the last card can be tested.
    for (int n : {10, 11}) {
        dm()->machines[n - 1].state = 2;
        dm()->machines[n - 1].time = kNow + 300;
    }
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->getCarouselView()->setContentOffset(Vec2(-240, 0), false);
    const int slot = dm()->selectedMachineSlot;
    stMachineInfo* m = dm()->machinesSorted[slot];
    ASSERT_EQ(m->state, 2);
    l->getQuickStartButton()->activate();
    EXPECT_EQ(m->state, 1);
    EXPECT_EQ(m->time, kNow);
    EXPECT_EQ(storedState(m->number), 1);
    EXPECT_EQ(dm()->adRewardKind, 2);
    EXPECT_EQ(dm()->selectedMachineSlot, slot);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, -240.0f * slot);
    EXPECT_TRUE(shown(l->getStartButton()));
    const auto calls = host.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "unityadstart(4)"), calls.end());
    HostBridge::install(nullptr);
}

} // namespace
