// The one popup every scene opens: its dimmer and panel, growing in, closing, and a new popup over one that is
// still shrinking away. On a bare scene, so what the lobby, play, the room and the shop add stays out of it.
#include "LobbyFixture.h"

#include "SceneKit.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
class PopupKitTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        picture("ui/black.png", 64, 64);
        picture("ui/panel_a.png", 300, 200);
        picture("ui/panel_b.png", 200, 300);
        scene = Scene::create();
        ASSERT_NE(scene, nullptr);
        dimLayer = Layer::create();
        scene->addChild(dimLayer, 3);
        director()->runWithScene(scene);
        frames(1);
        popup.place(scene, 5, dimLayer);
    }
    void TearDown() override
    {
        popup.forget();
        LobbyFixture::TearDown();
    }

    Scene* scene = nullptr;
    Layer* dimLayer = nullptr;
    kit::Popup popup;
};
} // namespace

TEST_F(PopupKitTest, APanelGrowsInOverItsDimmerAndShrinksAwayWhenClosed)
{
    Sprite* panel = popup.open("ui/panel_a.png", 1.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(popup.panel(), panel);
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getLocalZOrder(), 5);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getPosition(), Vec2(director()->getVisibleSize().width / 2, director()->getVisibleSize().height / 2));
    ASSERT_NE(popup.dimmer(), nullptr);
    EXPECT_EQ(popup.dimmer()->getParent(), dimLayer);
    EXPECT_EQ(popup.dimmer()->getLocalZOrder(), 0);
    EXPECT_EQ(panel->getScale(), 0.0f) << "it grows from nothing";
    seconds(1.2);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    RefPtr<Sprite> held(panel);
    popup.close();
    EXPECT_EQ(popup.panel(), nullptr);
    EXPECT_EQ(popup.dimmer(), nullptr);
    EXPECT_EQ(dimLayer->getChildrenCount(), 0u) << "the dimmer goes at once";
    EXPECT_EQ(panel->getParent(), scene) << "the panel is still shrinking";
    frames(3);
    // A second close (the back key and Done on the same frame) neither restarts the shrink nor fails: the panel
    // is gone when the first one's 0.3 seconds are up.
    popup.close();
    frames(16);
    EXPECT_EQ(panel->getParent(), nullptr) << "it removes itself";
}

TEST_F(PopupKitTest, NoGrowthShowsThePanelAtFullSizeAtOnce)
{
    Sprite* panel = popup.open("ui/panel_a.png", 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScale(), 1.0f);
}

TEST_F(PopupKitTest, ANewPopupReplacesTheOpenOneOrOneStillShrinkingAndKeepsOneDimmer)
{
    struct Case {
        const char* name;
        bool closeFirst;
    };
    for (const Case& c : {Case{"over an open popup", false}, Case{"over one shrinking away", true}}) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> first(popup.open("ui/panel_a.png", 1.0f));
        seconds(1.2);
        if (c.closeFirst) {
            popup.close();
            frames(2);
            ASSERT_EQ(first->getParent(), scene) << "the first panel is still on its way out";
        }
        Sprite* second = popup.open("ui/panel_b.png", 1.0f);
        EXPECT_EQ(first->getParent(), nullptr) << "the last panel goes at once";
        EXPECT_EQ(second->getParent(), scene);
        EXPECT_EQ(popup.panel(), second);
        EXPECT_EQ(dimLayer->getChildrenCount(), 1u) << "one dimmer, not one per popup";
        int panels = 0;
        for (Node* child : scene->getChildren())
            if (child != dimLayer) ++panels;
        EXPECT_EQ(panels, 1);
        popup.close();
        seconds(0.4);
    }
}
