// Joints over Chipmunk constraints; a distance joint is Chipmunk's pin joint, which measures its length when made.
#include "engine/physics/PhysicsJoint.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsJoint::~PhysicsJoint()
{
    if (_constraint) {
        if (cpSpace* space = cpConstraintGetSpace(_constraint)) cpSpaceRemoveConstraint(space, _constraint);
        cpConstraintFree(_constraint);
    }
    if (_bodyA) _bodyA->release();
    if (_bodyB) _bodyB->release();
}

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

void PhysicsJoint::adopt(cpConstraint* constraint)
{
    _constraint = constraint;
    cpConstraintSetUserData(constraint, this);
    cpConstraintSetCollideBodies(constraint, _collisionEnable);
}

void PhysicsJoint::setCollisionEnable(bool enable)
{
    _collisionEnable = enable;
    if (_constraint) cpConstraintSetCollideBodies(_constraint, enable);
}

void PhysicsJoint::setMaxForce(float force)
{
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
    auto* joint = new PhysicsJointDistance();
    if (!joint->init(a, b)) {
        delete joint;
        return nullptr;
    }
    joint->_anchorA = anchorA;
    joint->_anchorB = anchorB;
    joint->adopt(cpPinJointNew(a->cpBodyHandle(), b->cpBodyHandle(), cpv(anchorA.x, anchorA.y),
                               cpv(anchorB.x, anchorB.y)));
    joint->autorelease();
    return joint;
}

float PhysicsJointDistance::getDistance() const { return static_cast<float>(cpPinJointGetDist(_constraint)); }

void PhysicsJointDistance::setDistance(float distance)
{
    if (distance >= 0 && std::isfinite(distance)) cpPinJointSetDist(_constraint, distance);
}

} // namespace engine
