// The host's toasts keep clear of the game's buttons on screen: a popup's OK or DONE under the usual place sends
// the toast to the nearest clear height, also when the popup opens while the toast shows; hidden and faded-out
// buttons do not count.
#include "HostFixture.h"

#include "host/HostPanel.h"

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
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        scene->removeAllChildren();
        makeHost();
        std::filesystem::remove(dir + "/" + host::HostStore::kFileName);  // so the unlock is news again
        makeHost();
        addButtons(layout.buttons, layout.holderScale);
        host::Toast* toast = shownToast();
        ASSERT_NE(toast, nullptr);
        const engine::Rect at = toast->rect();
        for (const engine::Rect& b : showing(layout.buttons, layout.holderScale))
            EXPECT_FALSE(at.intersectsRect(b)) << "toast at y " << at.origin.y;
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
