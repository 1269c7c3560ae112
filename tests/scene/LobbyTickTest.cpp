// The lobby's per-frame tick and one-second coin tick: gold and boost texts, the repair countdowns and their end,
// and the restart after a cloud restore.
#include "LobbyFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

class LobbyTickTest : public LobbyFixture {};

TEST_F(LobbyTickTest, GoldShowsItsCountdownBelowTheCapAndThePlainNumberAtIt)
{
    DataManager* d = dm();
    // One coin below the cap of 200, so a single refill reaches it.
    d->gold = 199;
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // Set after the lobby is open and followed by one frame only, so no one-second coin tick has
    // lowered it yet.
    d->refillCountdown = 7;
    frames(1);
    EXPECT_EQ(l->getGoldLabel()->getString(), "199 (7 s)");
    EXPECT_EQ(l->getGoldText(), "199 (7 s)");
    EXPECT_EQ(l->getCubeLabel()->getString(), std::to_string(d->cube));

    // Within ten seconds of coin ticks the last coin arrives, is saved, and the countdown goes.
    seconds(10.5);
    EXPECT_EQ(d->gold, 200);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 200);
    EXPECT_EQ(l->getGoldLabel()->getString(), "200");

    // At the cap the coin tick adds nothing more.
    seconds(11);
    EXPECT_EQ(d->gold, 200);
}

TEST_F(LobbyTickTest, TheBoostShowsMinutesAndSecondsOfTheHourAndTurnsTheGoldGreen)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    frames(1);
    EXPECT_FALSE(l->getBuffSprite()->isVisible());
    EXPECT_TRUE(l->getADButton()->isEnabled());

    struct Case {
        int remaining;
        const char* text;
    };
    // Whole hours are dropped from the text: 3600 s gives 60 % 60 = 0 minutes and reads 00:00,
    // while the boost sprite stays visible because time remains. 61 s is 1 minute and 1 second.
    for (const Case& c : {Case{3600, "00:00"}, Case{3599, "59:59"}, Case{61, "01:01"}}) {
        dm()->adBoostRemaining = c.remaining;
        frames(1);
        EXPECT_EQ(l->getBuffLabel()->getString(), c.text) << c.remaining;
        EXPECT_TRUE(l->getBuffSprite()->isVisible());
        EXPECT_FALSE(l->getADButton()->isEnabled());
    }

    // Only a few frames have passed, so no coin tick has set the refill time. The test sets it by
    // hand: 5 seconds per coin with the boost, 10 without.
    dm()->coinRefillSeconds = 5;
    frames(1);
    EXPECT_EQ(l->getGoldLabel()->getTextColor(), engine::Color4B(0, 255, 0, 255));
    dm()->adBoostRemaining = 0;
    dm()->coinRefillSeconds = 10;
    frames(1);
    EXPECT_EQ(l->getGoldLabel()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    EXPECT_FALSE(l->getBuffSprite()->isVisible());
    EXPECT_TRUE(l->getADButton()->isEnabled());
}

TEST_F(LobbyTickTest, TheCoinTickCountsTheBoostDownOncePerSecond)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    dm()->adBoostRemaining = 3;
    // 3.05 s becomes 183 frames, three more than three full ticks need, so the third tick has
    // surely run and the fourth has not.
    seconds(3.05);
    EXPECT_EQ(dm()->adBoostRemaining, 0);
    // The tick that brings the boost to 0 still leaves the fast refill in place; the next one puts
    // it back to 10.
    EXPECT_EQ(dm()->coinRefillSeconds, 5);
    seconds(1);
    EXPECT_EQ(dm()->coinRefillSeconds, 10);
}

TEST_F(LobbyTickTest, ARepairEndingWhileTheLobbyIsOpenIsSaved)
{
    DataManager* d = dm();
    d->machines[10].state = 2;
    // Index 10 holds machine number 11. Its repair ends two seconds after the virtual start time,
    // hence the 00:02 on the label.
    d->machines[10].time = kNow + 2;
    d->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(d->machinesSorted[0]->number, 11);
    frames(1);
    EXPECT_EQ(l->getRepairLabel(0)->getString(), "00:02");
    EXPECT_EQ(l->getRepairLabel(0)->getOpacity(), 255);
    EXPECT_EQ(l->getCardBadge(0)->getOpacity(), 255);
    // No other machine is under repair, so every other card keeps its countdown invisible.
    for (int i = 1; i < MainScene::kCards; ++i) EXPECT_EQ(l->getRepairLabel(i)->getOpacity(), 0) << i;

    seconds(2.0);
    EXPECT_EQ(d->machines[10].state, 1);
    EXPECT_EQ(l->getCardBadge(0)->getOpacity(), 0);
    // The stored state was 2 before the lobby opened, so the tick itself must have written the 1.
    EXPECT_EQ(store()->getIntegerForKey("Machine11State"), 1);
    // One more frame lets the label follow the state that has just changed.
    frames(1);
    EXPECT_EQ(l->getRepairLabel(0)->getOpacity(), 0);
}

TEST_F(LobbyTickTest, AFinishedCloudRestoreRestartsTheGameAtTheLogo)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    CloudKeyManager::getInstance()->LoadEnd();
    // The first frame's tick sees the finished restore and asks for the logo scene; the running
    // scene is replaced at the start of the second.
    frames(2);
    EXPECT_EQ(CloudKeyManager::getInstance()->loadEnded, 0);
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_NE(layerOf<LogoScene>(), nullptr);
    // The restart loads everything again: the next lobby shows the doors.
    EXPECT_EQ(dm()->lobbyState, 3);
}

TEST_F(LobbyTickTest, ClosingTheShopRestoresTheLobbyOnTheNextTick)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // No shop is opened; the test sets the state by hand, and the tick uses it up by returning it
    // to 0.
    dm()->lobbyState = 2;
    frames(1);
    EXPECT_EQ(dm()->lobbyState, 0);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
}

TEST_F(LobbyTickTest, TheShopAlertPulsesWhenARoomOfTheShopIsAffordableOrCubesAreMany)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // Own every room of the shop's first ten but the fifth, so only its price matters.
    DataManager* d = dm();
    for (int r = 0; r < 10; ++r)
        if (r != 4) d->roomsSorted[r]->state = 1;
    const stRoomInfo* forSale = d->roomsSorted[4];
    ASSERT_EQ(forSale->state, 0);
    // These two checks guard the cases below: price - 1 cannot be negative, and neither amount
    // reaches the 1000 cubes that raise the alert on their own.
    ASSERT_GT(forSale->price, 0);
    ASSERT_LT(forSale->price, 1000);
    struct Case {
        int cube;
        int opacity;
    };
    // One cube short keeps the alert hidden; the exact price is enough.
    for (const Case& c : {Case{forSale->price - 1, 0}, Case{forSale->price, 255}}) {
        d->cube = c.cube;
        frames(1);
        EXPECT_EQ(l->getShopAlert()->getOpacity(), c.opacity) << c.cube;
    }
    // With all ten rooms owned, only the number of cubes counts: 999 is too few, 1000 raises the
    // alert.
    d->roomsSorted[4]->state = 1;
    d->cube = 999;
    frames(1);
    EXPECT_EQ(l->getShopAlert()->getOpacity(), 0);
    d->cube = 1000;
    frames(1);
    EXPECT_EQ(l->getShopAlert()->getOpacity(), 255);
}

} // namespace
