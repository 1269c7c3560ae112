// Scroll views on a running scene, driven by touches through the dispatcher and by frames on the scene clock:
// offsets set by code, drags, the rubber band and the spring back, flings, touches switched off, and a menu
// on the content that keeps working while the view follows the same finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using Code = EventTouch::EventCode;

namespace {

struct Recorder : ScrollViewDelegate {
    std::vector<Vec2> offsets;
    int zooms = 0;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

// The game's list menu: it lets touches through so the scroll view under it hears them too.
class PassThroughMenu : public Menu {
public:
    static PassThroughMenu* create(MenuItem* item)
    {
        auto* menu = new PassThroughMenu();
        if (!menu->initWithArray({item})) {
            delete menu;
            return nullptr;
        }
        menu->autorelease();
        menu->_touchListener->setSwallowTouches(false);
        return menu;
    }
};

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }

    // A 400 x 300 window at (50, 100) onto a 1000 x 300 strip.
    ScrollView* strip(ScrollView::Direction direction = ScrollView::Direction::HORIZONTAL)
    {
        Layer* container = Layer::create();
        container->setContentSize(Size(1000, 300));
        ScrollView* view = ScrollView::create(Size(400, 300), container);
        view->setDirection(direction);
        view->setPosition(Vec2(50, 100));
        view->setDelegate(&recorder);
        scene->addChild(view, 1);
        frames(1);  // the view's step starts its clock
        return view;
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    // Frames until the view comes to rest (at most ten seconds of scene time).
    static int settle(ScrollView* view)
    {
        int n = 0;
        while (view->isScrolling() && n < 600) {
            frames(1);
            ++n;
        }
        return n;
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void down(float x, float y) { dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(x, y)); }
    void move(float x, float y) { dispatcher()->handleTouch(Code::MOVED, 0, Vec2(x, y)); }
    void up(float x, float y) { dispatcher()->handleTouch(Code::ENDED, 0, Vec2(x, y)); }

    Scene* scene = nullptr;
    Recorder recorder;
};

TEST_F(ScrollViewTest, RangeFollowsContentAndViewSizes)
{
    struct Case {
        Size view, content;
        Vec2 min, max;
    };
    const Case cases[] = {
        {{400, 300}, {1000, 300}, {-600, 0}, {0, 0}},     // a horizontal strip
        {{640, 923}, {640, 1720}, {0, -797}, {0, 0}},     // a vertical list: min shows its top
        {{400, 500}, {400, 300}, {0, 200}, {0, 200}},     // shorter than the view: pinned to the top
        {{400, 300}, {250, 300}, {0, 0}, {0, 0}},         // narrower: pinned to the left
    };
    for (const Case& c : cases) {
        ScrollView* view = ScrollView::create(c.view);
        view->setContentSize(c.content);
        EXPECT_EQ(view->getContentSize(), c.content);
        EXPECT_EQ(view->getContainer()->getContentSize(), c.content);
        EXPECT_EQ(static_cast<Node*>(view)->getContentSize(), c.view) << "the node itself is the view";
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), c.max);
    }
}

TEST_F(ScrollViewTest, OffsetFromCodeIsHeardEvenWhenUnchanged)
{
    ScrollView* view = strip();
    view->setContentOffset(Vec2(0, 0));
    ASSERT_EQ(recorder.offsets.size(), 1u);
    view->setContentOffset(Vec2(-240, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-240, 0));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-240, 0));
    EXPECT_EQ(recorder.offsets.back(), Vec2(-240, 0));

    // Bouncing views take the offset as given (the next touch brings it back); stiff ones clamp it.
    view->setContentOffset(Vec2(-700, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-700, 0));
    view->setBounceable(false);
    view->setContentOffset(Vec2(-700, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));
    view->setContentOffset(Vec2(30, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, AnimatedOffsetGlidesThereOnTheSceneClock)
{
    ScrollView* view = strip();
    view->setContentOffset(Vec2(-300, 0), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "nothing moves before a frame";
    EXPECT_TRUE(view->isScrolling());
    int n = settle(view);
    EXPECT_GE(n, 11);
    EXPECT_LE(n, 14);  // a fifth of a second
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, 0));
    ASSERT_GE(recorder.offsets.size(), 10u);
    for (size_t i = 1; i < recorder.offsets.size(); ++i) EXPECT_LT(recorder.offsets[i].x, recorder.offsets[i - 1].x);
    EXPECT_EQ(recorder.offsets.back(), Vec2(-300, 0));
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAfterTheTapThreshold)
{
    ScrollView* view = strip();
    down(250, 250);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    move(247, 251);  // a tap's jitter
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_TRUE(recorder.offsets.empty());

    move(230, 260);  // horizontal only: the vertical part is ignored
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0)) << "the whole way from where the finger went down";
    frames(1);
    move(150, 260);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
    EXPECT_EQ(recorder.offsets, (std::vector<Vec2>{{-20, 0}, {-100, 0}}));

    // Resting before lifting: no glide.
    frames(20);
    up(150, 260);
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->isTouchMoved());
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
    EXPECT_EQ(recorder.offsets.size(), 2u);
}

TEST_F(ScrollViewTest, PastAnEndTheContentLagsAndSpringsBack)
{
    ScrollView* view = strip();
    down(100, 200);
    move(200, 200);  // 100 to the right at offset 0: half of it shows
    EXPECT_EQ(view->getContentOffset(), Vec2(50, 0));
    move(150, 200);  // back 50: exactly undoes the band
    EXPECT_EQ(view->getContentOffset(), Vec2(25, 0));
    move(80, 200);   // back inside moves one to one
    EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0));
    move(300, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(100, 0));
    frames(20);
    up(300, 200);

    recorder.offsets.clear();
    EXPECT_TRUE(view->isScrolling());
    settle(view);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    ASSERT_GE(recorder.offsets.size(), 10u) << "the delegate hears every step of the bounce";
    for (size_t i = 1; i < recorder.offsets.size(); ++i) EXPECT_LT(recorder.offsets[i].x, recorder.offsets[i - 1].x);

    // The far end too, and a view that does not bounce stops at the end.
    view->setContentOffset(Vec2(-600, 0));
    down(300, 200);
    move(100, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(-700, 0));
    frames(20);
    up(100, 200);
    settle(view);
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));

    view->setBounceable(false);
    down(300, 200);
    move(100, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));
    up(100, 200);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, FlingGlidesAndSlowsDown)
{
    ScrollView* view = strip();
    down(400, 200);
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        move(400 - 20.0f * i, 200);  // 20 a frame: 1200 units a second
    }
    up(300, 200);
    Vec2 released = view->getContentOffset();
    EXPECT_EQ(released, Vec2(-100, 0));
    EXPECT_TRUE(view->isScrolling());

    recorder.offsets.clear();
    settle(view);
    ASSERT_GE(recorder.offsets.size(), 20u);
    float previousStep = 1e9f;
    for (size_t i = 1; i < recorder.offsets.size(); ++i) {
        float stepSize = recorder.offsets[i - 1].x - recorder.offsets[i].x;
        EXPECT_GT(stepSize, 0.0f);
        EXPECT_LE(stepSize, previousStep + 1e-3f) << "frame " << i;
        previousStep = stepSize;
    }
    float glide = released.x - view->getContentOffset().x;
    // About speed / deceleration rate: 1200 / 3.08 per second, less the slow tail that is cut off.
    EXPECT_GT(glide, 300.0f);
    EXPECT_LT(glide, 420.0f);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, FlingIntoTheEndOvershootsAndComesBack)
{
    ScrollView* view = strip();
    view->setContentOffset(Vec2(-450, 0));
    recorder.offsets.clear();
    down(400, 200);
    for (int i = 1; i <= 3; ++i) {
        frames(1);
        move(400 - 40.0f * i, 200);
    }
    up(280, 200);
    settle(view);
    float furthest = 0;
    for (const Vec2& o : recorder.offsets) furthest = std::min(furthest, o.x);
    EXPECT_LT(furthest, -600.0f);
    EXPECT_GT(furthest, -800.0f);
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));

    // A finger catches a gliding list where it is.
    view->setContentOffset(Vec2(-100, 0));
    down(400, 200);
    frames(1);
    move(340, 200);
    up(340, 200);
    frames(3);
    ASSERT_TRUE(view->isScrolling());
    down(200, 200);
    Vec2 caught = view->getContentOffset();
    frames(10);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(view->getContentOffset(), caught);
    up(200, 200);
}

TEST_F(ScrollViewTest, VerticalViewIgnoresSidewaysMotion)
{
    ScrollView* view = strip(ScrollView::Direction::VERTICAL);
    view->getContainer()->setContentSize(Size(400, 900));
    view->setContentOffset(view->minContainerOffset());  // the top of the list
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    down(250, 150);
    move(100, 150);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_FALSE(view->isTouchMoved());
    move(100, 250);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    up(100, 250);
}

TEST_F(ScrollViewTest, TouchesOffOutsideOrHiddenGoPast)
{
    ScrollView* view = strip();
    int behind = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&behind](Touch*, Event*) {
        ++behind;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    // Outside the view rectangle (the view sits at (50, 100), 400 x 300).
    down(460, 200);
    EXPECT_FALSE(view->isDragging());
    move(300, 200);
    up(300, 200);
    // Inside it the view claims but never swallows.
    down(200, 200);
    EXPECT_TRUE(view->isDragging());
    up(200, 200);
    EXPECT_EQ(behind, 2);

    view->setTouchEnabled(false);
    down(300, 200);
    move(100, 200);
    up(100, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(recorder.offsets.empty());
    EXPECT_EQ(behind, 3);

    // Switching touches off mid-drag lets go and springs back inside.
    view->setTouchEnabled(true);
    down(100, 200);
    move(300, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(100, 0));
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isDragging());
    move(400, 200);
    up(400, 200);
    settle(view);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    view->setTouchEnabled(true);
    view->setScale(0);
    down(60, 110);
    EXPECT_FALSE(view->isDragging()) << "scaled to nothing";
    up(60, 110);
    view->setScale(1);
    scene->setVisible(false);
    down(200, 200);
    EXPECT_FALSE(view->isDragging());
    up(200, 200);
}

TEST_F(ScrollViewTest, ButtonOnTheContentPressesWhileTheViewFollows)
{
    ScrollView* view = strip();
    int pressed = 0;
    auto* picture = Node::create();
    picture->setContentSize(Size(100, 60));
    auto* item = MenuItemSprite::create(picture, nullptr, [&pressed](Ref*) { ++pressed; });
    item->setPosition(Vec2(150, 150));  // centred at (200, 250) on screen
    Menu* menu = PassThroughMenu::create(item);
    menu->setPosition(Vec2(0, 0));
    view->getContainer()->addChild(menu);

    // A short drag that began on the button: both follow it, and the button still fires on release.
    down(200, 250);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(view->isDragging());
    frames(1);
    move(188, 250);
    EXPECT_EQ(view->getContentOffset(), Vec2(-12, 0));
    EXPECT_TRUE(item->isSelected()) << "the button moved with the finger";
    frames(10);
    up(188, 250);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(view->isDragging());

    // A long swipe from the button scrolls the list all the way.
    down(190, 250);
    for (int i = 1; i <= 10; ++i) {
        frames(1);
        move(190 - 15.0f * i, 250);
    }
    EXPECT_EQ(view->getContentOffset(), Vec2(-162, 0));
    frames(10);
    up(40, 250);
    // Released outside the window but on the button, which travelled with the content.
    EXPECT_EQ(pressed, 2);
}

TEST_F(ScrollViewTest, ZoomKeepsTheCentreAndTellsTheDelegate)
{
    ScrollView* view = strip();
    view->setContentOffset(Vec2(-100, 0));
    view->setZoomScale(2.0f);
    EXPECT_EQ(recorder.zooms, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    // The content point under the view's centre stays there.
    Vec2 centreInContent = (Vec2(200, 150) - view->getContentOffset()) / 2.0f;
    EXPECT_FLOAT_EQ(centreInContent.x, 300.0f);
    EXPECT_FLOAT_EQ(centreInContent.y, 150.0f);
    EXPECT_EQ(view->minContainerOffset(), Vec2(-1600, -300));
}

TEST_F(ScrollViewTest, LeavingTheSceneMidDragLetsGo)
{
    ScrollView* view = strip();
    view->retain();
    down(100, 200);
    move(300, 200);
    view->removeFromParentAndCleanup(false);
    EXPECT_FALSE(view->isDragging());
    up(300, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(100, 0));
    // Back on the scene it springs inside, then follows new touches as before.
    scene->addChild(view);
    frames(1);
    settle(view);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    down(300, 200);
    move(250, 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
    up(250, 200);
    view->release();
}

} // namespace
