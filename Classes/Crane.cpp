// The crane: building it with its glow, moving it, its bodies and hinges at the drop, the contacts that close
// the claw and weigh what it touched, and the rise during which the grip loosens.
#include "Crane.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "DataManager.h"
#include "GameData.h"
#include "PhysicsShapeCache.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Per crane type 1..10: the arms' sprite anchors (the right arm mirrors the left) and the joints' arm anchors.
struct ArmGeometry {
    Vec2 leftAnchor;
    Vec2 rightAnchor;
    Vec2 leftJoint;
    Vec2 rightJoint;
};
constexpr int kTypes = 10;
const ArmGeometry kArms[kTypes] = {
    {{0.842f, 0.588f}, {0.158f, 0.588f}, {54, 10}, {-54, 10}},
    {{0.833f, 0.656f}, {0.167f, 0.656f}, {52, 20}, {-52, 20}},
    {{0.833f, 0.473f}, {0.167f, 0.473f}, {52, 4}, {-52, 4}},
    {{0.819f, 0.607f}, {0.181f, 0.607f}, {46, 10}, {-46, 10}},
    {{0.833f, 0.574f}, {0.167f, 0.574f}, {50, 8}, {-50, 8}},
    {{0.824f, 0.585f}, {0.176f, 0.585f}, {48, 10}, {-48, 10}},
    {{0.842f, 0.582f}, {0.158f, 0.582f}, {54, 10}, {-54, 10}},
    {{0.866f, 0.71f}, {0.134f, 0.71f}, {68, 24}, {-68, 24}},
    {{0.842f, 0.621f}, {0.158f, 0.621f}, {54, 14}, {-54, 14}},
    {{0.824f, 0.6f}, {0.176f, 0.6f}, {48, 12}, {-48, 12}},
};
static_assert(kTypes == DataManager::kCranes, "one arm geometry per crane");
const Vec2 kBodyLeftJoint(-Crane::kArmFromBody, 0);
const Vec2 kBodyRightJoint(Crane::kArmFromBody, 0);
constexpr int kCraneFolder = 70;
// Radians per second: opens the claw's 3 degrees within a tick, the fastest opening that means anything.
constexpr float kMaxOpeningSpeed = 30.0f;
// Degrees the loosening turns the arms open before the claw lets go.
constexpr float kLooseningDegrees = 3;
// Radians per second at which a released claw swings open, as fast as it closes.
constexpr float kReleaseSpeed = 2;
constexpr float kTick = 1.0f / 60.0f;
// While the claw closes the rope holds the body: heavy arms pressing into the pile must not throw it up
// (it reached the top within a second at 2,600 units/s). It may still settle at a falling speed.
constexpr float kBodyMaxSpeed = 1000;
// Grab tuning: the arms' hinges. An arm turns from open (its picture, 0) to closed (about 75 degrees inward)
// and a little either side, never so far open that it reaches past the machine's wall.
constexpr float kDegree = 3.14159265f / 180.0f;
constexpr float kHingeOpen = -4 * kDegree;
constexpr float kHingeClosed = 80 * kDegree;
// Grab tuning: the hinge motor's torque per unit of arm mass (the arms weigh power x 1000), so a stronger
// crane holds its claw shut against a heavier pile.
constexpr float kMotorTorquePerMass = 9000.0f;

// Alphas of the glow's start and end colours after `fails` empty grabs in a row.
void glowAlphas(int fails, float& start, float& end)
{
    if (fails <= 0) {
        start = end = 0;
    } else if (fails <= 10) {
        start = static_cast<float>(fails - 1) * 0.1f;
        end = static_cast<float>(fails) * 0.1f;
    } else {
        start = 0.9f;
        end = 1.0f;
    }
}

// The joint table measures each arm's joint from the centre of the arm's picture, where it lands on the
// arm's pivot (the sprite anchor), so the arm hinges where it is drawn. A body's origin here is its sprite's
// anchor, so the point is moved into that frame.
Vec2 fromPictureCentre(const Sprite* arm, const Vec2& fromCentre)
{
    const Size& size = arm->getContentSize();
    const Vec2& anchor = arm->getAnchorPoint();
    return Vec2(fromCentre.x - (anchor.x - 0.5f) * size.width, fromCentre.y - (anchor.y - 0.5f) * size.height);
}

bool isCranePart(int tag) { return tag == Crane::kTagBody || tag == Crane::kTagLeftArm || tag == Crane::kTagRightArm; }

} // namespace

// ---- the power ----

int Crane::powerAtLevel(int cataloguePower, int level)
{
    const float base = static_cast<float>(cataloguePower);
    return static_cast<int>(base + GameData::CraneLvMass(level, base));
}

int Crane::powerAfterFailures(int power, int failures)
{
    return GameData::CraneFailMass(std::clamp(failures, 0, kMaxPowerFailures), static_cast<float>(power));
}

// ---- building ----

void Crane::build(Layer* layer, const Size& visible, int type, const stCraneInfo& info, int failCount)
{
    *this = Crane{};
    _levelPower = powerAtLevel(info.power, info.level);
    _levelFactor = info.power > 0 ? static_cast<float>(_levelPower) / static_cast<float>(info.power) : 1.0f;
    _power = _levelPower;
    if (failCount > 0) {
        _power = powerAfterFailures(_levelPower, failCount - 1);
        _powerStep = powerAfterFailures(_levelPower, failCount) - _power;
    }
    const float w = visible.width, h = visible.height;
    const int pictureType = type >= 1 && type <= kTypes ? type : 1;

    _body = kit::picture(TextFormat("crane_leg/%d/crane_body.png", kCraneFolder));
    float bodyHeight = _body->getContentSize().height;
    Vec2 bodyAt(w / 2, h / 2 + 458 - bodyHeight + 200);
    _body->setPosition(bodyAt);
    _body->setTag(kTagBody);
    layer->addChild(_body, 1);

    _rope = kit::picture(TextFormat("crane_leg/70/%dcrane_long.png", type));
    _rope->setAnchorPoint(Vec2(0.5f, 1));
    _rope->setPosition(w / 2, h);
    float ropeHeight = _rope->getContentSize().height;
    if (ropeHeight > 0) _rope->setScaleY((h - bodyAt.y) / ropeHeight);
    layer->addChild(_rope, 0);

    _cover = kit::picture(TextFormat("crane_leg/70/%dcrane_cover.png", type));
    _cover->setPosition(bodyAt);
    layer->addChild(_cover, 2);

    const ArmGeometry& arms = kArms[pictureType - 1];
    _leftArm = kit::picture(TextFormat("crane_leg/%d/%dcrane90_left.png", kCraneFolder, type));
    _leftArm->setAnchorPoint(arms.leftAnchor);
    _leftArm->setPosition(bodyAt.x - kArmFromBody, bodyAt.y);
    _leftArm->setTag(kTagLeftArm);
    layer->addChild(_leftArm, 1);
    _rightArm = kit::picture(TextFormat("crane_leg/%d/%dcrane90_right.png", kCraneFolder, type));
    _rightArm->setAnchorPoint(arms.rightAnchor);
    _rightArm->setPosition(bodyAt.x + kArmFromBody, bodyAt.y);
    _rightArm->setTag(kTagRightArm);
    layer->addChild(_rightArm, 1);

    _glow = ParticleSystem::create("particle/crane/particle_texture.plist");
    if (_glow) {
        _glow->setPosition(bodyAt.x, bodyAt.y - 50);
        float startAlpha = 0, endAlpha = 0;
        glowAlphas(failCount, startAlpha, endAlpha);
        Color4F start = _glow->getStartColor();
        Color4F end = _glow->getEndColor();
        start.a = startAlpha;
        end.a = endAlpha;
        _glow->setStartColor(start);
        _glow->setEndColor(end);
        _glow->setStartColorVar(start);
        _glow->setEndColorVar(end);
        layer->addChild(_glow, 0);
    }

    for (Sprite* part : {_body, _leftArm, _rightArm}) {
        part->runAction(Sequence::create(MoveBy::create(1, Vec2(0, -100)),
                                         EaseElasticOut::create(MoveBy::create(1, Vec2(0, -100)), 0.3f), nullptr));
    }
}

// ---- moving ----

void Crane::move(int direction, float& speed, float middleX)
{
    if (direction > 0 ? speed < 0 : speed > 0) speed = 0;
    if (_moveSoundPlaying == 0) {
        kit::sound("sound/button1.wav");
        kit::sound("sound/move.wav");
        _moveSoundPlaying = 1;
    }
    speed += direction > 0 ? 0.1f : -0.1f;
    const float x = _body->getPositionX();
    if (direction > 0 ? x >= middleX + kTravel : x <= middleX - kTravel) {
        speed = 0;
        return;
    }
    for (Sprite* part : {_body, _leftArm, _rightArm}) part->setPositionX(part->getPositionX() + speed);
}

// ---- the drop ----

bool Crane::drop(PhysicsWorld* world, int type)
{
    for (Sprite* part : {_body, _leftArm, _rightArm}) part->stopAllActions();

    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    // A broken shapes file gives each part its picture's box: a rougher claw, but one that can still grab.
    _bodyBody = shapes->createBodyOrBox("crane_body", _body->getContentSize());
    _leftArmBody = shapes->createBodyOrBox(TextFormat("%dcrane90_left", type), _leftArm->getContentSize());
    _rightArmBody = shapes->createBodyOrBox(TextFormat("%dcrane90_right", type), _rightArm->getContentSize());
    // Parts built as boxes filter their contacts as the crane's shapes do: the body is category 2, the arms 4,
    // and none of the three collides with another.
    const std::pair<PhysicsBody*, int> parts[] = {{_bodyBody, 2}, {_leftArmBody, 4}, {_rightArmBody, 4}};
    const std::string names[] = {"crane_body", TextFormat("%dcrane90_left", type), TextFormat("%dcrane90_right", type)};
    for (int i = 0; i < 3; ++i) {
        if (!parts[i].first || shapes->getBodyDef(names[i])) continue;
        for (PhysicsShape* shape : parts[i].first->getShapes()) {
            shape->setCategoryBitmask(parts[i].second);
            shape->setCollisionBitmask(~0x6);
        }
    }
    if (!_bodyBody || !_leftArmBody || !_rightArmBody) {
        logAt(LogLevel::Error, "Crane: type %d has no bodies in shapedata/toyshape.plist", type);
        _bodyBody = _leftArmBody = _rightArmBody = nullptr;
        return false;
    }
    _bodyBody->setTag(kTagBody);
    _leftArmBody->setTag(kTagLeftArm);
    _rightArmBody->setTag(kTagRightArm);
    _body->setPhysicsBody(_bodyBody);
    _leftArm->setPhysicsBody(_leftArmBody);
    _rightArm->setPhysicsBody(_rightArmBody);

    _leftArmBody->setMass(armMass(_power));
    _rightArmBody->setMass(armMass(_power));
    log("MASS1: %f", _leftArmBody->getMass());
    log("MASS2: %f", _rightArmBody->getMass());
    for (PhysicsBody* arm : {_leftArmBody, _rightArmBody}) {
        arm->setLinearDamping(1);
        arm->setAngularDamping(1);
        arm->setGravityEnable(false);
    }
    _bodyBody->setAngularDamping(1);
    _bodyBody->setAngularVelocityLimit(0);
    _bodyBody->setTravelSpeedLimit(kBodyMaxSpeed);

    if (type >= 1 && type <= kTypes && world) {
        const ArmGeometry& arms = kArms[type - 1];
        _leftJoint = PhysicsJointDistance::construct(_bodyBody, _leftArmBody, kBodyLeftJoint,
                                                     fromPictureCentre(_leftArm, arms.leftJoint));
        _rightJoint = PhysicsJointDistance::construct(_bodyBody, _rightArmBody, kBodyRightJoint,
                                                      fromPictureCentre(_rightArm, arms.rightJoint));
        if (_leftJoint) world->addJoint(_leftJoint);
        if (_rightJoint) world->addJoint(_rightJoint);
        // The left arm closes counter-clockwise, the right one clockwise.
        _leftStops = PhysicsJointRotaryLimit::construct(_bodyBody, _leftArmBody, kHingeOpen, kHingeClosed);
        _rightStops = PhysicsJointRotaryLimit::construct(_bodyBody, _rightArmBody, -kHingeClosed, -kHingeOpen);
        _leftMotor = PhysicsJointMotor::construct(_bodyBody, _leftArmBody, 0);
        _rightMotor = PhysicsJointMotor::construct(_bodyBody, _rightArmBody, 0);
        const std::initializer_list<PhysicsJoint*> hinges = {_leftStops, _rightStops, _leftMotor, _rightMotor};
        for (PhysicsJoint* joint : hinges)
            if (joint) world->addJoint(joint);
        turnArms(0, 0);
    }
    return true;
}

bool Crane::landsOn(PhysicsBody* a, PhysicsBody* b)
{
    // The world reports the two shapes in the order they joined it, so the floor (there from the start) can
    // come either side: the rule is tried both ways round.
    const std::pair<PhysicsBody*, PhysicsBody*> orders[] = {{a, b}, {b, a}};
    for (auto [part, other] : orders) {
        if (isCranePart(part->getTag()) && _dropArmed && other->getTag() < kTagBody) {
            _dropArmed = false;
            return true;
        }
    }
    return false;
}

bool Crane::dropTimedOut()
{
    // A drop lands on a toy or the floor within a second or two; one caught on something else closes where
    // it hangs rather than waiting for ever.
    if (++_dropTicks > kMaxDropTicks && _dropArmed) {
        log("DropTimeout");
        _dropArmed = false;
        return true;
    }
    return false;
}

void Crane::weighWhileRising(PhysicsBody* a, PhysicsBody* b, int failCount)
{
    const std::pair<PhysicsBody*, PhysicsBody*> orders[] = {{a, b}, {b, a}};
    for (auto [part, other] : orders) weigh(part, other, failCount);
}

void Crane::weigh(PhysicsBody* part, PhysicsBody* other, int failCount)
{
    if (other->getTag() >= kTagBody) return;
    if (part->getTag() == kTagLeftArm && _leftArmFree) {
        kit::sound("sound/crash.wav");
        _leftArmFree = false;
        _toyTotalMass += other->getMass();
        log("Left Toy Mass : %f", other->getMass());
    }
    if (part->getTag() == kTagRightArm && _rightArmFree && _leftArmFree) {
        kit::sound("sound/crash.wav");
        _rightArmFree = false;
        _toyTotalMass += other->getMass();
        log("Right Toy Mass : %f", other->getMass());
    }
    if ((!_leftArmFree || !_rightArmFree) && _fixAngle == 0) {
        kit::sound("sound/up.wav");
        log("ToyTotalMass : %f", _toyTotalMass);
        // The threshold the weight must pass grows with the failures and with the crane's level, so both
        // make the claw hold better.
        const float threshold = (static_cast<float>(failCount) * 0.5f + 1) * 10000 * _levelFactor;
        _fixAngle = (_toyTotalMass - threshold) * 0.00001f;
        log("FixAngle : %f", _fixAngle);
        if (_fixAngle < 0) _fixAngle = 0.0001f;
        // The floor weighs the largest float, which would spin the arms at ~1e33 rad/s and leave them at a
        // random angle: the claw springs open as fast as an arm can turn instead.
        _fixAngle = std::min(_fixAngle, kMaxOpeningSpeed);
    }
}

// ---- closing and rising ----

void Crane::startClosing()
{
    if (_leftArmBody) _leftArmBody->setGravityEnable(false);
    if (_rightArmBody) _rightArmBody->setGravityEnable(false);
}

void Crane::closeTick()
{
    if (!_leftArmBody || !_rightArmBody) return;
    const Vec2 v = _bodyBody->getVelocity();
    if (v.y > 0) _bodyBody->setVelocity(Vec2(v.x, 0));
    // Set, not added: the claw closes at a steady 2 rad/s.
    turnArms(2, -2);
    if (_leftArm->getRotation() <= -75 || _rightArm->getRotation() >= 75) {
        log("ANGLESTOP");
        turnArms(0, 0);
    }
}

void Crane::turnArms(float left, float right)
{
    if (!_leftArmBody || !_rightArmBody) return;
    _leftArmBody->setAngularVelocity(left);
    _rightArmBody->setAngularVelocity(right);
    const float torque = armMass(_power) * kMotorTorquePerMass;
    if (_leftMotor) {
        _leftMotor->setRate(left);
        _leftMotor->setMaxForce(torque);
    }
    if (_rightMotor) {
        _rightMotor->setRate(right);
        _rightMotor->setMaxForce(torque);
    }
}

void Crane::releaseArms()
{
    for (PhysicsBody* arm : {_leftArmBody, _rightArmBody}) {
        arm->setGravityEnable(false);
        arm->setAngularVelocityLimit(kReleaseSpeed);
    }
    turnArms(-kReleaseSpeed, kReleaseSpeed);
}

void Crane::startRising()
{
    for (PhysicsBody* arm : {_leftArmBody, _rightArmBody}) {
        if (!arm) continue;
        arm->setAngularVelocity(0);
        arm->setAngularVelocityLimit(0);
        arm->setLinearDamping(1);
        arm->setAngularDamping(1);
    }
    turnArms(0, 0);
    // The rope winds the crane up at the rule's speed: from here nothing in the machine can hold it back,
    // and what lies on the body slides off it; only what the arms hold comes up.
    if (_bodyBody) {
        _bodyBody->setKinematic(true);
        for (PhysicsShape* shape : _bodyBody->getShapes()) shape->setCollisionBitmask(0);
    }
}

void Crane::startLoosening(int failCount)
{
    _startAngle = _rightArm->getRotation() - _leftArm->getRotation();
    log("Start Angle : %f", _startAngle);
    // Contacts report only their start: a toy gripped while closing began touching the arms before the rise
    // and was never weighed, so the grip would not loosen at all.
    if (_fixAngle == 0 && _leftArmBody && _rightArmBody) {
        for (PhysicsBody* arm : {_leftArmBody, _rightArmBody})
            for (PhysicsBody* other : arm->getTouchingBodies())
                if (other->getTag() < kTagFloor) weigh(arm, other, failCount);
    }
}

void Crane::dropWhatLeftTheArms()
{
    std::vector<PhysicsBody*> touching;
    for (PhysicsBody* arm : {_leftArmBody, _rightArmBody})
        for (PhysicsBody* other : arm->getTouchingBodies())
            if (other->getTag() < kTagFloor && std::find(touching.begin(), touching.end(), other) == touching.end())
                touching.push_back(other);
    for (PhysicsBody* toy : _touched) {
        if (std::find(touching.begin(), touching.end(), toy) != touching.end()) continue;
        Vec2 v = toy->getVelocity();
        if (v.y > 0) toy->setVelocity(Vec2(v.x, 0));
    }
    _touched = std::move(touching);
}

void Crane::riseTick(bool loosening)
{
    _bodyBody->setVelocity(Vec2(0, kRiseSpeed));
    float rotation = _body->getRotation();
    if (rotation < 0) _bodyBody->setAngularVelocity(-1);
    else if (rotation > 0) _bodyBody->setAngularVelocity(1);
    if (!_leftArmBody || !_rightArmBody) return;
    dropWhatLeftTheArms();

    if (loosening && !_released) {
        // Only the rule's own turning counts towards letting go, not an arm the pile pushed open.
        if (_ruleOpening >= kLooseningDegrees) {
            releaseArms();
            _released = true;
            log("***AngleCount : %d", _angleCount);
        } else {
            log("****Angle : %f", _ruleOpening);
            turnArms(-_fixAngle, _fixAngle);
            _ruleOpening += _fixAngle * kTick / kDegree;
            _angleCount += 1;
        }
    }
}

void Crane::loosenByPile(float meanToyMass)
{
    _fixAngle = meanToyMass * 0.00001f;
    if (_fixAngle < 0) _fixAngle = 0.0001f;
}

void Crane::holdAtTop()
{
    for (PhysicsBody* body : {_bodyBody, _leftArmBody, _rightArmBody})
        if (body) body->setGravityEnable(false);
}

void Crane::followBody(float h)
{
    if (!_body) return;
    Vec2 body = _body->getPosition();
    if (_rope) {
        _rope->setPositionX(body.x);
        float ropeHeight = _rope->getContentSize().height;
        if (ropeHeight > 0) _rope->setScaleY((h - body.y) / ropeHeight);
    }
    if (_cover) {
        _cover->setPosition(body);
        _cover->setRotation(_body->getRotation());
    }
    if (_glow) _glow->setPosition(body);
}

bool Crane::hiddenAbove(float line) const
{
    if (!_body) return false;
    for (const Sprite* part : {_body, _leftArm, _rightArm, _cover})
        if (part && showsBelow(part, line)) return false;
    return true;
}

bool Crane::showsBelow(const Node* node, float line)
{
    const AffineTransform toScene = node->getNodeToWorldTransform();
    const Size size = node->getContentSize();
    const Rect box = toScene.boundsOf(size);
    if (box.getMinY() >= line) return false;
    const auto* picture = dynamic_cast<const Sprite*>(node);
    if (!picture || box.getMaxY() < line) return true;
    // A turned picture's box reaches down with its transparent corners: what shows is what is opaque. A few
    // units apart is finer than any part of a toy or the claw.
    constexpr float kStep = 3;
    for (float y = kStep / 2; y < size.height; y += kStep)
        for (float x = kStep / 2; x < size.width; x += kStep)
            if (toScene.apply(Vec2(x, y)).y < line && picture->isOpaqueAt(Vec2(x, y))) return true;
    return false;
}
