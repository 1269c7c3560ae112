// The shop opened over play from the full-collection popup: always on the room tab, above the machine, with
// play's own buttons and keys dead under it; a crane drawn there stays owned through the next drop, and
// leaving play with the shop open leaves it ready for the lobby.
#include "GameSceneFixture.h"

#include "InAppManager.h"
#include "MainScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Vec2;
using K = engine::EventKeyboard::KeyCode;

class ShopPlayTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        InAppManager::releaseInstance();
    }
    void TearDown() override
    {
        InAppManager::releaseInstance();
        GameSceneTest::TearDown();
    }
    static InAppManager* shop() { return InAppManager::getInstance(); }

    // Aiming, then the full-collection popup's shop button.
    void openShopFromFullPopup()
    {
        ASSERT_TRUE(waitAiming());
        game->popups.doInvenFull(game->round);
        ASSERT_EQ(game->round.playState, PlayState::CollectionFull);
        game->doGoShop();
        frames(1);
        ASSERT_TRUE(shop()->isOpenOn(game));
    }
};

TEST_F(ShopPlayTest, TheShopOpensOnTheRoomTabOverPlayAndPlaysControlsAreDeadUnderIt)
{
    enter(11, [](DataManager& d) {
        d.SaveTuto(TutorialStep::Done);
        d.shopTab = InAppManager::kTabCranes;
    });
    openShopFromFullPopup();
    InAppManager* s = shop();
    EXPECT_EQ(game->round.playState, PlayState::Aiming);  // the popup it came from is closed
    EXPECT_EQ(s->shopBg->getParent(), game);
    EXPECT_EQ(s->shopBg->getLocalZOrder(), 8);
    EXPECT_EQ(s->listView->getLocalZOrder(), 9);
    EXPECT_EQ(s->effectLayer->getLocalZOrder(), 10);
    EXPECT_TRUE(s->listView);
    EXPECT_EQ(dm()->shopTab, InAppManager::kTabRooms);

    const float x = game->crane.body()->getPositionX();
    const int gold = dm()->gold;
    engine::LogCapture log;
    // The arrow keys, the drop key and fingers on the controls, the toy list and the crane all do nothing.
    key(K::KEY_LEFT_ARROW, true);
    frames(30);
    key(K::KEY_LEFT_ARROW, false);
    key(K::KEY_SPACE, true);
    key(K::KEY_SPACE, false);
    const engine::Size vs = game->visibleSize;
    for (const Vec2& at : {Vec2(vs.width / 2 - 187, vs.height / 2 - 447), Vec2(vs.width / 2 + 187, vs.height / 2 - 447),
                           Vec2(vs.width / 2 + 278, vs.height / 2 + 506), game->crane.body()->getPosition()}) {
        auto* d = engine::Director::getInstance()->getEventDispatcher();
        d->handleTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
        frames(20);
        d->handleTouch(engine::EventTouch::EventCode::ENDED, 0, at);
    }
    frames(5);
    EXPECT_FLOAT_EQ(game->crane.body()->getPositionX(), x);
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_EQ(dm()->gold, gold);
    EXPECT_FALSE(log.contains("push"));
    EXPECT_TRUE(s->isOpen());

    // Play's tick feeds the popup the cube count, also on the play scene's own label.
    dm()->cube = 4321;
    frames(1);
    EXPECT_EQ(s->cubeLabel->getString(), "4321");
    EXPECT_EQ(game->hud.cubeLabel->getString(), "4321");
    EXPECT_EQ(s->goldLabel->getString(), game->hud.goldText);

    // The back key closes the shop alone; then the controls work again.
    backKey();
    EXPECT_FALSE(s->isOpen());
    EXPECT_EQ(game->round.playState, PlayState::Aiming);
    EXPECT_NE(dm()->lobbyState, 2);  // a shop closed over play leaves the next lobby alone
    key(K::KEY_LEFT_ARROW, true);
    frames(30);
    key(K::KEY_LEFT_ARROW, false);
    EXPECT_LT(game->crane.body()->getPositionX(), x);
}

TEST_F(ShopPlayTest, ACraneDrawnOverPlayIsOwnedAndSurvivesTheNextDrop)
{
    enter(11, [](DataManager& d) {
        d.SaveTuto(TutorialStep::Done);
        d.cube = 1000;
        d.SaveCube();
        for (int i = 0; i < DataManager::kCranes; ++i) d.cranes[static_cast<size_t>(i)].level = i == 2 ? 0 : 10;
    });
    openShopFromFullPopup();
    InAppManager* s = shop();
    ASSERT_TRUE(s->tabCrane->isEnabled());
    s->tabCrane->activate();
    // Only crane 3, not owned yet, can be drawn.
    ASSERT_EQ(s->drawCandidates, std::vector<int>{2});
    s->btnDraw->activate();
    ASSERT_TRUE(runUntil([&] { return s->btnResultDone && s->btnResultDone->isEnabled(); }, 60 * 6));
    const int drawn = s->drawnCrane;
    s->btnResultDone->activate();
    backKey();
    ASSERT_FALSE(s->isOpen());
    EXPECT_EQ(dm()->cube, 0);

    // Pick the drawn crane from the crane list and drop it.
    game->lists.doChangeCrane(game->round, 0);
    game->lists.selectedCrane = drawn + 1;
    game->lists.doChangeCrane(game->round, 3);
    ASSERT_TRUE(waitAiming());
    engine::LogCapture log;
    key(K::KEY_SPACE, true);
    key(K::KEY_SPACE, false);
    frames(2);
    EXPECT_TRUE(log.hasLine("push")) << "the drawn crane was not dropped";
    EXPECT_EQ(dm()->craneType, drawn + 1);
    EXPECT_GE(dm()->cranes[static_cast<size_t>(drawn)].level, 1);
    EXPECT_EQ(dm()->cranes[static_cast<size_t>(drawn)].trialPlays, -1);
}

TEST_F(ShopPlayTest, LeavingPlayWithTheShopOpenLeavesItReadyForTheLobby)
{
    enter(11, [](DataManager& d) { d.SaveTuto(TutorialStep::Done); });
    openShopFromFullPopup();
    game->doPause();
    frames(2);
    MainScene* lobby = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* l = dynamic_cast<MainScene*>(child)) lobby = l;
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(shop()->canOpen, 1);
    EXPECT_FALSE(shop()->isOpen());
    lobby->doShop();
    EXPECT_TRUE(shop()->isOpenOn(lobby->getPopupLayer()));
}

} // namespace
