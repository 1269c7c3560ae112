// The world over one Chipmunk space: sub-stepping, the queue of changes asked for mid-step, writing poses back
// to nodes, and the contact rules (masks, groups, listeners, order) decided in Chipmunk's begin callback.
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

namespace {
// Debian's Chipmunk is built with its debug checks, and its first space prints a two-line banner on stdout, where
// --dump-store and the bot write their results. The banner goes nowhere; the checks stay.
cpSpace* newSpace()
{
    // Shared by the whole process: only the first space pays for the redirection.
    static bool bannerShown = false;
    if (bannerShown) return cpSpaceNew();
    bannerShown = true;
    // Text already buffered must reach the real stdout now, or the flush after cpSpaceNew would
    // send it to /dev/null.
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without both descriptors stdout could not be switched and restored, so the space is made
    // with the banner showing.
    if (saved < 0 || null < 0) {
        if (saved >= 0) ::close(saved);
        if (null >= 0) ::close(null);
        return cpSpaceNew();
    }
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    cpSpace* space = cpSpaceNew();
    // Pushes the buffered banner out while stdout still points to /dev/null; after the restore it
    // would appear.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return space;
}
} // namespace

// A named struct so that PhysicsShape can befriend it and the callbacks can read its protected
// members.
struct PhysicsCallbacks {
    static cpBool begin(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
    static cpBool preSolve(cpArbiter* arbiter, cpSpace* space, cpDataPointer data);
};

namespace {
// Whether two shapes collide by their groups and masks as they are now.
bool masksCollide(const PhysicsShape* a, const PhysicsShape* b)
{
    // A shared non-zero group settles it before any mask: two shapes in group 2 collide, two in
    // group -1 do not, and groups 2 and 3 go on to the masks.
    if (a->getGroup() != 0 && a->getGroup() == b->getGroup()) return a->getGroup() > 0;
    auto bits = [](int mask) { return static_cast<uint32_t>(mask); };
    // Both sides must agree. If a has category 1 and collision mask 1, and b has category 2 and
    // collision mask 3, b accepts a but a does not accept b, so they pass through each other.
    return (bits(a->getCategoryBitmask()) & bits(b->getCollisionBitmask())) != 0 &&
           (bits(b->getCategoryBitmask()) & bits(a->getCollisionBitmask())) != 0;
}
} // namespace

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene)
{
    _space = newSpace();
    cpSpaceSetUserData(_space, this);
    cpSpaceSetGravity(_space, cpv(0, -100));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = PhysicsCallbacks::begin;
    handler->preSolveFunc = PhysicsCallbacks::preSolve;
    // Chipmunk passes this to the callbacks as their data argument, where begin finds its world.
    handler->userData = this;
}

// Joints leave before the bodies they connect, and the space is freed last because cpSpaceFree
// does not free the shapes, bodies and constraints in it. Each list is swapped out first, so the
// world's own lists are already empty while the releases run.
PhysicsWorld::~PhysicsWorld()
{
    flushPending();
    std::vector<PhysicsJoint*> joints;
    joints.swap(_joints);
    for (PhysicsJoint* joint : joints) {
        joint->_world = nullptr;
        joint->reconcileNow();
        joint->release();
    }
    std::vector<PhysicsBody*> bodies;
    bodies.swap(_bodies);
    for (PhysicsBody* body : bodies) {
        // These are plain pointers to joints the world has just released, and the body may outlive
        // the world.
        body->_joints.clear();
        body->_world = nullptr;
        body->reconcileNow();
        body->release();
    }
    flushPending();
    removeAllContactListeners();
    cpSpaceFree(_space);
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    // A non-finite gravity would spread into the bodies' velocities and positions; the old value
    // stays.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    cpSpaceSetGravity(_space, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const
{
    cpVect g = cpSpaceGetGravity(_space);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

// At least 1, since step divides by it.
void PhysicsWorld::setSubsteps(int substeps) { _substeps = std::max(1, substeps); }

// Returns false when the world is mid-step. The assert stops debug builds; with NDEBUG the caller
// gets the false and has to back out.
bool PhysicsWorld::checkUnlocked(const char* what) const
{
    if (!_locked) return true;
    logAt(LogLevel::Error,
          "PhysicsWorld: %s inside the world's step. Nothing may change the world while it steps: put the change "
          "in runWhenUnlocked() and it is applied right after the step",
          what);
    assert(!"PhysicsWorld changed inside its step: use runWhenUnlocked()");
    return false;
}

// Runs the change at once when the world is not stepping, otherwise queues it for flushPending. A
// queued change outlives the caller's scope, so it must keep alive whatever it captures.
void PhysicsWorld::runWhenUnlocked(std::function<void()> change)
{
    if (!change) return;
    if (_locked) {
        _pending.push_back(std::move(change));
    } else {
        change();
    }
}

void PhysicsWorld::flushPending()
{
    // A change may ask for more changes; they run in the same pass, in order.
    while (!_pending.empty()) {
        std::vector<std::function<void()>> batch;
        // Emptying _pending before the calls keeps the vector being walked out of reach of the
        // changes, and a nested flush cannot run the same batch twice.
        batch.swap(_pending);
        for (auto& change : batch) change();
    }
}

void PhysicsWorld::step(float dt)
{
    if (!checkUnlocked("step() called")) return;
    // A zero, negative, NaN or infinite dt does nothing.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    flushPending();
    // A frame of 1/60 s with 4 substeps advances the space by 1/240 s at a time.
    cpFloat h = static_cast<cpFloat>(dt) / _substeps;
    for (int i = 0; i < _substeps; ++i) {
        // Contact callbacks run inside cpSpaceStep. The flag makes runWhenUnlocked queue what they
        // ask for, as Chipmunk's lists must not change while it walks them.
        _locked = true;
        cpSpaceStep(_space, h);
        _locked = false;
        // Before writeBack, so that nodes get poses that include the changes, and bodies that have
        // left are no longer written.
        flushPending();
        writeBack();
    }
}

void PhysicsWorld::writeBack()
{
    for (PhysicsBody* body : _bodies) {
        // A listed body that is not in this Chipmunk space was not moved by the step, so its node
        // keeps its pose.
        if (body->_dynamic && body->_node && cpBodyGetSpace(body->_cpBody) == _space) body->syncToNode();
    }
}

// --- bodies ---

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this) return;
    // A body moves over from its old world, losing its joints there; addJoint, by contrast,
    // refuses a joint held by another world.
    if (body->_world) body->_world->removeBody(body);
    body->retain();
    body->_world = this;
    _bodies.push_back(body);
    body->reconcile();
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->_world != this) return;
    // A copy, because removeJoint erases from body->_joints during the loop.
    std::vector<PhysicsJoint*> joints = body->_joints;
    for (PhysicsJoint* joint : joints) removeJoint(joint);
    // Cleared at once, even mid-step, so that the begin callback can tell that the body has left
    // before Chipmunk's side catches up.
    body->_world = nullptr;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), body));
    body->reconcile();  // keeps its own reference when it has to wait for the step to end
    // May drop the last reference, so the body must not be touched after this.
    body->release();
}

void PhysicsWorld::removeAllBodies()
{
    // A copy, because removeBody erases from _bodies.
    std::vector<PhysicsBody*> bodies = _bodies;
    for (PhysicsBody* body : bodies) removeBody(body);
}

PhysicsBody* PhysicsWorld::getBody(int tag) const
{
    // If several bodies share the tag, the one that joined first wins.
    for (PhysicsBody* body : _bodies) {
        if (body->getTag() == tag) return body;
    }
    return nullptr;
}

// --- joints ---

bool PhysicsWorld::addJoint(PhysicsJoint* joint)
{
    if (!joint) return false;
    // Adding a joint twice counts as success and takes no second reference.
    if (joint->_world == this) return true;
    if (joint->_world) {
        logAt(LogLevel::Error, "PhysicsWorld: joint %d is already in another world", joint->getTag());
        return false;
    }
    if (joint->_bodyA->_world != this || joint->_bodyB->_world != this) {
        logAt(LogLevel::Error, "PhysicsWorld: joint %d needs both bodies (%d, %d) in this world first", joint->getTag(),
              joint->_bodyA->getTag(), joint->_bodyB->getTag());
        return false;
    }
    // The world's own reference, given back by removeJoint or the destructor.
    joint->retain();
    joint->_world = this;
    _joints.push_back(joint);
    joint->_bodyA->_joints.push_back(joint);
    joint->_bodyB->_joints.push_back(joint);
    // The captured reference keeps the joint alive until the queue runs, even if it is removed and
    // released in the same step. reconcileNow goes by the joint's world at that time, not at the
    // time of queueing.
    runWhenUnlocked([keep = RefPtr<PhysicsJoint>(joint)] { keep->reconcileNow(); });
    return true;
}

void PhysicsWorld::removeJoint(PhysicsJoint* joint)
{
    if (!joint || joint->_world != this) return;
    for (PhysicsBody* body : {joint->_bodyA, joint->_bodyB}) {
        auto it = std::find(body->_joints.begin(), body->_joints.end(), joint);
        if (it != body->_joints.end()) body->_joints.erase(it);
    }
    joint->_world = nullptr;
    _joints.erase(std::find(_joints.begin(), _joints.end(), joint));
    // The change takes its own reference before the world gives up its one below.
    runWhenUnlocked([keep = RefPtr<PhysicsJoint>(joint)] { keep->reconcileNow(); });
    joint->release();
}

void PhysicsWorld::removeAllJoints()
{
    // A copy, because removeJoint erases from _joints.
    std::vector<PhysicsJoint*> joints = _joints;
    for (PhysicsJoint* joint : joints) removeJoint(joint);
}

// --- contacts ---

void PhysicsWorld::addContactListener(PhysicsContactListener* listener)
{
    // A listener is listed and retained once, so a single removal balances it.
    if (!listener || std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) return;
    listener->retain();
    _listeners.push_back(listener);
}

void PhysicsWorld::removeContactListener(PhysicsContactListener* listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    // Off the list before the release, which may destroy the listener.
    _listeners.erase(it);
    listener->release();
}

void PhysicsWorld::removeAllContactListeners()
{
    std::vector<PhysicsContactListener*> listeners;
    listeners.swap(_listeners);
    for (PhysicsContactListener* listener : listeners) listener->release();
}

// Runs inside cpSpaceStep when two shapes start to touch. Returning cpFalse makes Chipmunk ignore
// the pair until they separate, so preSolve is not asked about it either.
cpBool PhysicsCallbacks::begin(cpArbiter* arbiter, cpSpace* space, cpDataPointer data)
{
    (void)space;
    auto* world = static_cast<PhysicsWorld*>(data);
    CP_ARBITER_GET_SHAPES(arbiter, cpA, cpB);
    auto* a = static_cast<PhysicsShape*>(cpShapeGetUserData(cpA));
    auto* b = static_cast<PhysicsShape*>(cpShapeGetUserData(cpB));
    // The shape that joined later becomes a: with join orders 3 and 7, listeners see 7 first.
    bool swapped = b->_joinOrder > a->_joinOrder;
    if (swapped) std::swap(a, b);

    // A body that left the world during this step (a node removed in a callback) meets nothing more.
    auto present = [world](const PhysicsShape* s) { return s->getBody() && s->getBody()->getWorld() == world; };
    if (!present(a) || !present(b)) return cpFalse;

    auto bits = [](int mask) { return static_cast<uint32_t>(mask); };
    bool collide = masksCollide(a, b);
    // One matching side is enough here, unlike the collision masks. The contact test mask is 0 by
    // default, so nobody is told unless a shape asks for it.
    bool notify = (bits(a->getCategoryBitmask()) & bits(b->getContactTestBitmask())) != 0 ||
                  (bits(b->getCategoryBitmask()) & bits(a->getContactTestBitmask())) != 0;
    if (!notify || world->_listeners.empty()) return collide ? cpTrue : cpFalse;

    PhysicsContact contact(world, a, b);
    cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
    // Chipmunk's count is capped to what the points array holds.
    contact._data.count = std::min(set.count, PhysicsContactData::POINT_MAX);
    for (int i = 0; i < contact._data.count; ++i) {
        // Chipmunk gives a point on each surface; halfway between (10, 2) and (10, 4) is (10, 3).
        cpVect mid = cpvlerp(set.points[i].pointA, set.points[i].pointB, 0.5);
        contact._data.points[i] = Vec2(static_cast<float>(mid.x), static_cast<float>(mid.y));
    }
    // Chipmunk's normal goes from its first shape to its second, so it is turned round when the
    // two were swapped and still points from a to b.
    cpVect n = swapped ? cpvneg(set.normal) : set.normal;
    contact._data.normal = Vec2(static_cast<float>(n.x), static_cast<float>(n.y));

    // Listeners may remove themselves or others while we go through them.
    std::vector<RefPtr<PhysicsContactListener>> listeners(world->_listeners.begin(), world->_listeners.end());
    for (auto& listener : listeners) {
        if (!listener->isEnabled() || !listener->onContactBegin) continue;
        auto& current = world->_listeners;
        // The copy keeps a removed listener alive, but one removed by an earlier listener must no
        // longer be called.
        if (std::find(current.begin(), current.end(), listener.get()) == current.end()) continue;
        // A listener can veto the collision but not force one the masks rule out. The remaining
        // listeners are still told.
        if (!listener->onContactBegin(contact)) collide = false;
        if (!present(a) || !present(b)) return cpFalse;
    }
    return collide ? cpTrue : cpFalse;
}

// Masks are read at every step, so a pair that a change of masks no longer lets collide stops at once,
// even while the two shapes are already touching.
cpBool PhysicsCallbacks::preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer)
{
    CP_ARBITER_GET_SHAPES(arbiter, cpA, cpB);
    auto* a = static_cast<PhysicsShape*>(cpShapeGetUserData(cpA));
    auto* b = static_cast<PhysicsShape*>(cpShapeGetUserData(cpB));
    // Holds for the current step only; while the shapes touch, the next step asks again.
    return masksCollide(a, b) ? cpTrue : cpFalse;
}

} // namespace engine
