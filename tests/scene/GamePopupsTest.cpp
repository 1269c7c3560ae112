// The popups of play and the play tutorial: buying gold with cubes, the video offer without a host, the full
// collection's ways out, and a new player's first visit from moving to leaving, then the crane step.
#include "GameSceneFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

using namespace engine;

namespace {
// Looks exactly two levels under the panel and returns the first MenuItemImage in child order, or
// null when there is none. The popup must be open, since the panel is read straight away.
MenuItemImage* buyButton(GameScene* game)
{
    // The buy button is the first item of the popup's menu.
    for (Node* child : game->popup.panel()->getChildren())
        for (Node* item : child->getChildren())
            if (auto* b = dynamic_cast<MenuItemImage*>(item)) return b;
    return nullptr;
}
} // namespace

TEST_F(GameSceneTest, BuyingGoldNeedsAThousandCubesAndCountsTheGoldIn)
{
    // 5 gold is below the 10 a drop costs, so the drop is refused, and 999 cubes is one short of
    // the price.
    enter(11, [](DataManager& d) {
        d.gold = 5;
        d.cube = 999;
        d.SaveGold();
        d.SaveCube();
    });
    ASSERT_TRUE(waitAiming());
    // A far negative value holds the timed refill off, so no refilled gold mixes into the exact
    // sums below: 5 + 500 must give 505.
    dm()->refillElapsed = -100000;
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::GoldLess);
    MenuItemImage* buy = buyButton(game);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->isEnabled());
    // Called directly, past the disabled button, to show that the handler checks the price itself:
    // no cube is taken and the popup stays open.
    game->popups.doGoldLess(1);
    EXPECT_EQ(dm()->cube, 999);
    EXPECT_EQ(game->round.playState, PlayState::GoldLess);
    game->doClose();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);

    // Changed in memory only, while the store was last given 999. The 0 read from the Cube key
    // below therefore shows that the purchase itself was saved.
    dm()->cube = 1000;
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::GoldLess);
    EXPECT_TRUE(buyButton(game)->isEnabled());
    game->popups.doGoldLess(1);
    EXPECT_EQ(dm()->cube, 0);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 0);
    EXPECT_EQ(dm()->pendingGold, 500);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    // The 500 needs 25 steps, so 200 frames leave room for up to eight frames a step.
    frames(200);  // counted in: 20 a step
    EXPECT_EQ(dm()->gold, 505);
    EXPECT_EQ(dm()->pendingGold, 0);
    EXPECT_EQ(store()->getIntegerForKey("Gold"), 505);
}

TEST_F(GameSceneTest, TheGoldVideoWithoutAHostOnlyClosesThePopup)
{
    enter(11, [](DataManager& d) {
        d.gold = 0;
        d.SaveGold();
    });
    ASSERT_TRUE(waitAiming());
    dm()->refillElapsed = -100000;
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::GoldLess);
    // Choice 2 is the video, where choice 1 pays with cubes. With nobody to show a video the popup
    // must still close, or the player would be stuck in it, and no gold may be promised.
    game->popups.doGoldLess(2);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->pendingGold, 0);
}

TEST_F(GameSceneTest, TheGoldVideoWithAHostAsksForOneAndClosesThePopup)
{
    PlayHost host;
    HostBridge::install(&host);
    enter(11, [](DataManager& d) {
        d.gold = 0;
        d.SaveGold();
    });
    ASSERT_TRUE(waitAiming());
    dm()->refillElapsed = -100000;
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::GoldLess);
    // PlayHost only records the call and reports no finished video, so the popup closes on the
    // request, without waiting for a result.
    game->popups.doGoldLess(2);
    EXPECT_EQ(dm()->adRewardKind, 3);
    EXPECT_EQ(host.count("unityadstart"), 1);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
}

TEST_F(GameSceneTest, FullCollectionGoesToTheRoomsWithoutRestoringAnything)
{
    enter(11, [](DataManager& d) {
        // Each toy number is placed once: 1 to 10 in the first room, then one for each box slot.
        // The counter ends one past the last number used, so the loop over toyCount marks exactly
        // the placed toys as owned, toy t at index t - 1.
        int toy = 1;
        for (int s = 0; s < 10; ++s) d.rooms[0].slotToy[s] = toy++;
        for (stBoxInfo& slot : d.box) slot.toy = toy++;
        for (int t = 1; t < toy; ++t) d.toyCount[t - 1] = 1;
    });
    ASSERT_TRUE(waitAiming());
    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::CollectionFull);
    // The shop button closes the popup for the shop over play (ShopPlayTest), which the back key closes alone.
    game->doGoShop();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    backKey();

    game->doCheckPush();
    ASSERT_EQ(game->round.playState, PlayState::CollectionFull);
    game->doGoCollection();
    frames(2);
    EXPECT_EQ(GameScene::running(), nullptr);
    // Still the out-of-order mark written on entry; leaving for the rooms does not clear it.
    EXPECT_EQ(store()->getIntegerForKey("Machine11State"), 2);
    EXPECT_EQ(store()->getInteger64ForKey("Machine11Time"), kNow + 300);
}

TEST_F(GameSceneTest, ANewPlayersFirstVisitMovesThenDropsForFreeThenLeaves)
{
    enter(11, [](DataManager& d) { d.SaveTuto(TutorialStep::MoveAndDrop); });
    // waitAiming would not do here: the fill leads into TutorialMove instead of Aiming.
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::TutorialMove; }, 600));
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 2u);  // hands under left and right
    frames(5);
    EXPECT_FALSE(game->hud.btnDown->isEnabled());
    // Nor can the key drop while the button is off.
    key(engine::EventKeyboard::KeyCode::KEY_SPACE, true);
    EXPECT_FALSE(game->hud.isHeld(PlayHud::Control::Drop));
    key(engine::EventKeyboard::KeyCode::KEY_SPACE, false);
    EXPECT_EQ(game->round.playState, PlayState::TutorialMove);

    // One direction is not enough. The state stays at TutorialMove after left and goes on only
    // when right has been used and released too.
    game->hud.btnLeft->selected();
    frames(5);
    game->hud.btnLeft->unselected();
    EXPECT_EQ(game->round.playState, PlayState::TutorialMove);
    game->hud.btnRight->selected();
    frames(5);
    game->hud.btnRight->unselected();
    EXPECT_EQ(game->round.playState, PlayState::FreeDrop);
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 1u);  // the hand under the drop button
    frames(1);
    EXPECT_TRUE(game->hud.btnDown->isEnabled());

    // Dropping is free in the tutorial, and the first drop moves the tutorial on.
    int gold = dm()->gold;
    game->doCheckPush();
    EXPECT_EQ(game->round.playState, PlayState::Dropping);
    EXPECT_EQ(dm()->gold, gold);
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::CatchAndLeave);
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 0u);

    // Five prizes later the hand points at the pause button, and leaving stores the next step.
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::FreeDrop || game->round.playState == PlayState::Prize; }, 1500));
    // The free drop may or may not win something, so both endings are accepted and any prize is
    // closed to get back to FreeDrop.
    if (game->round.playState == PlayState::Prize) closeAllPrizes();
    ASSERT_EQ(game->round.playState, PlayState::FreeDrop);
    // Set by hand so that a single catch reaches five; it also overwrites whatever the free drop
    // won.
    game->round.tutorialWins = 4;
    ASSERT_TRUE(runUntil([&] { return game->round.hasCrane; }, 60));
    // The crane's entry takes two seconds, about 120 frames, and must be over before carryOut
    // moves it.
    frames(130);
    std::vector<size_t> one;
    // Picks the first toy the player does not own yet, because a duplicate would bring its
    // conversion into the prize popup. The loop stops as soon as one is found.
    for (size_t i = 0; i < game->toyList.size() && one.empty(); ++i)
        if (dm()->toyCount[game->toyList[i].toyNumber - 1] == 0) one.push_back(i);
    ASSERT_FALSE(one.empty());
    carryOut({one[0]});
    // carryOut leaves the claw at the end of its rise, so this one frame judges the grab.
    frames(1);
    EXPECT_EQ(game->round.tutorialWins, 5);
    // The fifth win is counted while the prize still shows; the leaving step begins only once the
    // popups are closed.
    closeAllPrizes();
    EXPECT_EQ(game->round.playState, PlayState::TutorialLeave);
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 1u);
    game->doPause();
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::OpenShopAndDraw);
}

TEST_F(GameSceneTest, TheCraneStepPointsAtTheCraneAndTappingItEndsThePlayTutorial)
{
    enter(11, [](DataManager& d) { d.SaveTuto(TutorialStep::ChangeCrane); });
    ASSERT_TRUE(runUntil([&] { return game->round.playState == PlayState::Aiming; }, 600));
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 1u);
    // Lets the crane finish coming in, so the tap lands where it stands.
    frames(130);
    LogCapture log;
    // The reward goes into the pending gold, so it is measured as a difference from what was
    // already waiting.
    int pending = dm()->pendingGold;
    tap(game->crane.body()->getPosition());
    EXPECT_EQ(game->round.playState, PlayState::CraneList);
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::Done);
    EXPECT_EQ(dm()->pendingGold, pending + 300);
    EXPECT_TRUE(log.hasLine("____TUTO END____"));
    EXPECT_EQ(game->tutorialLayer->getChildrenCount(), 0u);
}

// Each popup is opened from Aiming and must return there before the next one opens, so a back key
// that fails to close one shows at that popup.
TEST_F(GameSceneTest, EachPopupClosesByTheBackKey)
{
    enter(11);
    ASSERT_TRUE(waitAiming());
    game->lists.doToyList(game->round, 0);
    ASSERT_EQ(game->round.playState, PlayState::ToyList);
    backKey();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    game->lists.doChangeCrane(game->round, 0);
    ASSERT_EQ(game->round.playState, PlayState::CraneList);
    backKey();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    game->popups.doInvenFull(game->round);
    ASSERT_EQ(game->round.playState, PlayState::CollectionFull);
    backKey();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    // The state returns to Aiming at once, but the panel still needs frames for its closing
    // animation.
    frames(30);  // the panel shrinks away and is gone
    int panels = 0;
    // The popup layer itself also sits at z order 5, so the cast to Sprite keeps it out of the
    // count and leaves only leftover panels.
    for (Node* child : game->getChildren())
        if (child->getLocalZOrder() == 5 && dynamic_cast<Sprite*>(child)) ++panels;
    EXPECT_EQ(panels, 0);
}
