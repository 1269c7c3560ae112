// The lobby's machine carousel: what a new player sees, which card the container's position selects, how cards
// scale by their place on the screen, the arrows at both ends and the main button for each machine state.
#include "LobbyFixture.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

#include "ScrollMenu.h"

#include <algorithm>

namespace {

using engine::Vec2;

class LobbyCarouselTest : public LobbyFixture {};

TEST_F(LobbyCarouselTest, ANewPlayerSeesMachine11OpenAndTheOthersLocked)
{
    MainScene* l = openLobby(true);
    ASSERT_NE(l, nullptr);
    const stMachineInfo* first = dm()->machinesSorted[0];
    EXPECT_EQ(first->number, 11);
    EXPECT_EQ(first->state, 1);
    EXPECT_EQ(l->getMachineNameLabel()->getString(), first->name);
    EXPECT_EQ(l->getDollsLabel()->getString(),
              "The dolls : 0/" + std::to_string(dm()->machineToys[10].size()));
    EXPECT_TRUE(shown(l->getStartButton()));
    EXPECT_TRUE(hidden(l->getUnlockButton()));
    EXPECT_TRUE(hidden(l->getQuickStartButton()));
    EXPECT_EQ(l->getCardShade(0)->getOpacity(), 0);
    // Card 1 peeks in at the right; the rest have never been on screen.
    EXPECT_FLOAT_EQ(l->getCard(1)->getScale(), 0.8125f);
    for (int i = 1; i < MainScene::kCards; ++i) {
        EXPECT_EQ(dm()->machinesSorted[i]->state, 0) << i;
        EXPECT_EQ(l->getCardShade(i)->getOpacity(), 255) << i;
        if (i >= 2) {
            EXPECT_FLOAT_EQ(l->getCard(i)->getScale(), 0.6f) << i;
        }
        EXPECT_EQ(dm()->machinesSorted[i]->number, i) << i;  // locked machines in number order
    }
    // No cubes yet: only machine 1, which costs nothing, is affordable and pulses.
    EXPECT_EQ(l->getCardAlert(1)->getOpacity(), 255);
    for (int i = 2; i < MainScene::kCards; ++i) EXPECT_EQ(l->getCardAlert(i)->getOpacity(), 0) << i;
    // The first lobby of a run is covered by the doors until a touch.
    EXPECT_EQ(l->getMode(), MainScene::MODE_TITLE);
    EXPECT_EQ(l->getTopLayer()->getChildrenCount(), 7u);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_FALSE(l->getCarouselView()->isTouchEnabled());
}

TEST_F(LobbyCarouselTest, MissingPicturesAreNamedOnceAndLeaveEmptyNodes)
{
    // This test's assets folder holds no pictures at all.
    engine::LogCapture log;
    // Past the guided tutorial, so the arrows work after the doors.
    store()->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::Done));
    MainScene* l = openLobby(true);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("missing picture ui/main_bg.png") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.contains("missing picture machine/machine_black11.png"));
    ASSERT_NE(l->getCardShade(0), nullptr);
    EXPECT_EQ(l->getCardShade(0)->getContentSize(), engine::Size());
    // Still playable: the doors open and the arrows work.
    tap(Vec2(320, 300));
    l->doRight();
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
}

TEST_F(LobbyCarouselTest, TheContainerPositionSelectsTheNearestCard)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    struct Case {
        float x;
        int selected;
    };
    for (const Case& c : {Case{-119, 0}, Case{-120, 1}, Case{-359, 1}, Case{-360, 2}, Case{-2400, 10}}) {
        l->getCarouselView()->setContentOffset(Vec2(c.x, 0), false);
        EXPECT_EQ(dm()->selectedMachineSlot, c.selected) << "x " << c.x;
        EXPECT_EQ(l->getMachineNameLabel()->getString(), dm()->machinesSorted[c.selected]->name) << "x " << c.x;
    }
    // Bounced past the first card: nothing changes.
    l->getCarouselView()->setContentOffset(Vec2(-360, 0), false);
    l->getCarouselView()->setContentOffset(Vec2(40, 0), false);
    EXPECT_EQ(dm()->selectedMachineSlot, 2);
    EXPECT_EQ(l->getMachineNameLabel()->getString(), dm()->machinesSorted[2]->name);
    // Bounced past the last card: no card is selected by that move.
    l->getCarouselView()->setContentOffset(Vec2(-2400 - 150, 0), false);
    EXPECT_EQ(dm()->selectedMachineSlot, 2);
}

TEST_F(LobbyCarouselTest, CardsScaleByTheirPlaceOnTheScreen)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // Set-up centres card 0.
    EXPECT_FLOAT_EQ(l->getCard(0)->getScale(), 1.0f);
    // Card 1 centred on the left edge, 2 at a quarter, 3 three quarters across; 4 and on off screen.
    l->getCarouselView()->setContentOffset(Vec2(-560, 0), false);
    EXPECT_FLOAT_EQ(l->getCard(1)->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(l->getCardShade(1)->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(l->getCard(2)->getScale(), 0.9375f);
    EXPECT_FLOAT_EQ(l->getCard(3)->getScale(), 0.875f);
    EXPECT_FLOAT_EQ(l->getCard(0)->getScale(), 1.0f);  // off screen: keeps its last scale
    for (int i = 4; i < MainScene::kCards; ++i) EXPECT_FLOAT_EQ(l->getCard(i)->getScale(), 0.6f) << i;
    // Card 2 on the right edge.
    l->getCarouselView()->setContentOffset(Vec2(-160, 0), false);
    EXPECT_FLOAT_EQ(l->getCard(2)->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(l->getCard(1)->getScale(), 0.9375f);
    EXPECT_FLOAT_EQ(l->getCard(0)->getScale(), 0.875f);
}

TEST_F(LobbyCarouselTest, ArrowsMoveOneCardAndStopAtBothEnds)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doLeft();
    EXPECT_EQ(dm()->selectedMachineSlot, 0);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, 0.0f);
    l->doRight();
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, -240.0f);
    for (int i = 0; i < 12; ++i) l->doRight();
    EXPECT_EQ(dm()->selectedMachineSlot, 10);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, -2400.0f);
    l->doLeft();
    EXPECT_EQ(dm()->selectedMachineSlot, 9);
}

TEST_F(LobbyCarouselTest, TheLobbyReopensOnTheSlotItWasLeftOn)
{
    dm()->selectedMachineSlot = 10;
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, -2400.0f);
    EXPECT_EQ(dm()->selectedMachineSlot, 10);
    l->doRight();
    EXPECT_EQ(dm()->selectedMachineSlot, 10);
}

TEST_F(LobbyCarouselTest, TheMainButtonFollowsTheSelectedMachinesState)
{
    // Machine 1 repairing for five minutes, machine 2 new, the rest as for a new player.
    DataManager* d = dm();
    d->machines[0].state = 2;
    d->machines[0].time = kNow + 300;
    d->machines[1].state = 3;
    d->machines[1].unlocked = 1;
    d->SaveData();
    d->cube = 0;
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // New first, then open, then repairing, then locked.
    ASSERT_EQ(d->machinesSorted[0]->number, 2);
    ASSERT_EQ(d->machinesSorted[1]->number, 11);
    ASSERT_EQ(d->machinesSorted[2]->number, 1);
    EXPECT_EQ(l->getCardBadge(0)->getOpacity(), 255);
    EXPECT_EQ(l->getCardBadge(2)->getOpacity(), 255);
    EXPECT_EQ(l->getRepairLabel(2)->getOpacity(), 255);

    struct Case {
        int slot;
        bool start, unlock, quick;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, true, false, false}, Case{2, false, false, true}}) {
        l->getCarouselView()->setContentOffset(Vec2(-240.0f * c.slot, 0), false);
        ASSERT_EQ(d->selectedMachineSlot, c.slot);
        EXPECT_EQ(shown(l->getStartButton()), c.start) << c.slot;
        EXPECT_EQ(hidden(l->getStartButton()), !c.start) << c.slot;
        EXPECT_EQ(shown(l->getQuickStartButton()), c.quick) << c.slot;
        EXPECT_TRUE(hidden(l->getUnlockButton())) << c.slot;
        EXPECT_EQ(l->getPriceLabel()->getOpacity(), 0) << c.slot;
    }

    // A locked machine shows the unlock button with its price; too few cubes leave it disabled.
    l->getCarouselView()->setContentOffset(Vec2(-240.0f * 3, 0), false);
    const stMachineInfo* locked = d->machinesSorted[3];
    ASSERT_EQ(locked->state, 0);
    EXPECT_EQ(l->getUnlockButton()->getOpacity(), 255);
    EXPECT_FALSE(l->getUnlockButton()->isEnabled());
    EXPECT_TRUE(hidden(l->getStartButton()));
    EXPECT_EQ(l->getPriceLabel()->getOpacity(), 255);
    EXPECT_EQ(l->getPriceLabel()->getString(), std::to_string(locked->unlockPrice));

    // With enough cubes the same selection enables it.
    d->cube = locked->unlockPrice;
    l->getCarouselView()->setContentOffset(Vec2(-240.0f * 3 - 10, 0), false);
    EXPECT_TRUE(shown(l->getUnlockButton()));
}

TEST_F(LobbyCarouselTest, AnEndedRepairSeenBySelectionOpensTheMachine)
{
    dm()->machines[0].state = 2;
    dm()->machines[0].time = kNow + 5;
    dm()->SaveData();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    // Open machine 11 first, then the repairing machine 1.
    ASSERT_EQ(dm()->machinesSorted[1]->number, 1);
    engine::Clock::setVirtual(static_cast<double>(kNow + 10));
    l->getCarouselView()->setContentOffset(Vec2(-240, 0), false);
    // The record is open at once; this update still shows what it read at its start.
    EXPECT_EQ(dm()->machines[0].state, 1);
    EXPECT_TRUE(shown(l->getQuickStartButton()));
    // The next selection shows it open.
    l->getCarouselView()->setContentOffset(Vec2(-250, 0), false);
    EXPECT_TRUE(shown(l->getStartButton()));
}

TEST_F(LobbyCarouselTest, ASwipeScrollsTheCarouselAndPressesNoCard)
{
    machinePictures();
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    const Vec2 centre = cardOnScreen(l, 0);
    drag(centre + Vec2(80, 0), centre + Vec2(-160, 0));
    EXPECT_FLOAT_EQ(l->getCarouselView()->getContentOffset().x, -240.0f);
    EXPECT_EQ(dm()->selectedMachineSlot, 1);
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    // The swipe began on card 0 (open): a press there would have left for play.
    frames(2);
    EXPECT_EQ(lobby(), l);
}

} // namespace
