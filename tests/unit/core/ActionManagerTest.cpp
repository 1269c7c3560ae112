// The action manager under the classic crash patterns: callbacks that remove their node, stop actions or run
// new ones mid-update, and nodes removed with clean-up. Also pausing, tags and stopping by hand.
#include "ActionFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace engine::test;

namespace {
// Drives real nodes through the manager one 1/60 s step at a time and checks position, action
// counts and reference counts afterwards. The first step after runAction is time 0, so an action
// lasting n frames ends on step n + 1; 0.1 s ends on step 7. Each stepFrame also drains the pool,
// so whatever a test reads after its owner lets go needs a RefPtr of its own.
class ActionManagerTest : public ActionFixture {};
} // namespace

TEST_F(ActionManagerTest, ACallbackThatRemovesItsNodeEndsTheSequenceThere)
{
    Node* node = addNode();
    // The callback takes the node out of the scene, so this reference keeps it readable for the
    // checks after the steps.
    RefPtr<Node> keep(node);
    bool laterChildRan = false;
    auto* sequence = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)),
                                      CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                      MoveBy::create(0.1f, Vec2(500, 0)),
                                      CallFunc::create([&] { laterChildRan = true; }), nullptr);
    // Without this the sequence would be freed once the manager drops it, and getTarget below
    // would read freed memory.
    RefPtr<Sequence> keepSequence(sequence);
    node->runAction(sequence);
    // The callback runs on step 7. Had the sequence gone on, the second move would end on step 13,
    // so 30 steps leave ample time for a wrong continuation to show.
    stepFrames(30);
    EXPECT_FALSE(laterChildRan);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sequence->getTarget(), nullptr);  // stopped, not left half-running
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionManagerTest, ANodeFreedByItsOwnCallbackIsKeptAliveUntilTheStepReturns)
{
    // Nothing else holds these nodes: without the manager's reference they would be freed inside the step.
    int removed = 0;
    for (int i = 0; i < 5; ++i) {
        Node* node = addNode();
        // The delays are 0, 3, 6, 9 and 12 frames, so the callbacks fall on steps 1, 4, 7, 10 and
        // 13, all within the 20 steps below. The count is raised after the removal, so the lambda
        // and its captures must outlive it too.
        node->runAction(Sequence::create(DelayTime::create(0.05f * i), CallFuncN::create([&](Node* n) {
                                             n->removeFromParent();
                                             ++removed;
                                         }),
                                         RotateBy::create(1.0f, 90), nullptr));
        // A second action on the same node: removal has to drop this one as well as the sequence
        // that is in the middle of its update.
        node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    }
    stepFrames(20);
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayStopAllActionsAndRunNewOnes)
{
    Node* node = addNode();
    bool skipped = false;
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                         n->stopAllActions();
                                         // Started from inside the update, after the running
                                         // sequence has itself been stopped; only this new move
                                         // may survive the callback.
                                         n->runAction(MoveTo::create(0.1f, Vec2(50, 60)));
                                     }),
                                     CallFunc::create([&] { skipped = true; }), nullptr));
    stepFrames(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const float rotation = node->getRotation();
    // The move lasts six frames and so needs seven steps, yet six are enough here: its time-0 step
    // already happened in step 7, the one that ran the callback.
    stepFrames(6);
    EXPECT_FALSE(skipped);
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayRemoveOtherNodesBeforeOrAfterItInTheUpdate)
{
    Node* before = addNode();
    Node* killer = addNode();
    Node* after = addNode();
    // The three actions are started in this order so that the callback removes one node whose
    // action was started before its own and one whose action was started after.
    before->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    killer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                           before->removeFromParent();
                                           after->removeFromParent();
                                       }),
                                       nullptr));
    after->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    stepFrames(20);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    // Only killer is left in the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, RemovingANodeWithCleanupStopsItsActionsAndItsChildren)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    RefPtr<Node> keepParent(parent), keepChild(child);
    parent->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    child->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    stepFrames(10);
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    const Vec2 position = parent->getPosition();
    const float rotation = child->getRotation();
    // Still registered actions would move the parent and turn the child during these steps, so
    // unchanged values prove that both were stopped.
    stepFrames(10);
    EXPECT_EQ(parent->getPosition(), position);
    EXPECT_EQ(child->getRotation(), rotation);
    EXPECT_EQ(parent->getReferenceCount(), 1u);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // ours and its parent's
}

TEST_F(ActionManagerTest, ANodeOutsideTheRunningSceneWaitsAndAPausedOneHolds)
{
    Node* node = Node::create();
    RefPtr<Node> keep(node);
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    stepFrames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);  // not running yet
    scene->addChild(node);
    // Sixteen steps are the time-0 step plus 15 frames, half of the 0.5 s, hence 15 of 30. The ten
    // steps spent outside the scene used up none of the action's time.
    stepFrames(16);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-4f);
    node->pause();
    // Long enough to finish the move if the pause were ignored.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-4f);
    node->resume();
    // The remaining 15 frames land exactly on 30, so resuming adds no second time-0 step.
    stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 30.0f);

    // Taken out without clean-up, a node keeps its actions, paused, and goes on when it comes back.
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    // Halfway again, at 45; the 15 steps after the node returns must complete the move to 60.
    stepFrames(16);
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(30);
    scene->addChild(node);
    stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, ActionsAreFoundAndStoppedByTagOrByHand)
{
    Node* node = addNode();
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    spin->setTag(7);
    auto* move = MoveBy::create(10.0f, Vec2(100, 0));
    move->setTag(8);
    node->runAction(move);
    EXPECT_EQ(node->getActionByTag(7), spin);
    EXPECT_EQ(node->getActionByTag(8), move);
    EXPECT_EQ(node->getActionByTag(9), nullptr);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(move);
    // No step has drained the pool since move was created, so it can still be read after the
    // manager lets go.
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // An action stopped by hand can be run again from the start.
    RefPtr<MoveBy> again(MoveBy::create(0.1f, Vec2(5, 0)));
    node->runAction(again.get());
    stepFrames(3);
    node->stopAllActions();
    // The first run had covered two of its six frames. Starting again from zero, the full seven
    // steps must give exactly 5, with nothing left over from the interrupted run.
    node->setPosition(0, 0);
    node->runAction(again.get());
    stepFrames(7);
    EXPECT_EQ(node->getPosition(), Vec2(5, 0));
}

TEST_F(ActionManagerTest, AnActionRunningOnOneNodeIsRefusedOnAnother)
{
    Node* a = addNode();
    Node* b = addNode();
    auto* move = MoveBy::create(0.1f, Vec2(10, 0));
    a->runAction(move);
    // Capturing starts after the accepted run, so the message found can only come from the refused
    // one.
    LogCapture capture;
    b->runAction(move);
    EXPECT_TRUE(capture.contains("already running"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    stepFrames(7);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
}

TEST_F(ActionManagerTest, RemoveSelfTakesTheNodeOutAndFreesIt)
{
    Node* message = addNode();
    RefPtr<Node> keep(message);
    message->runAction(Sequence::create(DelayTime::create(1.0f), RemoveSelf::create(), nullptr));
    // One second is 60 frames, so step 60 is still one frame short and the node stays until step
    // 61.
    stepFrames(60);
    EXPECT_EQ(message->getParent(), scene);
    stepFrame();
    EXPECT_EQ(message->getParent(), nullptr);
    EXPECT_EQ(message->getReferenceCount(), 1u);
}

TEST_F(ActionManagerTest, TheDirectorFrameRunsActionsAndTearDownReleasesRunningOnes)
{
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(10, 20)));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    // 61 loops for a one-second move: the first is time 0, as with stepFrame.
    for (int i = 0; i < 61; ++i)
        Director::getInstance()->mainLoop();
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // TearDown destroys the director with the forever action still running.
}
