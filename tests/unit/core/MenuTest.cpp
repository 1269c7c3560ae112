// Menus on a running scene, driven through the dispatcher as the platform drives them: pressing, dragging off
// and back, releasing outside, disabled items and menus, and what a subclass can change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

using namespace engine;
using Code = EventTouch::EventCode;

namespace {

// A picture stand-in: a node with a size, so the tests need no textures.
Node* picture(float w, float h)
{
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// Fixture for one finger on one running scene. Buttons report into `pressed` through callbacks
// that hold the fixture's `this`, so the director is torn down in TearDown, while the fixture's
// members still exist.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A 100 x 40 button centred at `at` (menu at the origin), recording its activations.
    MenuItemSprite* button(const std::string& name, const Vec2& at)
    {
        // Each state gets a picture node of its own, so a test can tell from visibility which
        // state is shown. `name` is captured by value because the callback runs long after the
        // argument has gone.
        auto* item = MenuItemSprite::create(picture(100, 40), picture(100, 40), picture(100, 40),
                                            [this, name](Ref*) { pressed.push_back(name); });
        item->setPosition(at);
        return item;
    }
    Menu* menuOf(std::vector<MenuItem*> items)
    {
        Menu* menu = Menu::createWithArray(items);
        // A new menu has its origin at the window's centre. Moving it to zero makes item positions
        // equal to the coordinates the tests tap.
        menu->setPosition(Vec2(0, 0));
        scene->addChild(menu, 1);
        return menu;
    }
    // A full-screen listener behind the menus, to see which touches get through.
    void listenBehind(bool swallow = false)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Returning true claims the touch, but with swallowing off by default the listener only
        // counts. The count rises on a began touch alone, so moves and releases leave it
        // unchanged.
        l->onTouchBegan = [this](Touch*, Event*) {
            ++behindBegan;
            return true;
        };
        // The listener takes its place in the drawing order from the scene node, so menus added
        // under the scene are in front and are asked first.
        dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    }

    // The three helpers share touch id 0, which makes a down, its moves and its up one and the
    // same touch to the dispatcher.
    void down(float x, float y) { dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(x, y)); }
    void move(float x, float y) { dispatcher()->handleTouch(Code::MOVED, 0, Vec2(x, y)); }
    void up(float x, float y) { dispatcher()->handleTouch(Code::ENDED, 0, Vec2(x, y)); }
    void tap(float x, float y)
    {
        down(x, y);
        up(x, y);
    }

    Scene* scene = nullptr;
    // Names in order of activation. Tests compare the whole list, so a button fired twice or in
    // the wrong order fails as surely as one that never fired.
    std::vector<std::string> pressed;
    int behindBegan = 0;
};

using Strings = std::vector<std::string>;

TEST_F(MenuTest, ATapOnAButtonActivatesItOnceWithItselfAsSender)
{
    Ref* sender = nullptr;
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    // This has to replace the callback that button() installed: if both ran, `pressed` would hold
    // "ok" twice and the comparison below would fail.
    ok->setCallback([&](Ref* s) {
        sender = s;
        pressed.push_back("ok");
    });
    menuOf({ok});
    // Off the centre but inside: the button covers x 150 to 250 and y 280 to 320.
    down(210, 310);
    EXPECT_TRUE(ok->isSelected());
    EXPECT_TRUE(pressed.empty());  // activation waits for the release
    up(210, 310);
    EXPECT_FALSE(ok->isSelected());
    EXPECT_EQ(pressed, Strings{"ok"});
    EXPECT_EQ(sender, ok);
}

TEST_F(MenuTest, ThePressedLookFollowsTheFinger)
{
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    menuOf({ok});
    // Reads the look from the pictures rather than from isSelected(), so it also checks that the
    // state reaches the screen. "?" means neither picture is visible and matches no expectation.
    auto shown = [&] {
        if (ok->getSelectedImage()->isVisible()) return std::string("pushed");
        if (ok->getNormalImage()->isVisible()) return std::string("normal");
        return std::string("?");
    };
    EXPECT_EQ(shown(), "normal");
    down(200, 300);
    EXPECT_EQ(shown(), "pushed");
    move(200, 400);  // off the button
    EXPECT_EQ(shown(), "normal");
    // One unit inside the right edge at 250 and the top edge at 320.
    move(249, 319);  // back on, near the corner
    EXPECT_EQ(shown(), "pushed");
    up(249, 319);
    EXPECT_EQ(shown(), "normal");
    EXPECT_EQ(pressed, Strings{"ok"});
}

TEST_F(MenuTest, ReleasingOutsideTheButtonActivatesNothing)
{
    // The three touches below share this menu and `pressed` is checked once at the end, so an
    // activation by any of them fails the test.
    menuOf({button("ok", Vec2(200, 300))});
    // Dragged off, then released.
    down(200, 300);
    move(400, 300);
    up(400, 300);
    // Released away without any move being reported on the way.
    down(200, 300);
    // The last point the menu saw was on the button, so the release has to be hit-tested at its
    // own position instead of trusting the current selection.
    up(200, 500);
    // A touch that began outside does not become a press by sliding onto the button.
    down(400, 300);
    // x 400 is well past the right edge at 250, so the menu did not claim the touch when it began,
    // and sliding in later must not count as a press.
    move(200, 300);
    up(200, 300);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, SlidingOntoAnotherButtonOfTheSameMenuPressesThatOne)
{
    MenuItemSprite* left = button("left", Vec2(100, 100));
    MenuItemSprite* right = button("right", Vec2(300, 100));
    menuOf({left, right});
    down(100, 100);
    // left covers x 50 to 150 and right 250 to 350. The menu claimed the touch at the start, so it
    // goes on tracking it over all its items and moves the selection along.
    move(300, 100);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    up(300, 100);
    EXPECT_EQ(pressed, Strings{"right"});
}

TEST_F(MenuTest, TheMenuSwallowsTheTouchesItClaimsAndOnlyThose)
{
    listenBehind();
    menuOf({button("ok", Vec2(200, 300))});
    tap(200, 300);
    EXPECT_EQ(behindBegan, 0);
    tap(500, 900);  // not on a button: not claimed, so it goes through
    EXPECT_EQ(behindBegan, 1);
    EXPECT_EQ(pressed, Strings{"ok"});
}

TEST_F(MenuTest, DisabledItemsInvisibleItemsAndInvisibleMenusLetTouchesThrough)
{
    listenBehind();
    MenuItemSprite* off = button("off", Vec2(100, 100));
    MenuItemSprite* hidden = button("hidden", Vec2(300, 100));
    MenuItemSprite* inHiddenPanel = button("panel", Vec2(100, 500));
    menuOf({off, hidden});
    // The second menu stays visible itself and only its parent is hidden, so the menu has to look
    // at its ancestors' visibility, not just its own flag.
    Node* panel = Node::create();
    scene->addChild(panel, 2);
    Menu* panelMenu = Menu::createWithArray({inHiddenPanel});
    panelMenu->setPosition(Vec2(0, 0));
    panel->addChild(panelMenu);

    // Disabling swaps the picture as well as refusing touches; the third picture given to button()
    // is shown in place of the normal one.
    off->setEnabled(false);
    EXPECT_TRUE(off->getDisabledImage()->isVisible());
    EXPECT_FALSE(off->getNormalImage()->isVisible());
    hidden->setVisible(false);
    panel->setVisible(false);
    // One tap on each unavailable button. Each must go unclaimed, which gives the count of 3
    // behind.
    tap(100, 100);
    tap(300, 100);
    tap(100, 500);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(behindBegan, 3);

    off->setEnabled(true);
    EXPECT_TRUE(off->getNormalImage()->isVisible());
    panel->setVisible(true);
    // Only `off` and the panel have been restored, and the order of the taps gives the order in
    // the list.
    tap(100, 100);
    tap(100, 500);
    EXPECT_EQ(pressed, (Strings{"off", "panel"}));
}

TEST_F(MenuTest, ADisabledMenuClaimsNothingAndDisablingItMidPressCancelsThePress)
{
    listenBehind();
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    Menu* menu = menuOf({ok});
    // Disabled before the touch begins, the menu does not claim it, so the listener behind counts
    // 1. Disabled during a press, as below, it has already claimed the touch and the count stays
    // at 1.
    menu->setEnabled(false);
    tap(200, 300);
    EXPECT_EQ(behindBegan, 1);

    menu->setEnabled(true);
    down(200, 300);
    menu->setEnabled(false);  // a popup opened while the finger was down
    EXPECT_FALSE(ok->isSelected());
    move(201, 300);
    EXPECT_FALSE(ok->isSelected());
    up(201, 300);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(behindBegan, 1);  // the rest of that touch stayed with the menu

    menu->setEnabled(true);
    // Shows that the cancelled press left no tracking state behind: a new touch is claimed and
    // activates as usual.
    tap(200, 300);
    EXPECT_EQ(pressed, Strings{"ok"});
}

TEST_F(MenuTest, TheFrontMostOverlappingButtonWinsAcrossMenus)
{
    MenuItemSprite* under = button("under", Vec2(200, 300));
    MenuItemSprite* over = button("over", Vec2(220, 300));
    menuOf({under, over});  // over has the higher z inside the menu
    // under covers x 150 to 250 and over 170 to 270, so x 210 lies on both, and only the one in
    // front may fire.
    tap(210, 300);
    MenuItemSprite* popupButton = button("popup", Vec2(210, 300));
    Menu* popup = menuOf({popupButton});
    // menuOf() gave both menus z 1. Raising the popup after it was added also checks that the
    // dispatcher follows a changed order.
    popup->setLocalZOrder(5);
    tap(210, 300);
    EXPECT_EQ(pressed, (Strings{"over", "popup"}));
}

TEST_F(MenuTest, TheHitTestFollowsTheItemsTransformAndItsParents)
{
    // Scaled by 2 and anchored at its bottom-left corner, the button covers (100, 100) to (300,
    // 180) on screen once the panel's offset is added.
    MenuItemSprite* big = button("big", Vec2(0, 0));
    big->setScale(2.0f);            // 200 x 80 on screen
    big->setAnchorPoint(Vec2(0, 0));  // bottom-left corner on the panel's origin
    Node* panel = Node::create();
    panel->setPosition(Vec2(100, 100));
    scene->addChild(panel, 1);
    Menu* menu = Menu::createWithArray({big});
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu);

    // Both extreme corners count as hits, so the edges are inclusive; each miss is one unit
    // outside the right, top or left edge.
    const struct {
        float x, y;
        bool hit;
    } cases[] = {
        {100, 100, true}, {300, 180, true}, {299, 150, true}, {301, 150, false}, {150, 181, false}, {99, 150, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since a hit left over from the previous one would make a miss
        // look like a hit.
        pressed.clear();
        tap(c.x, c.y);
        EXPECT_EQ(!pressed.empty(), c.hit) << "at " << c.x << ", " << c.y;
    }

    // A popup panel that has not started growing (scale 0) has nothing to hit.
    panel->setScale(0);
    pressed.clear();
    // The same corner that was a hit at full scale, and the one point a panel shrunk to nothing
    // still sits on.
    tap(100, 100);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, ANewMenuIsWindowSizedWithItsOriginAtTheCentre)
{
    Menu* menu = Menu::create(button("ok", Vec2(0, 0)), nullptr);
    scene->addChild(menu);
    EXPECT_EQ(menu->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->isEnabled());
    const Size win = Director::getInstance()->getWinSize();
    // The item is at (0, 0) in the menu, yet is hit at the window's centre. As the anchor point is
    // ignored for position, the menu's own corner is what sits there.
    tap(win.width / 2, win.height / 2);
    EXPECT_EQ(pressed, Strings{"ok"});
}

TEST_F(MenuTest, VariadicCreationStopsAtTheFirstNullAndGivesItemsTheirOrder)
{
    MenuItemSprite* a = button("a", Vec2());
    MenuItemSprite* b = button("b", Vec2());
    MenuItemSprite* c = button("c", Vec2());
    // nullptr ends the argument list, so c is not added and keeps no parent. Items get z 0, 1 and
    // so on in argument order, which puts later ones in front.
    Menu* menu = Menu::create(a, b, nullptr, c);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AButtonThatClosesItsOwnPopupIsSafe)
{
    Node* popup = Node::create();
    scene->addChild(popup, 3);
    MenuItemSprite* close = button("close", Vec2(200, 300));
    // Removing the popup drops the tree's references while the button's own callback is still
    // running inside the menu's touch handling, so menu and item must last until those calls
    // return.
    close->setCallback([&](Ref*) {
        pressed.push_back("close");
        popup->removeFromParent();
    });
    Menu* menu = Menu::createWithArray({close});
    menu->setPosition(Vec2(0, 0));
    popup->addChild(menu);
    AutoreleasePool::getInstance().drain();  // the tree is now the only owner

    tap(200, 300);
    EXPECT_EQ(pressed, Strings{"close"});
    // No other listener is registered in this test, so zero means the menu's listener left
    // together with the popup.
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    AutoreleasePool::getInstance().drain();
    tap(200, 300);
    EXPECT_EQ(pressed, Strings{"close"});
}

TEST_F(MenuTest, LeavingTheSceneMidPressReleasesTheButtonWithoutActivatingIt)
{
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    Menu* menu = menuOf({ok});
    // The test's own reference carries the menu through the time without a parent; it is given
    // back once the scene owns the menu again.
    menu->retain();
    down(200, 300);
    // Detached without cleanup, because the same menu goes back into the scene below. Leaving the
    // running scene is what has to end the press.
    menu->removeFromParentAndCleanup(false);
    EXPECT_FALSE(ok->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    scene->addChild(menu);
    menu->release();
    up(200, 300);  // the end of the old touch must not press anything
    EXPECT_TRUE(pressed.empty());
    // A fresh tap works, so the menu listens again after re-entering the scene and was not left in
    // a tracking state.
    tap(200, 300);
    EXPECT_EQ(pressed, Strings{"ok"});
}

TEST_F(MenuTest, RemovingThePressedItemMidTouchLeavesTheMenuConsistent)
{
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    MenuItemSprite* other = button("other", Vec2(200, 500));
    Menu* menu = menuOf({ok, other});
    down(200, 300);
    ok->removeFromParent();
    AutoreleasePool::getInstance().drain();  // ok is gone
    // The pressed item has been freed by now, so the menu must have dropped its pointer when the
    // item was removed; the release below would otherwise use a dead item.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(200, 300);
    tap(200, 500);
    EXPECT_EQ(pressed, Strings{"other"});
}

// The scroll menu's pattern: a subclass overrides the handlers and stops swallowing.
class PassThroughMenu : public Menu {
public:
    // The new object is not in the pool until init has succeeded, so the failure path must release
    // it by hand, and only a working menu is handed to the pool.
    static PassThroughMenu* create(MenuItem* item)
    {
        auto* m = new PassThroughMenu();
        if (!m->initWithArray({item})) {
            m->release();
            return nullptr;
        }
        // The menu still claims its touches and receives their moves and end; it merely stops
        // keeping them from listeners behind.
        m->_touchListener->setSwallowTouches(false);
        m->autorelease();
        return m;
    }
    // The start is stored before the base handler decides, because onTouchEnded measures the
    // distance from it.
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        beganAt = touch->getLocation();
        return Menu::onTouchBegan(touch, event);
    }
    // A touch that ends more than 20 units from its start is cancelled instead of activating;
    // exactly 20 still counts as a tap.
    void onTouchEnded(Touch* touch, Event* event) override
    {
        if (touch->getLocation().distance(beganAt) > 20) onTouchCancelled(touch, event);
        else Menu::onTouchEnded(touch, event);
    }
    Vec2 beganAt;
};

TEST_F(MenuTest, ASubclassCanOverrideTheHandlersAndLetTheTouchThrough)
{
    listenBehind();
    MenuItemSprite* card = button("card", Vec2(200, 300));
    auto* menu = PassThroughMenu::create(card);
    menu->setPosition(Vec2(0, 0));
    scene->addChild(menu, 1);

    tap(200, 300);
    EXPECT_EQ(pressed, Strings{"card"});
    EXPECT_EQ(behindBegan, 1);  // the scroll view behind saw the same touch

    down(200, 300);
    // Still on the card, which reaches to x 250, so the base menu would have activated it. The
    // distance of 30 is what turns this into a cancel.
    move(230, 300);
    up(230, 300);  // a swipe: cancelled, not pressed
    EXPECT_EQ(pressed, Strings{"card"});
    EXPECT_FALSE(card->isSelected());
    EXPECT_EQ(behindBegan, 2);
}

TEST_F(MenuTest, MenusAndItemsCascadeOpacityAndColour)
{
    MenuItemSprite* ok = button("ok", Vec2(200, 300));
    Menu* menu = menuOf({ok});
    // Set on the menu and read on the picture two levels down, so both the menu and the item have
    // to pass it on.
    menu->setOpacity(128);
    menu->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(ok->getNormalImage()->getDisplayedOpacity(), 128);
    EXPECT_EQ(ok->getNormalImage()->getDisplayedColor(), Color3B(255, 0, 0));
    ok->setOpacity(128);
    // 128 * 128 / 255 is 64. This picture is not the one showing, so hidden states must be kept up
    // to date too.
    EXPECT_EQ(ok->getSelectedImage()->getDisplayedOpacity(), 64);
}

TEST_F(MenuTest, AlignmentStacksItemsAroundTheOrigin)
{
    MenuItemSprite* a = button("a", Vec2());
    MenuItemSprite* b = button("b", Vec2());
    b->setScale(2.0f);  // 200 x 80
    Menu* menu = Menu::create(a, b, nullptr);
    // The column runs from y 65 down to -65. a takes 65 to 25, centre 45; after the gap of 10, b
    // takes 15 to -65, centre -25.
    menu->alignItemsVerticallyWithPadding(10);  // total 40 + 10 + 80 = 130
    EXPECT_EQ(a->getPosition(), Vec2(0, 45));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    // The default padding is 5. The row starts at x -152.5: a ends at -52.5, centre -102.5; b runs
    // from -47.5 to 152.5, centre 52.5. The y left from the vertical layout goes back to 0.
    menu->alignItemsHorizontally();  // total 100 + 5 + 200 = 305
    EXPECT_EQ(a->getPosition(), Vec2(-102.5f, 0));
    EXPECT_EQ(b->getPosition(), Vec2(52.5f, 0));
}

TEST_F(MenuTest, AToggleCyclesItsSubItemsOnEachActivation)
{
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = nullptr;
    // The sub-items differ in width, 60 and 80, so the toggle's size tells which one is current.
    // The closing nullptr ends the list of sub-items.
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        MenuItemSprite::create(picture(60, 30), picture(60, 30)), MenuItemSprite::create(picture(80, 30), nullptr),
        nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 30));
    toggle->setPosition(Vec2(200, 300));
    menuOf({toggle});

    down(200, 300);
    EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
    up(200, 300);
    tap(200, 300);
    // The index has already advanced when the callback runs: the first activation reports 1, and
    // the second wraps around to 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[1]);
    EXPECT_EQ(toggle->getContentSize(), Size(80, 30));
    EXPECT_EQ(toggle->getSelectedItem()->getParent(), toggle);
    // Only the current sub-item is a child of the toggle. The others have no parent but stay in
    // getSubItems().
    EXPECT_EQ(toggle->getSubItems()[0]->getParent(), nullptr);
    toggle->setSelectedIndex(7);  // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    toggle->setEnabled(false);
    // Sub-item 0 is detached at this point, so the enabled state has to be passed to the whole
    // list and not just to the children.
    EXPECT_FALSE(toggle->getSubItems()[0]->isEnabled());
    tap(200, 300);
    // Still the two entries from the taps: neither setSelectedIndex() nor the tap on the disabled
    // toggle ran the callback.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MenuTest, AnImageButtonWithAMissingPictureExistsEmptyAndLogsOnce)
{
    LogCapture capture;
    MenuItemImage* item = MenuItemImage::create("ui/no_such_button.png", "", [](Ref*) {});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
    EXPECT_EQ(item->getNormalImage(), nullptr);
    // Counts lines naming the file, so a second report of the same missing picture would fail the
    // test.
    size_t mentions = 0;
    for (const std::string& line : capture.lines())
        if (line.find("ui/no_such_button.png") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1u);
    menuOf({item});
    tap(320, 568);  // pressing where it would be does nothing and breaks nothing
    // Called directly as well, since an item of size zero may never be reached by a tap; both must
    // cope with there being no normal picture.
    item->selected();
    item->unselected();
}

} // namespace
