// The crane and toy lists of play: which button the centred crane shows, the arrows at both ends, borrowing
// the offered crane, the remembered offsets, the centred item's scale, and the toy list's bounces.
#include "GameSceneFixture.h"

#include "engine/scene/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
// Enabled state and opacity are checked together, so a button caught halfway through a fade, or
// invisible but still touchable, is neither shown nor hidden. A null button fails both checks too,
// so a button that was never built cannot pass as hidden.
bool shown(const RefPtr<MenuItemImage>& b) { return b && b->isEnabled() && b->getOpacity() == 255; }
bool hidden(const RefPtr<MenuItemImage>& b) { return b && !b->isEnabled() && b->getOpacity() == 0; }
} // namespace

// In doChangeCrane, action 0 opens the list, 1 steps back and 2 steps forward. selectedCrane
// counts from 1 and each crane takes 290 units, so crane n rests at -(n - 1) * 290. Twelve steps
// from crane 1 are three more than the nine needed: the list must stop at crane 10, at -2610, in
// both the saved offset and the view.
TEST_F(GameSceneTest, CraneListArrowsStopAtBothEndsAndRememberTheOffset)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->lists.doChangeCrane(game->round, 0);
    ASSERT_EQ(game->round.playState, PlayState::CraneList);
    ASSERT_TRUE(game->lists.craneListView);
    EXPECT_EQ(game->lists.selectedCrane, 1);
    game->lists.doChangeCrane(game->round, 1);  // previous on crane 1
    EXPECT_EQ(game->lists.selectedCrane, 1);
    EXPECT_FLOAT_EQ(dm()->craneListScrollX, 0);
    for (int i = 0; i < 12; ++i) game->lists.doChangeCrane(game->round, 2);
    EXPECT_EQ(game->lists.selectedCrane, 10);
    EXPECT_FLOAT_EQ(dm()->craneListScrollX, -9 * 290.0f);
    EXPECT_FLOAT_EQ(game->lists.craneListView->getContentOffset().x, -9 * 290.0f);
    // The centred crane is the largest; one at the screen's edge is the smallest.
    EXPECT_FLOAT_EQ(game->lists.craneItems[9]->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(game->lists.craneItems[8]->getScale(), 0.8f);
}

TEST_F(GameSceneTest, ClosingTheCraneListAlwaysBuildsANewCrane)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    // Held, so the new crane cannot be given the old one's freed address.
    Sprite* before = game->crane.body();
    before->retain();
    game->lists.doChangeCrane(game->round, 0);
    game->doClose();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_FALSE(game->lists.craneListView);
    EXPECT_NE(game->crane.body(), before);
    // Only EXPECT checks stand between retain and release. An ASSERT there would return early on
    // failure and leak the old sprite.
    before->release();
}

TEST_F(GameSceneTest, OwnedCranesShowUseAndTheOfferWithoutAVideoShowsOnlyCancel)
{
    enter(11);  // no host: no video can be shown
    ASSERT_TRUE(waitAiming());
    // Zero would make the scroll below land on crane 1, which shows Use, so the checks for the
    // offer would have nothing to test.
    ASSERT_NE(game->round.adCrane, 0);
    game->lists.doChangeCrane(game->round, 0);
    EXPECT_TRUE(shown(game->lists.btnUse));
    EXPECT_TRUE(hidden(game->lists.btnUseAd));
    EXPECT_TRUE(hidden(game->lists.btnCancel));
    // adCrane is an index from 0 while selectedCrane counts from 1: index 4 would scroll to -1160
    // and select crane 5.
    dm()->craneListScrollX = -290.0f * static_cast<float>(game->round.adCrane);
    game->lists.craneListView->setContentOffset(Vec2(dm()->craneListScrollX, 0));
    EXPECT_EQ(game->lists.selectedCrane, game->round.adCrane + 1);
    EXPECT_TRUE(hidden(game->lists.btnUse));
    EXPECT_TRUE(hidden(game->lists.btnUseAd));
    EXPECT_TRUE(shown(game->lists.btnCancel));
}

TEST_F(GameSceneTest, WithAVideoTheOfferedCraneIsLentForThreePlays)
{
    PlayHost host;
    HostBridge::install(&host);
    enter(11);
    ASSERT_TRUE(waitAiming());
    dm()->adAvailable = 1;
    int offered = game->round.adCrane;
    ASSERT_NE(offered, 0);
    game->lists.doChangeCrane(game->round, 0);
    // Moving the view is enough: its scrolling reselects the centred crane and switches the
    // buttons, with no call to doChangeCrane.
    game->lists.craneListView->setContentOffset(Vec2(-290.0f * static_cast<float>(offered), 0));
    ASSERT_TRUE(shown(game->lists.btnUseAd));
    game->lists.btnUseAd->activate();
    // No frame runs between the press and these checks, so the reward, the loan, the closing of
    // the list and the new crane must all be done within activate().
    EXPECT_EQ(host.count("unityadstart"), 1);
    EXPECT_EQ(dm()->adRewardKind, 0);
    EXPECT_EQ(dm()->craneType, offered + 1);
    EXPECT_EQ(dm()->cranes[offered].level, 1);
    EXPECT_EQ(dm()->cranes[offered].trialPlays, 3);
    EXPECT_EQ(game->round.startCraneType, 1);  // leaving or using it up gives crane 1 back
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_TRUE(game->round.hasCrane);
}

TEST_F(GameSceneTest, OpeningTheListWithALoanOnItsLastPlayKeepsTheCraneToRestore)
{
    enter(11);
    dm()->craneType = 6;
    dm()->cranes[5].level = 1;
    // Index 5 is crane 6, the borrowed one in use. Opening the list on its last play must leave
    // startCraneType at 1 and not replace it with the 6 found in craneType.
    dm()->cranes[5].trialPlays = 1;
    ASSERT_TRUE(waitAiming());
    game->lists.doChangeCrane(game->round, 0);
    EXPECT_EQ(game->round.startCraneType, 1);
    // The list opens where it was left, not on the crane in use.
    EXPECT_EQ(game->lists.selectedCrane, 1);
}

TEST_F(GameSceneTest, UsingAnOwnedCraneMakesItTheOneToKeep)
{
    enter(11, [](DataManager& d) { d.cranes[2].level = 3; });
    ASSERT_TRUE(waitAiming());
    game->lists.doChangeCrane(game->round, 0);
    game->lists.doChangeCrane(game->round, 2);
    game->lists.doChangeCrane(game->round, 2);
    EXPECT_EQ(game->lists.selectedCrane, 3);
    ASSERT_TRUE(shown(game->lists.btnUse));
    game->lists.btnUse->activate();
    EXPECT_EQ(dm()->craneType, 3);
    // Unlike a loan, choosing an owned crane moves startCraneType along with craneType, so there
    // is no earlier crane left to go back to.
    EXPECT_EQ(game->round.startCraneType, 3);
    // Level 3 adds 60% of the base power (80 x 0.3 x 2).
    EXPECT_EQ(game->crane.power(), 80 + 48);
}

TEST_F(GameSceneTest, AClosedCraneListsButtonsChooseLendAndRebuildNothing)
{
    enter(11, [](DataManager& d) { d.cranes[2].level = 3; });
    ASSERT_TRUE(waitAiming());
    const int type = dm()->craneType;
    const int plays = dm()->cranes[2].trialPlays;
    // If crane 3 were already in use, an action that wrongly chose it would change nothing and go
    // unnoticed.
    ASSERT_NE(type, 3);
    for (int action : {1, 2, 3, 4}) {
        // After the first pass the list reopens at crane 3, where it was left, so the loop that
        // steps to it has nothing to do.
        game->lists.doChangeCrane(game->round, 0);
        ASSERT_EQ(game->round.playState, PlayState::CraneList);
        while (game->lists.selectedCrane < 3) game->lists.doChangeCrane(game->round, 2);
        // Cancelled: the panel shrinks away for a moment, its buttons still under the finger.
        game->doClose();
        ASSERT_EQ(game->round.playState, PlayState::Aiming);
        // Counted after the close and compared before any frame runs, so the shrinking panel
        // cannot alter the number; only a strip added by the action can.
        const size_t children = game->getChildrenCount();
        const float offset = dm()->craneListScrollX;
        game->lists.doChangeCrane(game->round, action);
        EXPECT_FALSE(game->lists.craneListView) << action;
        EXPECT_FALSE(game->lists.toyListView) << action;
        EXPECT_EQ(game->getChildrenCount(), children) << action << ": a strip was left on the machine";
        // Crane 3 has neighbours on both sides, so a previous or next that still worked would show
        // up here as 2 or 4.
        EXPECT_EQ(game->lists.selectedCrane, 3) << action;
        EXPECT_FLOAT_EQ(dm()->craneListScrollX, offset) << action;
        EXPECT_EQ(dm()->craneType, type) << action;
        EXPECT_EQ(game->round.startCraneType, type) << action;
        EXPECT_EQ(dm()->cranes[2].level, 3) << action;
        EXPECT_EQ(dm()->cranes[2].trialPlays, plays) << action;
        frames(30);
    }
}

TEST_F(GameSceneTest, ToyListArrowsStayOnTheFirstAndLastToy)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->lists.doToyList(game->round, 0);
    ASSERT_EQ(game->round.playState, PlayState::ToyList);
    ASSERT_TRUE(game->lists.toyListView);
    // The saved lists are indexed from 0, so machine 11 is entry 10. GameData::machineToys takes
    // the machine's number itself.
    const int n = static_cast<int>(dm()->machineToys[10].size());
    EXPECT_EQ(dm()->toyListPage, 0);
    game->lists.doToyList(game->round, 1);
    EXPECT_EQ(dm()->toyListPage, 0);
    // Reaching the last page takes n - 1 steps, so four of these press against the end. With 12
    // toys, 15 calls stop at page 11, offset -2200.
    for (int i = 0; i < n + 3; ++i) game->lists.doToyList(game->round, 2);
    EXPECT_EQ(dm()->toyListPage, n - 1);
    EXPECT_FLOAT_EQ(dm()->toyListScrollX[10], -200.0f * static_cast<float>(n - 1));
    game->lists.doToyList(game->round, 1);
    EXPECT_EQ(dm()->toyListPage, n - 2);
    // Not owned: the name and value are hidden.
    EXPECT_EQ(game->lists.toyNameLabel->getString(), "???");
    EXPECT_EQ(game->lists.toyValueLabel->getString(), "???");
    EXPECT_FLOAT_EQ(game->lists.toyItems[static_cast<size_t>(n - 2)]->getScale(), 1.0f);
    game->doClose();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_FALSE(game->lists.toyListView);
}

TEST_F(GameSceneTest, AnOwnedToyShowsItsNameAndValue)
{
    // The list opens on page 0, so owning the machine's first toy fills the labels without any
    // scrolling.
    int t = GameData::machineToys(11)[0];
    enter(11, [t](DataManager& d) { d.AddToy(t); });
    ASSERT_TRUE(waitAiming());
    game->lists.doToyList(game->round, 0);
    EXPECT_EQ(game->lists.toyNameLabel->getString(), GameData::nameOf(*GameData::toy(t)));
    EXPECT_EQ(game->lists.toyValueLabel->getString(), std::to_string(GameData::toy(t)->cubeValue) + " Cubes");
}

TEST_F(GameSceneTest, BouncingPastEitherEndOfAListChangesNothingOutsideIt)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->lists.doToyList(game->round, 0);
    const int n = static_cast<int>(dm()->machineToys[10].size());
    game->lists.toyListView->setContentOffset(Vec2(-200.0f * static_cast<float>(n - 1), 0));
    ASSERT_EQ(dm()->toyListPage, n - 1);
    // Dragged far past the last toy, as a bounce does: the centre lies beyond the list.
    game->lists.toyListView->setContentOffset(Vec2(-200.0f * static_cast<float>(n + 2), 0));
    // An offset for index n + 2 is three toys past the last, and the page must not follow it.
    EXPECT_EQ(dm()->toyListPage, n - 1);
    game->lists.toyListView->setContentOffset(Vec2(150, 0));
    // At +150 the centre lies three quarters of a step before the first toy. The page stays at the
    // last valid one instead of snapping to 0: an offset beyond the list is ignored, not clamped
    // to the nearer end.
    EXPECT_EQ(dm()->toyListPage, n - 1);
    game->doClose();

    game->lists.doChangeCrane(game->round, 0);
    game->lists.craneListView->setContentOffset(Vec2(-290.0f * 12, 0));
    // -3480 is where a thirteenth crane would be, and there are ten. Only the range is checked, so
    // keeping the old selection or stopping at the last crane would both pass.
    EXPECT_GE(game->lists.selectedCrane, 1);
    EXPECT_LE(game->lists.selectedCrane, 10);
}
