// Joints between two bodies. A joint retains its bodies; the world retains the joints it holds and drops a
// joint when either body leaves it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct cpConstraint;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

class PhysicsJoint : public Ref {
public:
    PhysicsBody* getBodyA() const { return _bodyA; }
    PhysicsBody* getBodyB() const { return _bodyB; }
    PhysicsWorld* getWorld() const { return _world; }

    // Whether the two bodies still collide with each other (they do by default).
    void setCollisionEnable(bool enable);
    bool isCollisionEnabled() const { return _collisionEnable; }
    // The largest force the joint may use; unlimited by default.
    void setMaxForce(float force);
    float getMaxForce() const;

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void removeFromWorld();

protected:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    PhysicsJoint() = default;
    ~PhysicsJoint() override;
    bool init(PhysicsBody* a, PhysicsBody* b);
    void adopt(cpConstraint* constraint);
    // Brings Chipmunk in line with the joint's world (only ever called with that world unlocked).
    void reconcileNow();

    cpConstraint* _constraint = nullptr;
    PhysicsBody* _bodyA = nullptr;  // retained
    PhysicsBody* _bodyB = nullptr;  // retained
    PhysicsWorld* _world = nullptr;
    bool _collisionEnable = true;
    int _tag = 0;
};

// Holds the distance between its two anchors as it was when the joint was made. Anchors made (nearly) together
// are a hinge: their distance stays 0.
class PhysicsJointDistance : public PhysicsJoint {
public:
    // Anchors in the bodies' own coordinates (origin at each node's anchor point). Null when a body is missing
    // or both are the same body.
    static PhysicsJointDistance* construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA, const Vec2& anchorB);

    float getDistance() const;
    void setDistance(float distance);
    Vec2 getAnchorA() const { return _anchorA; }
    Vec2 getAnchorB() const { return _anchorB; }

private:
    PhysicsJointDistance() = default;
    Vec2 _anchorA, _anchorB;
    bool _hinge = false;
};

// A hinge's stops: keeps b's angle minus a's angle within [min, max] (radians, counter-clockwise).
class PhysicsJointRotaryLimit : public PhysicsJoint {
public:
    // Null when a body is missing, both are the same body, or min > max.
    static PhysicsJointRotaryLimit* construct(PhysicsBody* a, PhysicsBody* b, float min, float max);

    float getMin() const;
    float getMax() const;

private:
    PhysicsJointRotaryLimit() = default;
};

// A motor in a hinge: turns b relative to a at `rate` (radians per second, counter-clockwise) with at most
// the joint's max force as torque; with a max force of 0 it does nothing.
class PhysicsJointMotor : public PhysicsJoint {
public:
    static PhysicsJointMotor* construct(PhysicsBody* a, PhysicsBody* b, float rate);

    void setRate(float rate);
    float getRate() const { return _rate; }

private:
    PhysicsJointMotor() = default;
    float _rate = 0;
};

} // namespace engine
