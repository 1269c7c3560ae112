// Contacts: the mask and group rules, the order of the two shapes, vetoes, and changing the world from inside
// a contact callback.
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// The listener made by listen() writes into the members below from inside the physics step, and
// the tests read them after running frames. `calls` and `order` build up until a test resets them,
// whereas `normal` holds only the latest contact.
class ContactTest : public PhysicsFixture {
protected:
    // Counts contact-begin callbacks and answers `answer`; records the tags of A's and B's bodies.
    PhysicsContactListener* listen(bool answer = true)
    {
        PhysicsContactListener* listener = PhysicsContactListener::create();
        listener->onContactBegin = [this, answer](PhysicsContact& contact) {
            ++calls;
            order.emplace_back(contact.getShapeA()->getBody()->getTag(), contact.getShapeB()->getBody()->getTag());
            normal = contact.getContactData()->normal;
            // The answer decides whether the contact stands: false lets the two bodies pass
            // through each other.
            return answer;
        };
        world->addContactListener(listener);
        return listener;
    }

    int calls = 0;
    std::vector<std::pair<int, int>> order;
    Vec2 normal;
};

// Four settings for the box, the same four for the floor, then the outcome: `collides` means the
// box is held up by the floor, `reported` means onContactBegin ran. The two are independent, as
// the sensor case shows.
struct MaskCase {
    const char* name;
    int catBox, collideBox, testBox, groupBox;
    int catFloor, collideFloor, testFloor, groupFloor;
    bool collides;
    bool reported;
};

// Collision needs both sides to agree: a box mask of ~2 against floor category 2 gives 0, so it
// falls through even though the floor accepts it. A report needs just one side: test mask 2
// against category 2 is enough. An equal non-zero group overrides the collision masks, positive to
// collide and negative to pass, but not the report. Groups -3 and -4 differ, so the masks decide
// again.
TEST_F(ContactTest, MasksAndGroupsDecideCollisionAndReport)
{
    // -1 has all bits set, so it matches any category that is not 0.
    const int all = -1;
    const MaskCase cases[] = {
        {"defaults: collide, no report", all, all, 0, 0, all, all, 0, 0, true, false},
        {"box tests the floor's category", 1, all, 2, 0, 2, all, 0, 0, true, true},
        {"floor tests the box's category", 1, all, 0, 0, 2, all, 1, 0, true, true},
        {"test mask misses both categories", 1, all, 4, 0, 2, all, 4, 0, true, false},
        {"box does not collide with the floor", 1, ~2, 0, 0, 2, all, 0, 0, false, false},
        {"floor does not collide with the box", 1, all, 0, 0, 2, ~1, 0, 0, false, false},
        {"no collision but reported (a sensor)", 1, 0, 2, 0, 2, 0, 0, 0, false, true},
        {"same positive group collides whatever the masks", 1, 0, 0, 3, 2, 0, 0, 3, true, false},
        {"same negative group never collides", all, all, all, -3, all, all, all, -3, false, true},
        {"different groups follow the masks", 1, 0, 0, -3, 2, 0, 0, -4, false, false},
    };
    listen();
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One listener serves all the cases, so a report from an earlier one would otherwise count
        // for this one.
        calls = 0;
        PhysicsBody* floor = floorAt(100);
        PhysicsShape* f = floor->getFirstShape();
        f->setCategoryBitmask(c.catFloor);
        f->setCollisionBitmask(c.collideFloor);
        f->setContactTestBitmask(c.testFloor);
        f->setGroup(c.groupFloor);

        PhysicsBody* box = PhysicsBody::createBox(Size(20, 20));
        PhysicsShape* b = box->getFirstShape();
        b->setCategoryBitmask(c.catBox);
        b->setCollisionBitmask(c.collideBox);
        b->setContactTestBitmask(c.testBox);
        b->setGroup(c.groupBox);
        Node* boxNode = put(box, Vec2(320, 200));

        frames(90);
        // The box starts at 200 and the floor is at 100, so after 90 frames its centre is above
        // 100 only if the floor stopped it.
        bool stayedAbove = box->getPosition().y > 100;
        EXPECT_EQ(stayedAbove, c.collides);
        EXPECT_EQ(calls > 0, c.reported);
        // Both nodes go before the next case, or a floor left behind would catch the next box with
        // the old masks.
        boxNode->removeFromParent();
        floor->getNode()->removeFromParent();
    }
}

TEST_F(ContactTest, ShapeAIsTheOneThatJoinedTheWorldLater)
{
    listen();
    // The floor first, then a falling box: A is the box, and the normal points from A to B (down).
    PhysicsBody* floor = floorAt(100);
    // Only the floor asks for reports; the box keeps its default test mask of 0, and one side
    // asking is enough.
    floor->getFirstShape()->setContactTestBitmask(-1);
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 20));
    box->setTag(7);
    put(box, Vec2(320, 150));
    frames(60);
    ASSERT_GE(calls, 1);  // it may bounce and land again
    for (auto& pair : order) EXPECT_EQ(pair, std::make_pair(7, 999));
    EXPECT_LT(normal.y, -0.99f);

    // A box already lying there meets a floor made after it: now the floor is A.
    calls = 0;
    order.clear();
    floor->getNode()->removeFromParent();
    frames(30);
    // Stops the fall so that the box meets the new floor from rest.
    box->setVelocity(Vec2());
    // The box is 20 high, so 30 below its centre leaves 20 under its lower edge: the two are not
    // yet touching when the floor joins.
    PhysicsBody* lower = floorAt(box->getPosition().y - 30);
    lower->getFirstShape()->setContactTestBitmask(-1);
    frames(60);
    ASSERT_GE(calls, 1);
    for (auto& pair : order) EXPECT_EQ(pair, std::make_pair(999, 7));
    // From A to B now means from the floor up to the box, so the sign is the reverse of the first
    // part.
    EXPECT_GT(normal.y, 0.99f);

    // Two dynamic bodies of different kinds: the later one is A either way round.
    for (bool circleFirst : {true, false}) {
        SCOPED_TRACE(circleFirst ? "circle first" : "box first");
        calls = 0;
        order.clear();
        PhysicsBody* circle = PhysicsBody::createCircle(10);
        circle->setTag(1);
        circle->getFirstShape()->setContactTestBitmask(-1);
        circle->setGravityEnable(false);
        PhysicsBody* square = PhysicsBody::createBox(Size(20, 20));
        square->setTag(2);
        square->setGravityEnable(false);
        // The order of these two calls is what is being tested. Whichever body goes in first
        // stands at x 100 and moves right, the other stands at 200 and moves left.
        Node* first = put(circleFirst ? circle : square, Vec2(100, 900));
        Node* second = put(circleFirst ? square : circle, Vec2(200, 900));
        square->setVelocity(circleFirst ? Vec2(-200, 0) : Vec2(200, 0));
        circle->setVelocity(circleFirst ? Vec2(200, 0) : Vec2(-200, 0));
        // The centres are 100 apart and the bodies reach 10 each, which leaves a gap of 80.
        // Closing at 400 per second they meet after 0.2 seconds.
        frames(30);
        ASSERT_EQ(calls, 1);
        // With the circle first, the square (tag 2) joined later and is A, giving (2, 1); the
        // other way round it is (1, 2).
        EXPECT_EQ(order[0], circleFirst ? std::make_pair(2, 1) : std::make_pair(1, 2));
        first->removeFromParent();
        second->removeFromParent();
    }
}

TEST_F(ContactTest, AnyListenerAnsweringFalseVetoesTheContact)
{
    PhysicsContactListener* yes = listen(true);
    int vetoes = 0;
    PhysicsContactListener* no = PhysicsContactListener::create();
    no->onContactBegin = [&vetoes](PhysicsContact&) {
        ++vetoes;
        return false;
    };
    world->addContactListener(no);

    PhysicsBody* floor = floorAt(100);
    floor->getFirstShape()->setContactTestBitmask(-1);
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 20));
    Node* node = put(box, Vec2(320, 200));
    frames(90);
    // Both listeners are asked, so an answer of true from one neither hides the contact from the
    // other nor outweighs its veto.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(vetoes, 1);
    EXPECT_LT(box->getPosition().y, 0);  // fell through

    // Without the veto (removed, or switched off) the floor holds.
    world->removeContactListener(no);
    node->removeFromParent();
    box = PhysicsBody::createBox(Size(20, 20));
    node = put(box, Vec2(320, 200));
    frames(90);
    EXPECT_GT(box->getPosition().y, 100);
    EXPECT_EQ(vetoes, 1);

    world->addContactListener(no);
    no->setEnabled(false);
    // With both listeners switched off, the new box must land with neither counter moving: a
    // disabled listener is not called, and so cannot veto.
    yes->setEnabled(false);
    calls = 0;
    node->removeFromParent();
    box = PhysicsBody::createBox(Size(20, 20));
    put(box, Vec2(320, 200));
    frames(90);
    EXPECT_GT(box->getPosition().y, 100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(vetoes, 1);
}

TEST_F(ContactTest, RemovingNodesInsideTheCallbackIsSafe)
{
    // A pile of toys; each one that touches anything is removed at once, from inside the step.
    PhysicsBody* floor = floorAt(100);
    floor->getFirstShape()->setContactTestBitmask(-1);
    std::vector<Node*> toys;
    for (int i = 0; i < 30; ++i) {
        PhysicsBody* toy = PhysicsBody::createBox(Size(16, 16));
        toy->setTag(i + 1);
        toy->getFirstShape()->setContactTestBitmask(-1);
        // Six columns 24 apart and five rows 30 apart, for boxes of 16, leave gaps of 8 and 14, so
        // no toys touch at the start. The last one, i = 29, stands at (370, 320).
        toys.push_back(put(toy, Vec2(250 + (i % 6) * 24, 200 + (i / 6) * 30)));
    }
    int removed = 0;
    bool lockedInside = false;
    PhysicsContactListener* listener = PhysicsContactListener::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        lockedInside = world->isLocked();
        for (PhysicsShape* shape : {contact.getShapeA(), contact.getShapeB()}) {
            PhysicsBody* body = shape->getBody();
            // Skips the floor, and also a toy whose node was already taken away by an earlier
            // contact, so that each toy is removed and counted once.
            if (body->getTag() == 999 || !body->getNode()) continue;
            body->getNode()->removeFromParent();  // the node may be freed right here
            ++removed;
        }
        return true;
    };
    world->addContactListener(listener);
    // From here on only their parent owns the nodes, so removing one frees it inside the callback.
    AutoreleasePool::getInstance().drain();
    frames(240);
    EXPECT_TRUE(lockedInside);
    EXPECT_EQ(removed, 30);
    ASSERT_EQ(world->getAllBodies().size(), 1u);
    EXPECT_EQ(world->getAllBodies()[0], floor);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ContactTest, ChangesAskedForInsideTheStepWaitUntilItEnds)
{
    PhysicsBody* floor = floorAt(100);
    floor->getFirstShape()->setContactTestBitmask(-1);
    PhysicsBody* box = PhysicsBody::createBox(Size(20, 20));
    Node* boxNode = put(box, Vec2(320, 130));

    PhysicsBody* spawned = nullptr;
    bool ranInside = true;
    PhysicsContactListener* listener = PhysicsContactListener::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        // The changes are made on the first contact only; later ones, including those of the
        // spawned circle, just let the collision happen.
        if (spawned) return true;
        spawned = PhysicsBody::createCircle(8);
        put(spawned, Vec2(320, 400));
        box->setDynamic(false);          // waits
        boxNode->setPosition(500, 300);  // a static body moved: waits too
        // `ranInside` starts out true, so the check for false below proves both that the function
        // ran and that the world was unlocked by then.
        world->runWhenUnlocked([&] { ranInside = world->isLocked(); });
        return true;
    };
    world->addContactListener(listener);
    frames(30);
    ASSERT_NE(spawned, nullptr);
    EXPECT_FALSE(ranInside);
    EXPECT_EQ(spawned->getWorld(), world);
    // Gravity has pulled the circle below its start at 400, which can happen only if it really
    // joined the world.
    EXPECT_LT(spawned->getPosition().y, 400);  // simulated since the step ended
    EXPECT_FALSE(box->isDynamic());
    // The box stays where it was put because it is static by now; a dynamic one would have fallen
    // on from (500, 300). The speed of its fall is cleared as well.
    expectNear(box->getPosition(), Vec2(500, 300));
    EXPECT_EQ(box->getVelocity(), Vec2());
}

} // namespace
