/*
 * The physics module: a thin layer over Chipmunk2D (the only module that sees it). One world per PhysicsScene.
 *
 * Units and conventions
 *   - Lengths are design units (pixels of the 640 x 1136 design), time is seconds, the world's y points up.
 *   - Angles: a body's angle and angular velocity are radians, counter-clockwise positive. A node's rotation is
 *     degrees, clockwise positive. So a body's node rotation always reads minus its angle in degrees.
 *   - A body's origin is its node's anchor point; shapes and joint anchors are given in that space. The centre
 *     of gravity is the origin and moments are taken about it. Shapes do not scale with their node.
 *   - Masses are in the same units as the shapes' densities: density x area in square design units, unless the
 *     game sets a mass explicitly.
 *
 * Stepping
 *   - step(dt) runs the frame's dt in getSubsteps() equal sub-steps. In each sub-step Chipmunk first moves
 *     every body by its current velocity, then integrates velocities, then solves contacts and joints. After
 *     each sub-step the queued changes are applied and every dynamic body writes its pose to its node.
 *   - Velocity integration is ours, per body: gravity (only when the body's gravity is on), then linear and
 *     angular damping (x 1 / (1 + dt x damping)), then the velocity and angular-velocity limits. So a velocity
 *     the game sets above a limit still moves the body once (the first position update after it was set) and
 *     is clamped at the next integration; contact and joint impulses act after the clamp and still move it.
 *   - A node moved or rotated by the game moves its body at once (after the step if the world is stepping).
 *
 * Collisions and contacts
 *   - Two shapes collide when each one's category is in the other's collision mask. Shapes of the same non-zero
 *     group ignore the masks: a positive group always collides, a negative group never does.
 *   - Contact-begin is reported when either shape's category is in the other's contact-test mask, whether or
 *     not the pair collides; when no contact-test bit matches, the pair still collides (if the masks allow) but
 *     no listener hears of it. A listener that answers false vetoes the contact: the two shapes pass through
 *     each other until they separate.
 *   - Shape A of a contact is the shape that joined the world later (a body added after the toys meets them as
 *     A), shape B the earlier one.
 *   - Shapes of one body never collide; bodies linked by a joint collide unless the joint says otherwise.
 *   - Masks are live: a pair whose new masks forbid it stops colliding at the next step, even mid-contact
 *     (a pair that newly may collide starts at its next first touch).
 *
 * Changing the world
 *   - Nothing changes the world inside its step. Adding and removing bodies, shapes and joints, turning a body
 *     static or dynamic, and moving a static body are queued while the world steps (contact callbacks run
 *     inside the step) and applied right after it, in the order they were asked for. Removing a node, even
 *     inside a contact callback, is therefore safe: its body takes part in no further contact.
 *   - A node carrying a body adds it to its scene's world when it enters and removes it when it leaves; a body
 *     that leaves its world drops its joints.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct cpSpace;
struct cpArbiter;

namespace engine {

class PhysicsBody;
class PhysicsContactListener;
class PhysicsJoint;
class PhysicsShape;
class Renderer;
class Scene;
struct PhysicsCallbacks;

class PhysicsWorld {
public:
    static constexpr int DEBUGDRAW_NONE = 0;
    static constexpr int DEBUGDRAW_SHAPE = 1;
    static constexpr int DEBUGDRAW_JOINT = 2;
    static constexpr int DEBUGDRAW_ALL = DEBUGDRAW_SHAPE | DEBUGDRAW_JOINT;

    explicit PhysicsWorld(Scene* scene = nullptr);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* getScene() const { return _scene; }

    // Design units per second squared; (0, -100) until set.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;

    // Sub-steps per step (at least 1; default 2, so 1/120 s each at 60 frames per second).
    void setSubsteps(int substeps);
    int getSubsteps() const { return _substeps; }
    // Advances the world by dt seconds; the scene calls it once a frame while auto-stepping is on.
    void step(float dt);
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    bool isAutoStep() const { return _autoStep; }
    // True while a step (and so a contact callback) is running.
    bool isLocked() const { return _locked; }
    // Runs the change now, or right after the current step when the world is stepping.
    void runWhenUnlocked(std::function<void()> change);

    // --- bodies (normally added and removed by their nodes) ---
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    const std::vector<PhysicsBody*>& getAllBodies() const { return _bodies; }
    // The first body with the tag, or null.
    PhysicsBody* getBody(int tag) const;

    // --- joints: the world retains a joint while it is in it; both bodies must be in this world ---
    bool addJoint(PhysicsJoint* joint);
    void removeJoint(PhysicsJoint* joint);
    void removeAllJoints();
    const std::vector<PhysicsJoint*>& getAllJoints() const { return _joints; }

    // --- contact listeners, called in the order they were added; the world retains them ---
    void addContactListener(PhysicsContactListener* listener);
    void removeContactListener(PhysicsContactListener* listener);
    void removeAllContactListeners();

    // What the debug overlay draws (shapes and joints by default); the scene's drawPhysicsDebug hook draws it.
    void setDebugDrawMask(int mask) { _debugDrawMask = mask; }
    int getDebugDrawMask() const { return _debugDrawMask; }
    // Every shape and joint outlined in world coordinates over what is already drawn.
    void debugDraw(Renderer* renderer) const;

private:
    friend class PhysicsBody;
    friend class PhysicsJoint;
    friend struct PhysicsCallbacks;

    cpSpace* space() const { return _space; }
    // Programmer errors: logs the message (and stops a debug build) when a change reaches Chipmunk mid-step.
    bool checkUnlocked(const char* what) const;
    void flushPending();
    void writeBack();
    bool onContactBegin(cpArbiter* arbiter);
    uint64_t nextJoinOrder() { return ++_joinCounter; }

    Scene* _scene = nullptr;
    cpSpace* _space = nullptr;
    int _substeps = 2;
    bool _autoStep = true;
    bool _locked = false;
    int _debugDrawMask = DEBUGDRAW_ALL;
    uint64_t _joinCounter = 0;
    std::vector<PhysicsBody*> _bodies;                 // retained
    std::vector<PhysicsJoint*> _joints;                // retained
    std::vector<PhysicsContactListener*> _listeners;   // retained
    std::vector<std::function<void()>> _pending;
};

} // namespace engine
