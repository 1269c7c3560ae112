// The host's toasts keep clear of the game's buttons on screen: a popup's OK or DONE or its title ribbon under the
// usual place sends the toast to the nearest clear height, also when the popup opens while the toast shows;
// hidden and faded-out buttons, and those under an open popup's dimmer, do not count.
#include "HostFixture.h"

#include "host/HostPanel.h"

#include "HostBridge.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace {

struct Button {
    engine::Rect rect;  // in the scene, before the holder's scale
    bool visible = true;
    uint8_t opacity = 255;
};

struct Layout {
    const char* name;
    std::vector<Button> buttons;
    float holderScale;  // a popup's panel scales its menu with it
    bool movesAway;     // something stands where the toast usually is
    // When there are any, the scene's buttons under an open popup: its dimmer is drawn over them and before the
    // buttons and title ribbons above.
    std::vector<Button> underDimmer = {};
    std::vector<engine::Rect> titles = {};
    bool settlesLower = false;  // the nearest clear height is below the usual place
};

class HostToastTest : public HostTest {
protected:
    // The buttons in a menu on a holder node scaled about the origin, as a popup's panel holds its menu.
    void addButtons(const std::vector<Button>& buttons, float holderScale)
    {
        auto* holder = engine::Node::create();
        holder->setScale(holderScale);
        std::vector<engine::MenuItem*> items;
        for (const Button& b : buttons) {
            engine::MenuItem* item = engine::MenuItem::create();
            item->setContentSize(b.rect.size);
            item->setPosition(engine::Vec2(b.rect.getMidX(), b.rect.getMidY()));
            item->setVisible(b.visible);
            item->setOpacity(b.opacity);
            items.push_back(item);
        }
        engine::Menu* menu = engine::Menu::createWithArray(items);
        menu->setPosition(engine::Vec2(0, 0));
        holder->addChild(menu);
        scene->addChild(holder, 10);
    }
    // An open popup's dimmer over the whole window, drawn over what the scene holds so far.
    void addDimmer()
    {
        auto* dimmer = engine::Sprite::create();
        dimmer->setName(HostBridge::kPopupDimmerName);
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        dimmer->setContentSize(vs);
        dimmer->setPosition(engine::Vec2(vs.width / 2, vs.height / 2));
        scene->addChild(dimmer, 10);
    }
    void addTitles(const std::vector<engine::Rect>& titles)
    {
        for (const engine::Rect& r : titles) {
            auto* title = engine::Sprite::create();
            title->setName(HostBridge::kPopupTitleName);
            title->setContentSize(r.size);
            title->setPosition(engine::Vec2(r.getMidX(), r.getMidY()));
            scene->addChild(title, 10);
        }
    }
    host::Toast* shownToast()
    {
        GameSharing::UnlockAchivement(10);
        frames(1);
        return dynamic_cast<host::Toast*>(host->topOverlay());
    }
    // Every showing button's world rectangle, measured apart from the host.
    static std::vector<engine::Rect> showing(const std::vector<Button>& buttons, float scale)
    {
        std::vector<engine::Rect> out;
        for (const Button& b : buttons)
            if (b.visible && b.opacity > 0)
                out.emplace_back(b.rect.origin.x * scale, b.rect.origin.y * scale, b.rect.size.width * scale,
                                 b.rect.size.height * scale);
        return out;
    }
};

TEST_F(HostToastTest, NoToastCoversAButtonOnScreen)
{
    const std::vector<Layout> layouts = {
        {"nothing on screen", {}, 1, false},
        {"the bonus room's OK under the usual place", {{engine::Rect(210, 150, 220, 86)}}, 1, true},
        {"the options' DONE", {{engine::Rect(210, 120, 220, 86)}}, 1, true},
        {"a column of buttons from the bottom up",
         {{engine::Rect(170, 30, 300, 86)}, {engine::Rect(170, 130, 300, 86)}, {engine::Rect(170, 230, 300, 86)}},
         1, true},
        {"a hidden and a faded button where the toast is",
         {{engine::Rect(210, 150, 220, 86), false}, {engine::Rect(210, 170, 220, 86), true, 0}}, 1, false},
        {"a button on a panel grown to 1.5", {{engine::Rect(140, 100, 140, 60)}}, 1.5f, true},
        {"buttons well above the usual place", {{engine::Rect(100, 700, 440, 86)}}, 1, false},
        {"a lobby button under a popup's dimmer", {}, 1, false, {{engine::Rect(210, 150, 220, 86)}}},
        {"a popup's title ribbon", {}, 1, true, {}, {engine::Rect(90, 140, 460, 100)}},
        // The lobby's top bar and bottom buttons dimmed, the options' DONE and ribbon in play: the toast goes
        // under DONE, where only dimmed buttons are, not up over the ribbon.
        {"the options popup over the lobby",
         {{engine::Rect(210, 170, 220, 80)}, {engine::Rect(90, 250, 460, 640)}},
         1,
         true,
         {{engine::Rect(20, 1020, 110, 100)}, {engine::Rect(160, 1020, 140, 100)}, {engine::Rect(180, 20, 280, 150)}},
         {engine::Rect(90, 890, 460, 100)},
         true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        scene->removeAllChildren();
        makeHost();
        std::filesystem::remove(dir + "/" + host::HostStore::kFileName);  // so the unlock is news again
        makeHost();
        if (!layout.underDimmer.empty()) {
            addButtons(layout.underDimmer, 1);
            addDimmer();
        }
        addButtons(layout.buttons, layout.holderScale);
        addTitles(layout.titles);
        host::Toast* toast = shownToast();
        ASSERT_NE(toast, nullptr);
        const engine::Rect at = toast->rect();
        for (const engine::Rect& b : showing(layout.buttons, layout.holderScale))
            EXPECT_FALSE(at.intersectsRect(b)) << "toast at y " << at.origin.y;
        for (const engine::Rect& t : layout.titles) EXPECT_FALSE(at.intersectsRect(t)) << "toast at y " << at.origin.y;
        if (layout.settlesLower) {
            EXPECT_LT(at.origin.y, 150) << "toast at y " << at.origin.y;
        }
        EXPECT_EQ(at.origin.y != 150, layout.movesAway) << "toast at y " << at.origin.y;
        EXPECT_GE(at.origin.y, 0);
        EXPECT_LE(at.getMaxY(), engine::Director::getInstance()->getVisibleSize().height);
    }
}

TEST_F(HostToastTest, APopupOpeningUnderAShowingToastSendsItAside)
{
    makeHost();
    host::Toast* toast = shownToast();
    ASSERT_NE(toast, nullptr);
    ASSERT_EQ(toast->rect().origin.y, 150);
    const Button ok{engine::Rect(210, 160, 220, 86)};
    addButtons({ok}, 1);
    frames(1);
    ASSERT_EQ(host->topOverlay(), toast);
    EXPECT_FALSE(toast->rect().intersectsRect(ok.rect)) << "toast at y " << toast->rect().origin.y;
}

} // namespace
