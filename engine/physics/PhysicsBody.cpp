// Bodies over Chipmunk bodies: our own mass model and velocity integration, the node link, and keeping the
// Chipmunk side in step with what the game asked for (reconcile) without touching a world mid-step.
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
// As a limit, infinity needs no special case: no finite speed exceeds it and clamping to it
// changes nothing.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Relies on each space carrying its PhysicsWorld as user data; a body outside any space passes
// null and gets null.
PhysicsWorld* worldOfSpace(cpSpace* space)
{
    return space ? static_cast<PhysicsWorld*>(cpSpaceGetUserData(space)) : nullptr;
}

// Gathers a body's shapes into a vector first, so removing them does not change the list Chipmunk
// is walking.
void collectShape(cpBody*, cpShape* shape, void* data) { static_cast<std::vector<cpShape*>*>(data)->push_back(shape); }

// Adds up the rotations from the node to the root, in degrees: a node at 10 under a parent at 30
// gives 40. A null node gives 0.
float worldRotationOf(const Node* node)
{
    float degrees = 0;
    for (const Node* n = node; n; n = n->getParent()) degrees += n->getRotation();
    return degrees;
}

} // namespace

// Lets the plain functions handed to Chipmunk as callbacks reach PhysicsBody's own integrators.
struct PhysicsBodyAccess {
    static void integrate(cpBody* body, cpVect gravity, cpFloat dt)
    {
        PhysicsBody::integrateVelocity(body, gravity.x, gravity.y, dt);
    }
    static void move(cpBody* body, cpFloat dt) { PhysicsBody::integratePosition(body, dt); }
};

namespace {
void velocityTrampoline(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    (void)damping;  // the world has no global damping; each body has its own
    PhysicsBodyAccess::integrate(body, gravity, dt);
}
void positionTrampoline(cpBody* body, cpFloat dt) { PhysicsBodyAccess::move(body, dt); }
} // namespace

PhysicsBody::PhysicsBody()
    : _velocityLimit(kUnlimited), _angularVelocityLimit(kUnlimited), _travelSpeedLimit(kUnlimited)
{
    // Mass and moment of 1 are placeholders that make a valid dynamic body; updateMass puts in the
    // real values.
    _cpBody = cpBodyNew(1, 1);
    // The integrators and collectTouching find their way back from the Chipmunk body through this
    // pointer.
    cpBodySetUserData(_cpBody, this);
    cpBodySetVelocityUpdateFunc(_cpBody, velocityTrampoline);
    cpBodySetPositionUpdateFunc(_cpBody, positionTrampoline);
}

PhysicsBody::~PhysicsBody()
{
    // A world retains every body it holds, so none is in a space by now; be safe all the same.
    if (cpSpace* space = cpBodyGetSpace(_cpBody)) {
        std::vector<cpShape*> attached;
        cpBodyEachShape(_cpBody, collectShape, &attached);
        for (cpShape* shape : attached) cpSpaceRemoveShape(space, shape);
        cpSpaceRemoveBody(space, _cpBody);
    }
    // A shape may outlive the body if someone else retains it, so its links to the body are cut
    // before the Chipmunk body is freed, and then the reference taken in addShape is released.
    for (PhysicsShape* shape : _shapes) {
        shape->_body = nullptr;
        for (cpShape* cp : shape->_cpShapes) {
            if (cpSpace* space = cpShapeGetSpace(cp)) cpSpaceRemoveShape(space, cp);
            if (cpShapeGetBody(cp) == _cpBody) cpShapeSetBody(cp, nullptr);
        }
        shape->release();
    }
    cpBodyFree(_cpBody);
}

// The new body is autoreleased, so a caller that wants to keep it must retain it.
PhysicsBody* PhysicsBody::create()
{
    auto* body = new PhysicsBody();
    body->autorelease();
    return body;
}

namespace {
// A null shape gives a null body, so each create function that goes through here returns null when
// its shape could not be made. The solid kinds start dynamic, the edge kinds static.
PhysicsBody* bodyWith(PhysicsShape* shape, bool dynamic)
{
    if (!shape) return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    body->setDynamic(dynamic);
    body->addShape(shape);
    return body;
}
} // namespace

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return bodyWith(PhysicsShapeCircle::create(radius, material, offset), true);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return bodyWith(PhysicsShapeBox::create(size, material, offset), true);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    return bodyWith(PhysicsShapePolygon::create(points, count, material, offset), true);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    return bodyWith(PhysicsShapeEdgeSegment::create(a, b, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset)
{
    return bodyWith(PhysicsShapeEdgeBox::create(size, material, border, offset), false);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border)
{
    return bodyWith(PhysicsShapeEdgePolygon::create(points, count, material, border), false);
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    return bodyWith(PhysicsShapeEdgeChain::create(points, count, material, border), false);
}

// --- shapes ---

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape)
{
    if (!shape) return nullptr;
    if (shape->_body == this) return shape;
    // Retained before it leaves its old body, whose release might otherwise destroy it.
    shape->retain();
    if (shape->_body) shape->_body->removeShape(shape);
    shape->_body = this;
    _shapes.push_back(shape);
    // The mass counts the new shape at once, while reconcile may have to wait for the end of a
    // step before the Chipmunk shapes join.
    updateMass();
    reconcile();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    auto it = std::find(_shapes.begin(), _shapes.end(), shape);
    if (it == _shapes.end()) return;
    _shapes.erase(it);
    shape->_body = nullptr;
    // The Chipmunk shapes leave the space and the body after the step; the closure keeps both alive till then.
    auto detach = [keepBody = RefPtr<PhysicsBody>(this), keepShape = RefPtr<PhysicsShape>(shape)] {
        for (cpShape* cp : keepShape->_cpShapes) {
            // By the time a delayed detach runs, the shape may already have moved to another body;
            // its Chipmunk shapes are then left alone.
            if (cpShapeGetBody(cp) != keepBody->_cpBody) continue;
            if (cpSpace* space = cpShapeGetSpace(cp)) cpSpaceRemoveShape(space, cp);
            cpShapeSetBody(cp, nullptr);
        }
    };
    if (PhysicsWorld* locked = lockingWorld()) {
        locked->runWhenUnlocked(detach);
    } else {
        detach();
    }
    // Gives up the reference taken in addShape; the closure's own reference keeps the shape alive
    // for the detach.
    shape->release();
    updateMass();
}

void PhysicsBody::removeShape(int tag)
{
    // Only the first shape with the tag goes; others with the same tag stay.
    if (PhysicsShape* shape = getShape(tag)) removeShape(shape);
}

void PhysicsBody::removeAllShapes()
{
    // Works on a copy because removeShape erases from _shapes.
    std::vector<PhysicsShape*> shapes = _shapes;
    for (PhysicsShape* shape : shapes) removeShape(shape);
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes) {
        if (shape->getTag() == tag) return shape;
    }
    return nullptr;
}

// --- kind and mass ---

void PhysicsBody::setDynamic(bool dynamic)
{
    if (_dynamic == dynamic) return;
    _dynamic = dynamic;
    // The flag changes at once, but the Chipmunk type follows in reconcileNow. Until then, code
    // that asks cpBodyGetType sees the old kind.
    reconcile();
}

void PhysicsBody::setKinematic(bool kinematic)
{
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    reconcile();
}

void PhysicsBody::setMass(float mass)
{
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(mass > 0) || !std::isfinite(mass)) {
        logAt(LogLevel::Error, "PhysicsBody %d: mass %f must be a finite number above 0", _tag,
              static_cast<double>(mass));
        return;
    }
    _mass = mass;
    // From here on the given mass replaces the sum over the shapes, even when shapes are added or
    // removed later.
    _massSet = true;
    updateMass();
}

// Without a set mass, each shape adds density times area: density 2 over an area of 50 gives 100.
// A body without shapes reports 0, although updateMass simulates it with 1.
float PhysicsBody::getMass() const
{
    if (_massSet) return _mass;
    double mass = 0;
    for (PhysicsShape* shape : _shapes) mass += static_cast<double>(shape->getDensity()) * shape->getArea();
    return static_cast<float>(mass);
}

float PhysicsBody::getMoment() const
{
    if (cpBodyGetType(_cpBody) != CP_BODY_TYPE_DYNAMIC) return kUnlimited;
    return static_cast<float>(cpBodyGetMoment(_cpBody));
}

void PhysicsBody::updateMass()
{
    // Chipmunk accepts a mass only for dynamic bodies. One that turns dynamic later gets its mass
    // when reconcileNow calls this after the type change.
    if (cpBodyGetType(_cpBody) != CP_BODY_TYPE_DYNAMIC) return;
    double mass = getMass();
    // A dynamic body needs some mass to be simulated at all (no shapes, or densities of 0).
    if (!(mass > 0) || !std::isfinite(mass)) mass = 1.0;

    // An infinite moment means that no contact or off-centre impulse can turn the body.
    double moment = std::numeric_limits<double>::infinity();
    if (_rotationEnabled) {
        double totalArea = 0;
        for (PhysicsShape* shape : _shapes) totalArea += shape->getArea();
        moment = 0;
        for (PhysicsShape* shape : _shapes) {
            // Each shape gets the part of the mass that matches its area, whatever its density:
            // mass 6 over areas 10 and 20 gives 2 and 4. When all areas are 0 the shapes share
            // equally.
            double share = totalArea > 0 ? shape->getArea() / totalArea : 1.0 / static_cast<double>(_shapes.size());
            moment += shape->momentForMass(mass * share);
        }
        if (!(moment > 0) || !std::isfinite(moment)) moment = mass;  // as if its mass sat at unit distance
    }
    cpBodySetMass(_cpBody, mass);
    cpBodySetMoment(_cpBody, moment);
}

void PhysicsBody::setRotationEnable(bool enable)
{
    _rotationEnabled = enable;
    // The infinite moment only prevents new spin, so the spin the body already has is stopped
    // here.
    if (!enable && cpBodyGetType(_cpBody) == CP_BODY_TYPE_DYNAMIC) cpBodySetAngularVelocity(_cpBody, 0);
    updateMass();
}

// --- damping and limits ---

namespace {
bool validRate(float value, const char* what, int tag)
{
    // Infinity passes, which is how a limit is switched off again; NaN and negative values are
    // logged and the old setting stays.
    if (value >= 0 && !std::isnan(value)) return true;
    logAt(LogLevel::Error, "PhysicsBody %d: %s %f must be a number >= 0", tag, what, static_cast<double>(value));
    return false;
}
} // namespace

void PhysicsBody::setLinearDamping(float damping)
{
    if (validRate(damping, "linear damping", _tag)) _linearDamping = damping;
}

void PhysicsBody::setAngularDamping(float damping)
{
    if (validRate(damping, "angular damping", _tag)) _angularDamping = damping;
}

void PhysicsBody::setVelocityLimit(float limit)
{
    if (validRate(limit, "velocity limit", _tag)) _velocityLimit = limit;
}

void PhysicsBody::setAngularVelocityLimit(float limit)
{
    if (validRate(limit, "angular velocity limit", _tag)) _angularVelocityLimit = limit;
}

namespace {
void collectTouching(cpBody* body, cpArbiter* arbiter, void* data)
{
    cpBody* a = nullptr;
    cpBody* b = nullptr;
    cpArbiterGetBodies(arbiter, &a, &b);
    // Chipmunk may report the two bodies in either order, so the one that is not this body is
    // picked.
    cpBody* other = a == body ? b : a;
    auto* found = static_cast<std::vector<PhysicsBody*>*>(data);
    auto* touching = other ? static_cast<PhysicsBody*>(cpBodyGetUserData(other)) : nullptr;
    // Two bodies touching through several shape pairs have one arbiter for each, so a body already
    // found is skipped. Bodies without user data are left out.
    if (touching && std::find(found->begin(), found->end(), touching) == found->end()) found->push_back(touching);
}
} // namespace

// Reads the contacts Chipmunk holds now, and gives an empty list for a body outside a space. The
// pointers are not retained for the caller.
std::vector<PhysicsBody*> PhysicsBody::getTouchingBodies() const
{
    std::vector<PhysicsBody*> found;
    if (cpBodyGetSpace(_cpBody)) cpBodyEachArbiter(_cpBody, collectTouching, &found);
    return found;
}

void PhysicsBody::setTravelSpeedLimit(float limit)
{
    if (validRate(limit, "travel speed limit", _tag)) _travelSpeedLimit = limit;
}

void PhysicsBody::integratePosition(cpBody* body, double dt)
{
    // The step moves bodies first, with the velocities the last solve left; a bound here holds against it.
    auto* self = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
    if (self && cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) {
        cpVect v = cpBodyGetVelocity(body);
        const cpFloat speed = cpvlength(v);
        // Scaling keeps the direction: with a limit of 300, a velocity of (600, 0) is multiplied
        // by 0.5. The shortened velocity is stored, so it also enters the following solve.
        if (speed > self->_travelSpeedLimit) cpBodySetVelocity(body, cpvmult(v, self->_travelSpeedLimit / speed));
    }
    cpBodyUpdatePosition(body, dt);
}

// Gravity and forces come first, then the body's own damping, then the limits, so the limits have
// the last word before the solver runs. The solver can still push the speed above _velocityLimit;
// _travelSpeedLimit is applied in integratePosition to cover that. A kinematic body skips gravity
// and damping, but the limits still hold for it.
void PhysicsBody::integrateVelocity(cpBody* body, double gravityX, double gravityY, double dt)
{
    auto* self = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
    const bool driven = cpBodyGetType(body) == CP_BODY_TYPE_KINEMATIC;
    cpVect gravity = self->_gravityEnabled ? cpv(gravityX, gravityY) : cpvzero;
    // Chipmunk's damping factor is 1.0, which leaves the velocity undamped here.
    if (!driven) cpBodyUpdateVelocity(body, gravity, 1.0, dt);

    cpVect v = cpBodyGetVelocity(body);
    cpFloat w = cpBodyGetAngularVelocity(body);
    // Dividing by 1 + dt * damping slows the body without ever reversing it, however large the
    // damping: with dt 0.1 and damping 5, a speed of 30 becomes 20.
    if (!driven && self->_linearDamping > 0) v = cpvmult(v, 1.0 / (1.0 + dt * self->_linearDamping));
    if (!driven && self->_angularDamping > 0) w /= 1.0 + dt * self->_angularDamping;
    if (!self->_rotationEnabled) w = 0;

    cpFloat speed = cpvlength(v);
    if (speed > self->_velocityLimit) v = cpvmult(v, self->_velocityLimit / speed);
    cpFloat wLimit = self->_angularVelocityLimit;
    // std::clamp needs a lower bound no greater than the upper one, which holds because validRate
    // refuses negative limits.
    w = std::clamp<cpFloat>(w, -wLimit, wLimit);

    cpBodySetVelocity(body, v);
    cpBodySetAngularVelocity(body, w);
}

// --- motion ---

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // One NaN or infinite component would spread into the body's position at the next step.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        logAt(LogLevel::Error, "PhysicsBody %d: velocity (%f, %f) is not finite", _tag, static_cast<double>(velocity.x),
              static_cast<double>(velocity.y));
        return;
    }
    // Asks the Chipmunk type, not the flags, so a velocity set mid-step on a body still waiting to
    // stop being static is ignored.
    if (cpBodyGetType(_cpBody) == CP_BODY_TYPE_STATIC) return;
    cpBodySetVelocity(_cpBody, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const
{
    cpVect v = cpBodyGetVelocity(_cpBody);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond)
{
    if (!std::isfinite(radiansPerSecond)) {
        logAt(LogLevel::Error, "PhysicsBody %d: angular velocity %f is not finite", _tag,
              static_cast<double>(radiansPerSecond));
        return;
    }
    // With rotation off, integrateVelocity would put the spin back to 0 anyway.
    if (!_rotationEnabled || cpBodyGetType(_cpBody) == CP_BODY_TYPE_STATIC) return;
    cpBodySetAngularVelocity(_cpBody, radiansPerSecond);
}

float PhysicsBody::getAngularVelocity() const { return static_cast<float>(cpBodyGetAngularVelocity(_cpBody)); }

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& localPoint)
{
    if (cpBodyGetType(_cpBody) != CP_BODY_TYPE_DYNAMIC) return;
    if (!std::isfinite(impulse.x) || !std::isfinite(impulse.y)) return;
    // The point is local to the body and turns with it, while the impulse keeps its world
    // direction. An impulse whose line misses the centre of gravity also spins a body that may
    // rotate.
    cpVect at = cpBodyLocalToWorld(_cpBody, cpv(localPoint.x, localPoint.y));
    cpBodyApplyImpulseAtWorldPoint(_cpBody, cpv(impulse.x, impulse.y), at);
}

// --- pose ---

Vec2 PhysicsBody::getPosition() const
{
    cpVect p = cpBodyGetPosition(_cpBody);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Chipmunk's angle is in radians and runs the other way, hence the minus sign: an angle of pi/2
// gives -90 degrees.
float PhysicsBody::getRotation() const { return static_cast<float>(-cpBodyGetAngle(_cpBody) * kRadToDeg); }

Vec2 PhysicsBody::local2World(const Vec2& localPoint) const
{
    cpVect p = cpBodyLocalToWorld(_cpBody, cpv(localPoint.x, localPoint.y));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Vec2 PhysicsBody::world2Local(const Vec2& worldPoint) const
{
    cpVect p = cpBodyWorldToLocal(_cpBody, cpv(worldPoint.x, worldPoint.y));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void PhysicsBody::removeFromWorld()
{
    if (_world) _world->removeBody(this);
}

// --- the node link ---

void PhysicsBody::onNodeEnter(Node* node)
{
    _node = node;
    // The pose is taken over before the body joins the world, so it enters the space where its
    // node stands.
    syncFromNode();
    // Under any other kind of scene the body keeps its node but joins no world.
    auto* scene = dynamic_cast<PhysicsScene*>(node->getScene());
    if (scene && scene->getPhysicsWorld()) scene->getPhysicsWorld()->addBody(this);
}

void PhysicsBody::onNodeExit(Node* node)
{
    // _node is kept, unlike in onDetach, since the node still owns the link and may enter a scene
    // again.
    if (node == _node) removeFromWorld();
}

void PhysicsBody::onNodeTransformChanged(Node* node)
{
    _node = node;
    syncFromNode();
}

void PhysicsBody::onDetach(Node* node)
{
    // A call from a node this body is no longer linked to must not cut the current link.
    if (node != _node) return;
    removeFromWorld();
    _node = nullptr;
}

void PhysicsBody::syncFromNode()
{
    if (!_node) return;
    if (PhysicsWorld* locked = lockingWorld()) {
        // The node's pose is read when the change is applied, so the latest move wins.
        locked->runWhenUnlocked([keep = RefPtr<PhysicsBody>(this)] { keep->applyNodePose(); });
    } else {
        applyNodePose();
    }
}

void PhysicsBody::applyNodePose()
{
    // Checked again because the node may have been detached while the change waited for the step
    // to end.
    if (!_node) return;
    // The body's origin sits on the node's anchor point, in world coordinates.
    Vec2 p = _node->getNodeToWorldTransform().apply(_node->getAnchorPointInPoints());
    // The reverse of getRotation: a world rotation of 90 degrees becomes -pi/2.
    double angle = -worldRotationOf(_node) / kRadToDeg;
    cpBodySetPosition(_cpBody, cpv(p.x, p.y));
    cpBodySetAngle(_cpBody, angle);
    // Chipmunk only re-reads a static body's shapes when asked.
    cpSpace* space = cpBodyGetSpace(_cpBody);
    if (space && cpBodyGetType(_cpBody) == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(space, _cpBody);
}

// The way back from applyNodePose: the body's world pose is turned into one relative to the node's
// parent. A body at 90 degrees under a parent at 30 gives the node a rotation of 60.
void PhysicsBody::syncToNode()
{
    if (!_node) return;
    Vec2 world = getPosition();
    float rotation = getRotation();
    Node* parent = _node->getParent();
    Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
    // The position of such a node does not refer to its anchor point, so the anchor's offset is
    // taken off again.
    if (_node->isIgnoreAnchorPointForPosition()) local -= _node->getAnchorPointInPoints();
    _node->setPoseFromPhysics(local, rotation - worldRotationOf(parent));
}

// --- keeping Chipmunk in step ---

PhysicsWorld* PhysicsBody::lockingWorld() const
{
    // The space that holds the body and _world can differ until reconcileNow has run, so both are
    // checked; if either is mid-step, the change has to wait.
    PhysicsWorld* holder = worldOfSpace(cpBodyGetSpace(_cpBody));
    if (holder && holder->isLocked()) return holder;
    if (_world && _world->isLocked()) return _world;
    return nullptr;
}

void PhysicsBody::reconcile()
{
    if (PhysicsWorld* locked = lockingWorld()) {
        // The closure keeps the body alive and reads its settings only when it runs, so several
        // changes queued in one step all lead to the last state asked for.
        locked->runWhenUnlocked([keep = RefPtr<PhysicsBody>(this)] { keep->reconcileNow(); });
    } else {
        reconcileNow();
    }
}

// Compares the space the body is in with the one it should be in and does only what is needed, so
// running it again changes nothing more. The order is fixed: leave the old space, set the type,
// then the mass, join the new space, and add the shapes last.
void PhysicsBody::reconcileNow()
{
    cpSpace* want = _world ? _world->space() : nullptr;
    cpSpace* have = cpBodyGetSpace(_cpBody);
    if (have && have != want) {
        if (!worldOfSpace(have)->checkUnlocked("removing a body")) return;
        std::vector<cpShape*> attached;
        // Shapes leave before their body, so none stays in the old space attached to a body that
        // is gone from it.
        cpBodyEachShape(_cpBody, collectShape, &attached);
        for (cpShape* shape : attached) cpSpaceRemoveShape(have, shape);
        cpSpaceRemoveBody(have, _cpBody);
        have = nullptr;
    }
    if (want && !_world->checkUnlocked("adding or changing a body")) return;

    cpBodyType type = !_dynamic ? CP_BODY_TYPE_STATIC : _kinematic ? CP_BODY_TYPE_KINEMATIC : CP_BODY_TYPE_DYNAMIC;
    if (cpBodyGetType(_cpBody) != type) {
        // Chipmunk keeps a kinematic body's velocity but not a static one's; a body that turns kinematic
        // goes on at the speed it had.
        cpVect v = cpBodyGetVelocity(_cpBody);
        cpFloat w = cpBodyGetAngularVelocity(_cpBody);
        cpBodySetType(_cpBody, type);
        if (type != CP_BODY_TYPE_STATIC) {
            cpBodySetVelocity(_cpBody, v);
            cpBodySetAngularVelocity(_cpBody, w);
        }
    }
    // Must follow the type change, because updateMass ignores bodies that are not dynamic and
    // Chipmunk drops the old mass when the type changes.
    updateMass();
    if (want && !have) {
        cpSpaceAddBody(want, _cpBody);
        have = want;
    }
    for (PhysicsShape* shape : _shapes) {
        for (cpShape* cp : shape->_cpShapes) {
            // A Chipmunk shape may still belong to another body when its detach is waiting for a
            // step to end.
            if (cpShapeGetBody(cp) != _cpBody) {
                if (cpSpace* old = cpShapeGetSpace(cp)) {
                    PhysicsWorld* oldWorld = worldOfSpace(old);
                    if (oldWorld->isLocked()) {
                        // The old world is mid-step and cannot let go of the shape yet, so the
                        // whole pass is repeated afterwards; the other shapes are still handled
                        // now.
                        oldWorld->runWhenUnlocked([keep = RefPtr<PhysicsBody>(this)] { keep->reconcileNow(); });
                        continue;
                    }
                    // Chipmunk does not allow a shape to change its body while it is in a space.
                    cpSpaceRemoveShape(old, cp);
                }
                cpShapeSetBody(cp, _cpBody);
            }
            // Shapes already in the space are skipped, so a repeated pass neither adds them twice
            // nor changes their number.
            if (have && !cpShapeGetSpace(cp)) {
                cpSpaceAddShape(have, cp);
                // Each Chipmunk shape that joins draws a new number, so a shape made of several
                // keeps the one drawn last.
                shape->_joinOrder = _world->nextJoinOrder();
            }
        }
    }
}

} // namespace engine
