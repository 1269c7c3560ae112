// The shop's crane draw over the lobby: who may be drawn, what a draw costs and stores (at once), the result's
// titles and power count-up, the stars, the tutorial's free draw, and a draw cut short by closing the shop.
#include "ShopFixture.h"

namespace {

class ShopDrawTest : public ShopFixture {};

TEST_F(ShopDrawTest, ACraneAtLevelOneCountsItsPowerFrom100To130AndIsStoredAtThePress)
{
    // Only crane 4 (power 100) can be drawn: every other crane is at the highest level.
    craneLevels({10, 10, 10, 1, 10, 10, 10, 10, 10, 10});
    dm()->cube = 1500;
    lobbyWithShop(InAppManager::kTabCranes);
    InAppManager* s = shop();
    ASSERT_EQ(s->drawCandidates, std::vector<int>{3});
    EXPECT_TRUE(s->btnDraw->isEnabled());
    EXPECT_EQ(s->drawBadge->getOpacity(), 255);

    engine::LogCapture log;
    ASSERT_TRUE(press(s->btnDraw.get()));
    // Paid and levelled in the same save, before any animation.
    EXPECT_EQ(dm()->cube, 500);
    EXPECT_EQ(store()->getIntegerForKey("Cube"), 500);
    EXPECT_EQ(store()->getIntegerForKey("Crane4Lv"), 2);
    EXPECT_EQ(dm()->cranes[3].trialPlays, -1);
    EXPECT_FALSE(s->btnDraw->isEnabled());
    // The machine fades out as the box starts to shake, gone within a third of a second.
    EXPECT_GT(s->drawMachine->getOpacity(), 0);
    seconds(0.3);
    EXPECT_EQ(s->drawMachine->getOpacity(), 0);

    seconds(2.4);
    ASSERT_NE(s->result.panel(), nullptr);
    EXPECT_TRUE(log.hasLine("SOUND : sound/change.WAV"));
    EXPECT_EQ(s->powerText->getString(), "Lv.1 -> Lv.2");
    EXPECT_FALSE(s->btnResultDone->isEnabled());
    // The count-up starts 0.2 s into the result, one point every 0.05 s: about halfway 0.75 s later.
    seconds(0.95);
    EXPECT_EQ(s->drawRunning, 1);
    const std::string half = s->powerLabel->getString();
    EXPECT_TRUE(half >= "POWER : 112" && half <= "POWER : 118") << half;
    seconds(0.9);
    EXPECT_EQ(s->powerLabel->getString(), "POWER : 130");
    EXPECT_TRUE(s->btnResultDone->isEnabled());
    // The lobby tick throws stars once the count-up has run a second.
    int stars = 0;
    for (engine::Node* child : s->effectLayer->getChildren())
        if (child->getLocalZOrder() == 1 && child != s->drawFlash.get()) ++stars;
    EXPECT_GT(stars, 0);

    ASSERT_TRUE(press(s->btnResultDone.get()));
    EXPECT_EQ(s->drawRunning, 0);
    EXPECT_EQ(s->effectLayer->getChildByTag(InAppManager::kTagResultBackdrop), nullptr);
    EXPECT_EQ(s->effectLayer->getChildByTag(InAppManager::kTagDrawnCrane), nullptr);
    // 500 cubes left: the rebuilt machine cannot be played again.
    ASSERT_TRUE(s->btnDraw);
    EXPECT_FALSE(s->btnDraw->isEnabled());
    EXPECT_EQ(s->drawBadge->getOpacity(), 0);
}

TEST_F(ShopDrawTest, ANewCraneAndACraneAtLevelNineShowTheirOwnResult)
{
    struct Case {
        int level;        // of crane 7 (power 70) before the draw
        const char* title;
        const char* sound;
        const char* levelText;  // "" for a new crane
        const char* power;
    };
    const Case cases[] = {
        {0, "ui/title_getcrane.png", "SOUND : sound/get.wav", "", "POWER : 70"},
        {9, "ui/title_getup.png", "SOUND : sound/change.WAV", "Lv.9 -> Lv.MAX", "POWER : 259"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::array<int, DataManager::kCranes> levels;
        levels.fill(10);
        levels[6] = c.level;
        craneLevels(levels);
        dm()->cube = 1000;
        lobbyWithShop(InAppManager::kTabCranes);
        InAppManager* s = shop();
        engine::LogCapture log;
        drawToTheEnd();
        EXPECT_EQ(s->drawnCrane, 6);
        EXPECT_EQ(dm()->cranes[6].level, c.level + 1);
        EXPECT_TRUE(log.hasLine(c.sound));
        EXPECT_EQ(s->powerLabel->getString(), c.power);
        EXPECT_EQ(s->powerText ? s->powerText->getString() : "", c.levelText);
        // The new-crane mark only for a crane not owned before.
        bool newMark = false;
        for (engine::Node* child : s->result.panel()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                if (sprite->getTexture() && sprite->getPositionY() < s->result.panel()->getContentSize().height / 2 - 200)
                    newMark = true;
        EXPECT_EQ(newMark, c.level == 0);
        ASSERT_TRUE(press(s->btnResultDone.get()));
        InAppManager::getInstance()->CloseInAppPop();
    }
    // At level 10 crane 7 is no longer drawn: nothing is left and the button stays off, though the badge shows.
    dm()->cube = 5000;
    lobbyWithShop(InAppManager::kTabCranes);
    EXPECT_TRUE(shop()->drawCandidates.empty());
    EXPECT_FALSE(shop()->btnDraw->isEnabled());
    EXPECT_EQ(shop()->drawBadge->getOpacity(), 255);
}

TEST_F(ShopDrawTest, CraneOneIsAlwaysALevelUpAndTheDrawPicksAmongTheCandidatesInOrder)
{
    // Crane 1 starts owned at level 1; the rest are not owned.
    dm()->cube = 3000;
    lobbyWithShop(InAppManager::kTabCranes);
    InAppManager* s = shop();
    EXPECT_EQ(s->drawCandidates, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int round = 0; round < 3; ++round) {
        const std::array<int, DataManager::kCranes> before = [] {
            std::array<int, DataManager::kCranes> l{};
            for (int i = 0; i < DataManager::kCranes; ++i) l[static_cast<size_t>(i)] = dm()->cranes[static_cast<size_t>(i)].level;
            return l;
        }();
        drawToTheEnd();
        const int k = s->drawnCrane;
        EXPECT_EQ(dm()->cranes[static_cast<size_t>(k)].level, before[static_cast<size_t>(k)] + 1);
        EXPECT_EQ(s->powerText.get() != nullptr, before[static_cast<size_t>(k)] >= 1) << k;
        ASSERT_TRUE(press(s->btnResultDone.get()));
    }
    EXPECT_EQ(dm()->cube, 0);
}

TEST_F(ShopDrawTest, TheTutorialsFirstDrawIsFreeAndRebuildingTheTabMovesTheStepOn)
{
    store()->setIntegerForKey("Tuto", storedTutorialStep(TutorialStep::OpenShopAndDraw));
    dm()->cube = 0;
    lobbyWithShop(InAppManager::kTabCranes);
    InAppManager* s = shop();
    EXPECT_TRUE(s->btnDraw->isEnabled());
    EXPECT_EQ(s->drawBadge->getOpacity(), 0);
    drawToTheEnd();
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::FreeDraw);
    EXPECT_EQ(dm()->cube, 0);
    EXPECT_EQ(dm()->cranes[static_cast<size_t>(s->drawnCrane)].trialPlays, -1);
    ASSERT_TRUE(press(s->btnResultDone.get()));
    EXPECT_EQ(dm()->LoadTuto(), TutorialStep::DrawSeen);
    // No second free draw.
    EXPECT_FALSE(s->btnDraw->isEnabled());
}

TEST_F(ShopDrawTest, ADrawCutShortByClosingTheShopOrSwitchingTabIsKept)
{
    craneLevels({1, 0, 10, 10, 10, 10, 10, 10, 10, 10});
    dm()->cube = 2000;
    MainScene* l = lobbyWithShop(InAppManager::kTabCranes);
    ASSERT_NE(l, nullptr);
    InAppManager* s = shop();
    ASSERT_TRUE(press(s->btnDraw.get()));
    const int first = s->drawnCrane;
    seconds(1.0);
    backKey();  // the box is still shaking
    EXPECT_FALSE(s->isOpen());
    seconds(3.0);  // nothing of the draw runs on afterwards
    EXPECT_EQ(dm()->cube, 1000);
    EXPECT_EQ(store()->getIntegerForKey(TextFormat("Crane%dLv", first + 1).c_str()), dm()->cranes[first].level);
    EXPECT_EQ(l->getPopupLayer()->getChildrenCount(), 0u);

    // Again, this time switching to the rooms in the middle of the result's count-up.
    l->doShop();
    frames(1);
    const int levelsBefore = dm()->cranes[0].level + dm()->cranes[1].level;
    ASSERT_TRUE(press(s->btnDraw.get()));
    seconds(2.9);
    ASSERT_NE(s->result.panel(), nullptr);
    ASSERT_TRUE(press(s->tabRoom.get()));
    seconds(2.0);
    EXPECT_EQ(dm()->cube, 0);
    EXPECT_EQ(dm()->cranes[0].level + dm()->cranes[1].level, levelsBefore + 1);
    EXPECT_EQ(s->drawRunning, 0);
    EXPECT_TRUE(s->listView);
}

} // namespace
