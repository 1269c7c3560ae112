// The dispatcher on a real running scene: who hears a touch, in which order, who keeps it after claiming it,
// and what happens when callbacks change the listeners or the tree while an event is being delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"

using namespace engine;
using Code = EventTouch::EventCode;
using KeyCode = EventKeyboard::KeyCode;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::destroyInstance(); }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Node* child(Node* parent, int z)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // A touch listener that writes "name:began" etc. into heard; claims and swallows as told.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow = false)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            heard.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ":cancelled"); };
        return l;
    }
    void onNode(const std::string& name, Node* node, bool claim = false, bool swallow = false)
    {
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claim, swallow), node);
    }
    void fixed(const std::string& name, int priority, bool claim = false, bool swallow = false)
    {
        dispatcher()->addEventListenerWithFixedPriority(recorder(name, claim, swallow), priority);
    }

    void tap(const Vec2& at = Vec2(100, 100), int id = 0)
    {
        dispatcher()->handleTouch(Code::BEGAN, id, at);
        dispatcher()->handleTouch(Code::ENDED, id, at);
    }
    std::vector<std::string> beganOrder()
    {
        heard.clear();
        dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(10, 10));
        dispatcher()->handleTouch(Code::CANCELLED, 0, Vec2(10, 10));
        return heard;
    }

    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

using Strings = std::vector<std::string>;

TEST_F(EventDispatcherTest, ASingleListenerHearsTheWholeTouchItClaimed)
{
    onNode("a", scene, true);
    dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(10, 20));
    dispatcher()->handleTouch(Code::MOVED, 0, Vec2(15, 20));
    dispatcher()->handleTouch(Code::ENDED, 0, Vec2(15, 25));
    EXPECT_EQ(heard, (Strings{"a:began", "a:moved", "a:ended"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenersAreHeardFixedNegativeThenFrontMostNodeFirstThenFixedPositive)
{
    // Draw order of this tree: scene, C (z -1), layer, A, B0 (z -1 under B), B, B1, D (z 2).
    Node* layer = child(scene, 0);
    Node* a = child(layer, 0);
    Node* b = child(layer, 0);
    Node* c = child(layer, -1);
    Node* d = child(layer, 2);
    Node* b0 = child(b, -1);
    Node* b1 = child(b, 0);
    fixed("f3", 3);
    onNode("S", scene);
    onNode("L", layer);
    onNode("A", a);
    onNode("B", b);
    onNode("C", c);
    onNode("D", d);
    onNode("B0", b0);
    onNode("B1", b1);
    fixed("f1", 1);
    fixed("f-1", -1);
    fixed("f-2", -2);
    EXPECT_EQ(beganOrder(), (Strings{"f-2:began", "f-1:began", "D:began", "B1:began", "B:began", "B0:began",
                                     "A:began", "L:began", "C:began", "S:began", "f1:began", "f3:began"}));

    // Raising B above D brings B's whole subtree to the front; equal z falls back to arrival order.
    b->setLocalZOrder(5);
    a->setLocalZOrder(2);
    EXPECT_EQ(beganOrder(), (Strings{"f-2:began", "f-1:began", "B1:began", "B:began", "B0:began", "A:began",
                                     "D:began", "L:began", "C:began", "S:began", "f1:began", "f3:began"}));
}

TEST_F(EventDispatcherTest, TwoListenersOnOneNodeAreHeardInTheOrderTheyWereAdded)
{
    onNode("first", scene);
    onNode("second", scene);
    EXPECT_EQ(beganOrder(), (Strings{"first:began", "second:began"}));
}

TEST_F(EventDispatcherTest, OnlyClaimantsHearMovesAndTheEndAndASwallowingClaimStopsTheBegan)
{
    Node* back = child(scene, 0);
    Node* middle = child(scene, 1);
    Node* front = child(scene, 2);
    Node* frontMost = child(scene, 3);
    onNode("declines", frontMost, false, true);  // swallowing means nothing without a claim
    onNode("shares", front, true, false);
    onNode("swallows", middle, true, true);
    onNode("never", back, true, true);

    dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(1, 1));
    dispatcher()->handleTouch(Code::MOVED, 0, Vec2(2, 1));
    dispatcher()->handleTouch(Code::ENDED, 0, Vec2(3, 1));
    EXPECT_EQ(heard, (Strings{"declines:began", "shares:began", "swallows:began", "shares:moved", "swallows:moved",
                              "shares:ended", "swallows:ended"}));

    // The claim ends with the touch: the next touch starts from scratch.
    heard.clear();
    dispatcher()->handleTouch(Code::BEGAN, 1, Vec2(1, 1));
    dispatcher()->handleTouch(Code::CANCELLED, 1, Vec2(1, 1));
    EXPECT_EQ(heard, (Strings{"declines:began", "shares:began", "swallows:began", "shares:cancelled",
                              "swallows:cancelled"}));
}

TEST_F(EventDispatcherTest, AFixedPriorityListenerThatSwallowsHidesTheSceneGraph)
{
    fixed("modal", -10, true, true);
    onNode("scene", scene, true);
    tap();
    EXPECT_EQ(heard, (Strings{"modal:began", "modal:ended"}));
}

TEST_F(EventDispatcherTest, TouchesTrackStartPreviousAndDeltaPerId)
{
    std::vector<Vec2> deltas;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { deltas.push_back(t->getDelta()); };
    l->onTouchEnded = [&](Touch* t, Event*) {
        EXPECT_EQ(t->getID(), 7);
        EXPECT_EQ(t->getStartLocation(), Vec2(10, 10));
        EXPECT_EQ(t->getPreviousLocation(), Vec2(14, 13));
        EXPECT_EQ(t->getLocation(), Vec2(20, 13));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    dispatcher()->handleTouch(Code::BEGAN, 7, Vec2(10, 10));
    dispatcher()->handleTouch(Code::MOVED, 7, Vec2(12, 10));
    dispatcher()->handleTouch(Code::MOVED, 7, Vec2(14, 13));
    dispatcher()->handleTouch(Code::ENDED, 7, Vec2(20, 13));
    EXPECT_EQ(deltas, (std::vector<Vec2>{Vec2(2, 0), Vec2(2, 3)}));

    // The window cannot say where a cancelled touch went; it stays where it was last seen.
    Vec2 cancelledAt(-1, -1);
    l->onTouchCancelled = [&](Touch* t, Event*) { cancelledAt = t->getLocation(); };
    dispatcher()->handleTouch(Code::BEGAN, 8, Vec2(30, 40));
    dispatcher()->handleTouch(Code::MOVED, 8, Vec2(35, 40));
    dispatcher()->handleTouch(Code::CANCELLED, 8, Vec2());
    EXPECT_EQ(cancelledAt, Vec2(35, 40));
}

TEST_F(EventDispatcherTest, StrayMovesAndEndsAreIgnoredAndARepeatedBeganCancelsTheLostTouch)
{
    onNode("a", scene, true);
    dispatcher()->handleTouch(Code::MOVED, 3, Vec2(1, 1));
    dispatcher()->handleTouch(Code::ENDED, 3, Vec2(1, 1));
    EXPECT_TRUE(heard.empty());

    dispatcher()->handleTouch(Code::BEGAN, 3, Vec2(1, 1));
    dispatcher()->handleTouch(Code::BEGAN, 3, Vec2(5, 5));  // the platform lost the end of the first one
    dispatcher()->handleTouch(Code::ENDED, 3, Vec2(5, 5));
    EXPECT_EQ(heard, (Strings{"a:began", "a:cancelled", "a:began", "a:ended"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchTakeEffectSafely)
{
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    EventListenerTouchOneByOne* victim = recorder("victim", true);
    dispatcher()->addEventListenerWithSceneGraphPriority(victim, back);
    bool added = false;
    auto* changer = EventListenerTouchOneByOne::create();
    changer->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("changer:began");
        dispatcher()->removeEventListener(victim);
        if (!added) {
            added = true;
            onNode("late", front, false);  // heard from the next touch on
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(changer, front);

    tap();
    EXPECT_EQ(heard, Strings{"changer:began"});
    EXPECT_FALSE(victim->isRegistered());

    heard.clear();
    tap();
    EXPECT_EQ(heard, (Strings{"changer:began", "late:began"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
}

TEST_F(EventDispatcherTest, AClaimantRemovedMidTouchHearsNothingMore)
{
    EventListenerTouchOneByOne* l = recorder("a", true);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    // Removing itself from inside its own callback is the common case (a one-shot handler).
    l->onTouchMoved = [&](Touch*, Event*) {
        heard.push_back("a:moved");
        dispatcher()->removeEventListener(l);
    };
    dispatcher()->handleTouch(Code::BEGAN, 0, Vec2(1, 1));
    dispatcher()->handleTouch(Code::MOVED, 0, Vec2(2, 1));
    dispatcher()->handleTouch(Code::MOVED, 0, Vec2(3, 1));
    dispatcher()->handleTouch(Code::ENDED, 0, Vec2(3, 1));
    EXPECT_EQ(heard, (Strings{"a:began", "a:moved"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ANodeRemovedAndFreedByAnEarlierListenerIsNotReached)
{
    Node* popup = child(scene, 0);
    Node* button = child(popup, 0);
    onNode("button", button, true);
    auto* closer = EventListenerTouchOneByOne::create();
    closer->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("closer:began");
        popup->removeFromParent();  // the last reference: popup and button are freed here
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(closer, -1);
    AutoreleasePool::getInstance().drain();

    tap();
    EXPECT_EQ(heard, Strings{"closer:began"});
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheRunningSceneArePausedUntilTheNodeEnters)
{
    Node* loose = Node::create();
    onNode("loose", loose, true);
    tap();
    EXPECT_TRUE(heard.empty());

    scene->addChild(loose);
    tap();
    EXPECT_EQ(heard, (Strings{"loose:began", "loose:ended"}));

    // Taken out without cleanup: paused, but kept for when it comes back.
    heard.clear();
    loose->retain();
    loose->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(heard.empty());
    scene->addChild(loose);
    loose->release();
    tap();
    EXPECT_EQ(heard, (Strings{"loose:began", "loose:ended"}));

    // Pausing the node by hand pauses its listener too.
    heard.clear();
    loose->pause();
    tap();
    EXPECT_TRUE(heard.empty());
    loose->resume();
    tap();
    EXPECT_EQ(heard.size(), 2u);

    // Removal with cleanup drops the listener for good.
    loose->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ANodeOfAnotherSceneIsNotHeard)
{
    Scene* other = Scene::create();
    Node* n = child(other, 0);
    onNode("other", n, true);
    other->onEnter();  // running, but not the director's scene
    tap();
    other->onExit();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatcherTest, ADisabledListenerIsSkippedAndKeepsItsPlace)
{
    Node* front = child(scene, 1);
    EventListenerTouchOneByOne* l = recorder("front", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    onNode("back", scene, true);
    l->setEnabled(false);
    tap();
    EXPECT_EQ(heard, (Strings{"back:began", "back:ended"}));
    heard.clear();
    l->setEnabled(true);
    tap();
    EXPECT_EQ(heard, (Strings{"front:began", "front:ended"}));
}

TEST_F(EventDispatcherTest, AClonedListenerBehavesLikeItsPrototypeOnItsOwnNode)
{
    // The room scene's pattern: one prototype, a clone on each toy sprite.
    EventListenerTouchOneByOne* prototype = recorder("toy", true, true);
    Node* toy1 = child(scene, 1);
    Node* toy2 = child(scene, 2);
    onNode("room", scene, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(prototype->clone(), toy1);
    EventListenerTouchOneByOne* second = prototype->clone();
    EXPECT_TRUE(second->isSwallowTouches());
    EXPECT_FALSE(second->isRegistered());
    dispatcher()->addEventListenerWithSceneGraphPriority(second, toy2);
    EXPECT_EQ(second->getAssociatedNode(), toy2);
    tap();
    EXPECT_EQ(heard, (Strings{"toy:began", "toy:ended"}));
    EXPECT_FALSE(prototype->isRegistered());
    EXPECT_EQ(dispatcher()->getListenerCount(), 3u);
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefusedWithOneLine)
{
    LogCapture capture;
    EventListenerTouchOneByOne* l = recorder("a", true);
    dispatcher()->addEventListenerWithFixedPriority(l, 0);
    EXPECT_FALSE(l->isRegistered());
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    auto* empty = EventListenerTouchOneByOne::create();  // no onTouchBegan: could never claim
    dispatcher()->addEventListenerWithFixedPriority(empty, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("b", true), nullptr);
    EXPECT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    tap();
    EXPECT_EQ(heard, (Strings{"a:began", "a:ended"}));
}

TEST_F(EventDispatcherTest, TheCurrentTargetIsTheListenersNode)
{
    Node* n = child(scene, 0);
    std::vector<Node*> targets;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event* e) {
        targets.push_back(e->getCurrentTarget());
        return false;
    };
    auto* f = l->clone();
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    dispatcher()->addEventListenerWithFixedPriority(f, 1);
    tap();
    EXPECT_EQ(targets, (std::vector<Node*>{n, nullptr}));
}

TEST_F(EventDispatcherTest, KeysReachListenersInOrderUntilOneStopsThem)
{
    std::vector<std::string> keys;
    auto* front = EventListenerKeyboard::create();
    front->onKeyReleased = [&](KeyCode code, Event* e) {
        keys.push_back("front released " + std::to_string(static_cast<int>(code)));
        if (code == KeyCode::KEY_BACK) e->stopPropagation();
    };
    auto* back = EventListenerKeyboard::create();
    back->onKeyPressed = [&](KeyCode code, Event*) { keys.push_back("back pressed " + std::to_string(static_cast<int>(code))); };
    back->onKeyReleased = [&](KeyCode code, Event*) { keys.push_back("back released " + std::to_string(static_cast<int>(code))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(front, child(scene, 1));
    dispatcher()->addEventListenerWithSceneGraphPriority(back, scene);

    dispatcher()->handleKey(KeyCode::KEY_LEFT_ARROW, true);
    dispatcher()->handleKey(KeyCode::KEY_LEFT_ARROW, false);
    dispatcher()->handleKey(KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(keys, (Strings{"back pressed 20", "front released 20", "back released 20", "front released 6"}));
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
}

TEST_F(EventDispatcherTest, CustomEventsGoOnlyToListenersOfTheirName)
{
    int recreated = 0;
    void* seen = nullptr;
    Node* n = child(scene, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(EVENT_RENDERER_RECREATED, [&](EventCustom* e) {
            ++recreated;
            seen = e->getUserData();
        }),
        n);
    int others = 0;
    dispatcher()->addCustomEventListener("something_else", [&](EventCustom*) { ++others; });

    int data = 42;
    dispatcher()->dispatchCustomEvent("event_renderer_recreated", &data);
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(seen, &data);
    EXPECT_EQ(others, 0);

    dispatcher()->removeCustomEventListeners("event_renderer_recreated");
    dispatcher()->dispatchCustomEvent("event_renderer_recreated");
    dispatcher()->dispatchCustomEvent("something_else");
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(others, 1);
}

TEST_F(EventDispatcherTest, AccelerationReadingsReachEveryListenerUnchanged)
{
    std::vector<Acceleration> readings;
    auto callback = [&](Acceleration* a, Event* e) {
        EXPECT_EQ(e->getType(), Event::Type::ACCELERATION);
        readings.push_back(*a);
        a->x = 99;  // one listener scribbling on its copy must not change what the next one sees
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerAcceleration::create(callback), scene);
    dispatcher()->addEventListenerWithFixedPriority(EventListenerAcceleration::create(callback), 1);
    dispatcher()->handleAcceleration(Acceleration{0.25, -0.5, 1.0, 3.0});
    ASSERT_EQ(readings.size(), 2u);
    for (const Acceleration& a : readings) {
        EXPECT_DOUBLE_EQ(a.x, 0.25);
        EXPECT_DOUBLE_EQ(a.y, -0.5);
        EXPECT_DOUBLE_EQ(a.z, 1.0);
        EXPECT_DOUBLE_EQ(a.timestamp, 3.0);
    }
}

TEST_F(EventDispatcherTest, ACustomEventSentFromATouchHandlerIsDeliveredAtOnce)
{
    std::vector<std::string> order;
    dispatcher()->addCustomEventListener("ping", [&](EventCustom*) { order.push_back("ping"); });
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("began");
        dispatcher()->dispatchCustomEvent("ping");
        order.push_back("after");
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    tap();
    EXPECT_EQ(order, (Strings{"began", "ping", "after"}));
}

TEST_F(EventDispatcherTest, RemovingEverythingDuringADispatchStopsTheRest)
{
    fixed("later", 1, true);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        dispatcher()->removeAllEventListeners();
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    tap();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

} // namespace
