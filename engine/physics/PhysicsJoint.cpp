// Joints over Chipmunk constraints; a distance joint is Chipmunk's pin joint, which measures its length when made,
// a rotary limit its rotary limit joint and a motor its simple motor.
#include "engine/physics/PhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The order matters: the constraint leaves its space before it is freed, or the space would keep a
// dangling pointer, and it goes before the bodies are released because it points at their Chipmunk
// bodies. The null checks let a joint whose init() refused its bodies be destroyed as well.
PhysicsJoint::~PhysicsJoint()
{
    if (_constraint) {
        if (cpSpace* space = cpConstraintGetSpace(_constraint)) cpSpaceRemoveConstraint(space, _constraint);
        cpConstraintFree(_constraint);
    }
    if (_bodyA) _bodyA->release();
    if (_bodyB) _bodyB->release();
}

// Shared first step of the construct() functions. It has to succeed before a constraint is made,
// since it checks the bodies and brings them to their nodes' poses. The joint retains both bodies
// until its destructor; on failure nothing has been retained.
bool PhysicsJoint::init(PhysicsBody* a, PhysicsBody* b)
{
    if (!a || !b || a == b) {
        logAt(LogLevel::Error, "PhysicsJoint: needs two different bodies");
        return false;
    }
    _bodyA = a;
    _bodyB = b;
    a->retain();
    b->retain();
    // Measure from where the nodes are now.
    a->syncFromNode();
    b->syncFromNode();
    return true;
}

// Takes ownership of the constraint, which the destructor frees. Call it once per joint: a second
// call would overwrite the pointer and leak the first constraint.
void PhysicsJoint::adopt(cpConstraint* constraint)
{
    _constraint = constraint;
    cpConstraintSetUserData(constraint, this);
    cpConstraintSetCollideBodies(constraint, _collisionEnable);
}

void PhysicsJoint::setCollisionEnable(bool enable)
{
    // The flag is kept even without a constraint, so that adopt() can apply it later.
    _collisionEnable = enable;
    if (_constraint) cpConstraintSetCollideBodies(_constraint, enable);
}

void PhysicsJoint::setMaxForce(float force)
{
    // Written as a negated comparison so that NaN is refused along with negative values. Infinity
    // passes and means no limit, Chipmunk's default.
    if (!(force >= 0) || !_constraint) return;
    cpConstraintSetMaxForce(_constraint, force);
}

float PhysicsJoint::getMaxForce() const
{
    return _constraint ? static_cast<float>(cpConstraintGetMaxForce(_constraint)) : 0.0f;
}

void PhysicsJoint::removeFromWorld()
{
    if (_world) _world->removeJoint(this);
}

// Moves the constraint from the space it is in to the one its world asks for; without a world it
// is only taken out. Removal comes first because a constraint can belong to one space at a time.
// Calling it again when both agree does nothing.
void PhysicsJoint::reconcileNow()
{
    cpSpace* want = _world ? _world->space() : nullptr;
    cpSpace* have = cpConstraintGetSpace(_constraint);
    if (have == want) return;
    if (have) {
        cpSpaceRemoveConstraint(have, _constraint);
    }
    if (want && _world->checkUnlocked("adding a joint")) cpSpaceAddConstraint(want, _constraint);
}

PhysicsJointDistance* PhysicsJointDistance::construct(PhysicsBody* a, PhysicsBody* b, const Vec2& anchorA,
                                                      const Vec2& anchorB)
{
    if (!std::isfinite(anchorA.x) || !std::isfinite(anchorA.y) || !std::isfinite(anchorB.x) ||
        !std::isfinite(anchorB.y)) {
        logAt(LogLevel::Error, "PhysicsJointDistance: anchors must be finite");
        return nullptr;
    }
    return engine::create(new PhysicsJointDistance(), [&](PhysicsJointDistance* joint) {
        if (!joint->init(a, b)) return false;
        joint->_anchorA = anchorA;
        joint->_anchorB = anchorB;
        cpVect from = cpv(anchorA.x, anchorA.y), to = cpv(anchorB.x, anchorB.y);
        // Anchors that (nearly) meet make a hinge. A pin joint finds its direction from the gap between them
        // and has none there, so it would let the bodies wobble; a pivot joint holds the same zero distance
        // firmly.
        cpFloat gap =
            cpvdist(cpBodyLocalToWorld(a->cpBodyHandle(), from), cpBodyLocalToWorld(b->cpBodyHandle(), to));
        // The gap is in world units at the poses init() has just synced. Anchors 0.3 apart make a
        // hinge; exactly 0.5 apart they make a pin of length 0.5. The choice holds for the joint's
        // whole life.
        joint->_hinge = gap < 0.5;
        joint->adopt(joint->_hinge ? cpPivotJointNew2(a->cpBodyHandle(), b->cpBodyHandle(), from, to)
                                   : cpPinJointNew(a->cpBodyHandle(), b->cpBodyHandle(), from, to));
        return true;
    });
}

float PhysicsJointDistance::getDistance() const
{
    // The pin getter accepts only pin joints, so a hinge, which is a pivot joint, must be answered
    // before reaching it.
    return _hinge ? 0.0f : static_cast<float>(cpPinJointGetDist(_constraint));
}

void PhysicsJointDistance::setDistance(float distance)
{
    if (!(distance >= 0) || !std::isfinite(distance)) return;
    if (_hinge) {
        logAt(LogLevel::Warning, "PhysicsJointDistance %d: a hinge (anchors made together) keeps distance 0", _tag);
        return;
    }
    cpPinJointSetDist(_constraint, distance);
}

PhysicsJointRotaryLimit* PhysicsJointRotaryLimit::construct(PhysicsBody* a, PhysicsBody* b, float min, float max)
{
    // Equal limits are allowed and hold the two bodies at one fixed relative angle.
    if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
        logAt(LogLevel::Error, "PhysicsJointRotaryLimit: needs finite limits with min <= max");
        return nullptr;
    }
    return engine::create(new PhysicsJointRotaryLimit(), [&](PhysicsJointRotaryLimit* joint) {
        if (!joint->init(a, b)) return false;
        // The limits bound b's angle minus a's, in radians: with 0 and 1, b may turn from a's
        // angle to one radian counter-clockwise past it.
        joint->adopt(cpRotaryLimitJointNew(a->cpBodyHandle(), b->cpBodyHandle(), min, max));
        return true;
    });
}

float PhysicsJointRotaryLimit::getMin() const { return static_cast<float>(cpRotaryLimitJointGetMin(_constraint)); }
float PhysicsJointRotaryLimit::getMax() const { return static_cast<float>(cpRotaryLimitJointGetMax(_constraint)); }

PhysicsJointMotor* PhysicsJointMotor::construct(PhysicsBody* a, PhysicsBody* b, float rate)
{
    if (!std::isfinite(rate)) {
        logAt(LogLevel::Error, "PhysicsJointMotor: the rate must be finite");
        return nullptr;
    }
    return engine::create(new PhysicsJointMotor(), [&](PhysicsJointMotor* joint) {
        if (!joint->init(a, b)) return false;
        // Chipmunk's motor drives a's spin minus b's towards its rate; ours turns b relative to a.
        joint->adopt(cpSimpleMotorNew(a->cpBodyHandle(), b->cpBodyHandle(), -rate));
        // Keeps the caller's sign; the constraint holds the negated value.
        joint->_rate = rate;
        return true;
    });
}

void PhysicsJointMotor::setRate(float rate)
{
    if (!std::isfinite(rate)) return;
    _rate = rate;
    // Negated as in construct(): a rate of 2 is passed as -2, so a's spin minus b's is driven to
    // -2 and b turns 2 radians per second faster than a.
    cpSimpleMotorSetRate(_constraint, -rate);
}

} // namespace engine
