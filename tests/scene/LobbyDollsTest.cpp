// The collection viewer and the completion reward in the lobby: silhouettes and "???" for toys not collected,
// names and values for collected ones, paging at both ends, the remembered position, and the bonus room.
#include "LobbyFixture.h"

#include "ListFrame.h"
#include "TextFormat.h"

#include "engine/scene/ClippingNode.h"
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

class LobbyDollsTest : public LobbyFixture {
protected:
    // Machine 11 is the one a new player has open, at carousel slot 0.
    static const std::vector<int>& toysOf11() { return dm()->machineToys[10]; }
    void own(int toy) { store()->setIntegerForKey(TextFormat("Toy%d", toy).c_str(), 1); }
};

TEST_F(LobbyDollsTest, TheViewerShowsCollectedToysByNameAndTheRestAsSilhouettes)
{
    const int first = toysOf11()[0];
    own(first);
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getDollsLabel()->getString(), TextFormat("The dolls : 1/%d", static_cast<int>(toysOf11().size())));
    l->doDolls();
    EXPECT_EQ(l->getMode(), MainScene::MODE_DOLLS);
    ASSERT_NE(l->getDollsView(), nullptr);
    EXPECT_FALSE(l->getLobbyMenu()->isEnabled());
    EXPECT_FALSE(l->getCarouselView()->isTouchEnabled());

    const stToyData* row = GameData::toy(first);
    EXPECT_EQ(dm()->toyListPage, 0);
    EXPECT_EQ(l->getDollNameLabel()->getString(), row->name[LANG_ENGLISH]);
    EXPECT_EQ(l->getDollPriceLabel()->getString(), TextFormat("%d Cubes", row->cubeValue));
    // Collected and centred: full colour at full size; not collected: black.
    EXPECT_EQ(l->getDollSprite(0)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(l->getDollSprite(0)->getScale(), 1.0f);
    EXPECT_EQ(l->getDollSprite(1)->getColor(), engine::Color3B(0, 0, 0));

    l->doRight();
    EXPECT_EQ(dm()->toyListPage, 1);
    EXPECT_EQ(l->getDollNameLabel()->getString(), "???");
    EXPECT_EQ(l->getDollPriceLabel()->getString(), "???");
    EXPECT_EQ(l->getDollSprite(1)->getColor(), engine::Color3B(0, 0, 0));
    // The collected toy, now 200 units off centre, is greyed and smaller.
    EXPECT_EQ(l->getDollSprite(0)->getColor().r, static_cast<uint8_t>(172.0f * (120.0f / 320.0f) + 83.0f));
    EXPECT_FLOAT_EQ(l->getDollSprite(0)->getScale(), 0.75f + 0.25f * (120.0f / 320.0f));
    // At the screen's edge the scale is raised to 0.8.
    l->getDollsView()->setContentOffset(Vec2(-310, 0), false);
    EXPECT_FLOAT_EQ(l->getDollSprite(0)->getScale(), 0.8f);
}

TEST_F(LobbyDollsTest, PagingStopsAtTheFirstAndLastToy)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doDolls();
    const int last = static_cast<int>(toysOf11().size()) - 1;
    l->doLeft();
    EXPECT_EQ(dm()->toyListPage, 0);
    EXPECT_FLOAT_EQ(l->getDollsView()->getContentOffset().x, 0.0f);
    for (int i = 0; i < last + 3; ++i) l->doRight();
    EXPECT_EQ(dm()->toyListPage, last);
    EXPECT_FLOAT_EQ(l->getDollsView()->getContentOffset().x, -200.0f * last);
    // Arrows page the viewer only: the carousel stays where it was.
    EXPECT_EQ(dm()->selectedMachineSlot, 0);
}

TEST_F(LobbyDollsTest, OffsetsAtMinus99AndMinus100SelectPages0And1)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doDolls();
    l->getDollsView()->setContentOffset(Vec2(-99, 0), false);
    EXPECT_EQ(dm()->toyListPage, 0);
    l->getDollsView()->setContentOffset(Vec2(-100, 0), false);
    EXPECT_EQ(dm()->toyListPage, 1);
}

TEST_F(LobbyDollsTest, ReopeningRestoresThePositionUntilTheLobbyIsBuiltAgain)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doDolls();
    l->doRight();
    l->doRight();
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);
    EXPECT_EQ(l->getDollsView(), nullptr);
    EXPECT_TRUE(l->getLobbyMenu()->isEnabled());
    EXPECT_TRUE(l->getCarouselView()->isTouchEnabled());
    // The panel shrinks away and is gone.
    seconds(0.4);
    EXPECT_EQ(l->getPopupPanel(), nullptr);

    l->doDolls();
    EXPECT_FLOAT_EQ(l->getDollsView()->getContentOffset().x, -400.0f);
    EXPECT_EQ(dm()->toyListPage, 2);
    backKey();

    // A new lobby loads the record again and starts at the first toy.
    MainScene* again = openLobby();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, l);
    again->doDolls();
    EXPECT_FLOAT_EQ(again->getDollsView()->getContentOffset().x, 0.0f);
}

TEST_F(LobbyDollsTest, TheRewardGrantsTheBonusRoomOnlyForACompleteCollection)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->getRewardButton()->isEnabled());
    l->doReward();
    EXPECT_EQ(l->getMode(), MainScene::MODE_REWARD);
    EXPECT_EQ(dm()->rooms[20].state, 0);
    EXPECT_EQ(store()->getIntegerForKey("Room21State"), 0);
    backKey();
    EXPECT_EQ(l->getMode(), MainScene::MODE_IDLE);

    for (int toy : toysOf11()) own(toy);
    l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doReward();
    EXPECT_EQ(dm()->rooms[20].state, 1);
    EXPECT_EQ(store()->getIntegerForKey("Room21State"), 1);
    backKey();
    // The button turns into the done picture at the next selection.
    EXPECT_TRUE(l->getRewardButton()->isEnabled());
    l->getCarouselView()->setContentOffset(Vec2(-5, 0), false);
    EXPECT_FALSE(l->getRewardButton()->isEnabled());
}

} // namespace

namespace {

// The strip is framed by its panel: drawn only inside the panel's display window, and as big as the panel while
// the panel pops in, so it never stands full size outside a still-small panel.
TEST_F(LobbyDollsTest, TheStripIsClippedToThePanelsWindowAndGrowsWithThePanel)
{
    MainScene* l = openLobby();
    ASSERT_NE(l, nullptr);
    l->doDolls();
    engine::ScrollView* strip = l->getDollsView();
    ASSERT_NE(strip, nullptr);
    auto* frame = dynamic_cast<engine::ClippingNode*>(strip->getParent());
    ASSERT_NE(frame, nullptr) << "the strip is not framed";
    EXPECT_EQ(frame->getParent(), l);
    EXPECT_EQ(strip->getPosition(), Vec2(0, 500)) << "the strip keeps its own place";

    // The window lies inside the 600-wide panel, above the name label and under the count.
    engine::Sprite* panel = l->getPopupPanel();
    ASSERT_NE(panel, nullptr);
    const engine::Rect window = ListFrame::window();
    EXPECT_LE(std::fabs(window.getMinX()), 300);
    EXPECT_LE(window.getMaxX(), 300);
    EXPECT_GT(window.getMinY(), -98) << "the name label";
    EXPECT_LT(window.getMaxY(), 320) << "the count";
    EXPECT_LE(window.getMinY(), 14 - 11) << "the stars under the toys";

    frames(2);
    EXPECT_LT(panel->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(frame->getScale(), panel->getScale());
    frames(4);
    EXPECT_NE(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(frame->getScale(), panel->getScale());
    seconds(1.1);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);

    l->doClose();
    EXPECT_EQ(l->getDollsView(), nullptr);
    for (engine::Node* child : l->getChildren())
        EXPECT_EQ(dynamic_cast<engine::ClippingNode*>(child), nullptr) << "the frame outlived the strip";
}

} // namespace
