// The scroll menu on a running scene: touches only inside the view's rectangle, the 20-unit tap rule, no
// swallowing (a scroll view under it still scrolls), an empty rectangle, and leaving while a press is held.
#include "ScrollMenu.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using Code = engine::EventTouch::EventCode;

// A picture stand-in: a node with a size.
engine::Node* box(float w, float h)
{
    // Nothing is drawn here; the content size alone gives a button its hit area.
    engine::Node* n = engine::Node::create();
    n->setContentSize(engine::Size(w, h));
    return n;
}

// Needs neither store nor assets, only a bare running scene and buttons that count their presses.
// Touches go straight to the event dispatcher and are handled at once, so a test runs frames only
// where scrolling needs them.
class LobbyScrollMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    // Destroying the director also drops the scene, so the next test's runWithScene starts on a
    // new director instead of replacing a running scene.
    void TearDown() override { engine::Director::destroyInstance(); }

    static engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

    // A 100 x 100 button centred at `at`.
    engine::MenuItemSprite* button(const Vec2& at)
    {
        // The normal and the selected picture are separate nodes because a node can have only one
        // parent. The callback captures the fixture, so a button must not be pressed after its
        // test has ended.
        auto* item = engine::MenuItemSprite::create(box(100, 100), box(100, 100), [this](engine::Ref*) { ++pressed; });
        item->setPosition(at);
        return item;
    }
    // A menu over the window (0, 100) .. (640, 500) with one button at `at`.
    ScrollMenu* menuWith(const Vec2& at)
    {
        // The nullptr ends the variable list of items. With the menu at the origin, item positions
        // are the same as the screen points the tests touch.
        ScrollMenu* menu = ScrollMenu::create(Vec2(0, 100), engine::Size(640, 400), button(at), nullptr);
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        return menu;
    }
    void press(const Vec2& from, const Vec2& to)
    {
        input()->handleTouch(Code::BEGAN, 0, from);
        input()->handleTouch(Code::MOVED, 0, to);
        input()->handleTouch(Code::ENDED, 0, to);
    }

    engine::Scene* scene = nullptr;
    int pressed = 0;
};

TEST_F(LobbyScrollMenuTest, ATapPressesAndATravelOfMoreThan20UnitsDoesNot)
{
    ScrollMenu* menu = menuWith(Vec2(320, 300));
    ASSERT_NE(menu, nullptr);
    struct Case {
        Vec2 to;
        int presses;
    };
    const Vec2 from(320, 300);
    // Travel is judged on each axis alone and 20 itself still counts as a tap: (300, 280) is 20
    // away on both axes, about 28 in a straight line, and presses. All end points stay inside the
    // button (270 .. 370 by 250 .. 350), so a refused press comes from the travel and not from
    // leaving the button.
    for (const Case& c : {Case{{340, 300}, 1}, Case{{300, 280}, 1}, Case{{341, 300}, 0}, Case{{320, 321}, 0},
                          Case{{299, 300}, 0}, Case{{320, 279}, 0}}) {
        pressed = 0;
        press(from, c.to);
        EXPECT_EQ(pressed, c.presses) << c.to.x << "," << c.to.y;
        EXPECT_EQ(menu->getState(), engine::Menu::State::WAITING);
        // A null child yields true, which makes the expectation fail instead of crashing on the
        // call.
        EXPECT_FALSE(menu->getChildren()[0] ? static_cast<engine::MenuItem*>(menu->getChildren()[0])->isSelected() : true);
    }
}

TEST_F(LobbyScrollMenuTest, OnlyThePartOfAButtonInsideTheWindowCanBePressed)
{
    // The button spans y 430 .. 530; the window ends at 500.
    menuWith(Vec2(320, 480));
    // This point is on the button but 20 above the window's top edge; the next one, at y 450, is
    // inside both.
    press(Vec2(320, 520), Vec2(320, 520));
    EXPECT_EQ(pressed, 0);
    press(Vec2(320, 450), Vec2(320, 450));
    EXPECT_EQ(pressed, 1);
}

TEST_F(LobbyScrollMenuTest, AnEmptyWindowNeverTakesATouch)
{
    engine::LogCapture log;
    ScrollMenu* menu = ScrollMenu::nullcreate(Vec2(0, 0), engine::Size(0, 400));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(log.contains("ScrollMenu::setScrollView is fail !!!"));
    menu->addChild(button(Vec2(320, 300)));
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // The touch lands in the middle of the button, so only the zero-width window can keep the
    // press away.
    press(Vec2(320, 300), Vec2(320, 300));
    EXPECT_EQ(pressed, 0);
    ScrollMenu* flat = ScrollMenu::nullcreate(Vec2(0, 0), engine::Size(640, 0));
    ASSERT_NE(flat, nullptr);
    engine::Touch touch;
    // The point lies exactly on the flat rectangle, where a bounds test that includes its edges
    // would accept it.
    touch.setTouchInfo(0, Vec2(10, 0));
    EXPECT_FALSE(flat->isTouchInside(&touch));
}

TEST_F(LobbyScrollMenuTest, TheScrollViewUnderneathStillScrollsWithThePress)
{
    engine::ScrollView* view = engine::ScrollView::create(engine::Size(640, 400));
    view->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    view->setContentSize(engine::Size(2000, 400));
    view->setPosition(0, 100);
    scene->addChild(view);
    // The menu sits in the container, whose origin is at screen (0, 100), so the button's local
    // (320, 200) is screen (320, 300), where the finger goes down.
    ScrollMenu* menu = ScrollMenu::create(Vec2(0, 100), engine::Size(640, 400), button(Vec2(320, 200)), nullptr);
    menu->setPosition(0, 0);
    view->getContainer()->addChild(menu);

    input()->handleTouch(Code::BEGAN, 0, Vec2(320, 300));
    EXPECT_EQ(menu->getState(), engine::Menu::State::TRACKING_TOUCH);
    // Twelve moves of 10 units, one per frame, take the finger from 320 to 200. That is far past
    // the 20-unit limit, so the button is not pressed.
    for (int x = 310; x >= 200; x -= 10) {
        engine::Director::getInstance()->mainLoop();
        input()->handleTouch(Code::MOVED, 0, Vec2(static_cast<float>(x), 300));
    }
    // Resting before the lift leaves no speed for a fling, which would carry the offset past the
    // finger's own travel.
    for (int i = 0; i < 12; ++i) engine::Director::getInstance()->mainLoop();
    input()->handleTouch(Code::ENDED, 0, Vec2(200, 300));
    EXPECT_EQ(pressed, 0);
    // The content follows the finger one to one: 200 - 320 = -120, well within the range down to
    // 640 - 2000 = -1360.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -120.0f);
}

TEST_F(LobbyScrollMenuTest, LeavingTheSceneWhileAPressIsHeldReleasesIt)
{
    ScrollMenu* menu = menuWith(Vec2(320, 300));
    auto* item = static_cast<engine::MenuItem*>(menu->getChildren()[0]);
    input()->handleTouch(Code::BEGAN, 0, Vec2(320, 300));
    ASSERT_TRUE(item->isSelected());
    // The scene's reference goes with removeFromParent; this one keeps the menu and its item alive
    // for the checks that follow.
    engine::RefPtr<ScrollMenu> keep(menu);
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), engine::Menu::State::WAITING);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // The late end of the same touch finds no held press, so the callback must not run.
    input()->handleTouch(Code::ENDED, 0, Vec2(320, 300));
    EXPECT_EQ(pressed, 0);
}

TEST_F(LobbyScrollMenuTest, BuiltFromAnItemListTheItemsStandInOrder)
{
    engine::MenuItemSprite* a = button(Vec2(100, 300));
    engine::MenuItemSprite* b = button(Vec2(300, 300));
    engine::MenuItemSprite* c = button(Vec2(500, 300));
    ScrollMenu* menu = ScrollMenu::createWithItems(Vec2(0, 100), engine::Size(640, 400), a, {b, c});
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(c->getLocalZOrder(), 2);
    EXPECT_EQ(menu->getVisibleRect().origin, Vec2(0, 100));
    EXPECT_EQ(menu->getVisibleRect().size, engine::Size(640, 400));
}

} // namespace
