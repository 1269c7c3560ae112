// The crane: building it with its power and glow, moving it, paying for and starting the drop, the contacts that
// close the claw and weigh what it touched, and the rise during which the grip loosens.
#include "GameScene.h"

#include <algorithm>

#include "DataManager.h"
#include "GameData.h"
#include "PhysicsShapeCache.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace engine;

namespace {

// Per crane type 1..10: the arms' sprite anchors (the right arm mirrors the left) and the joints' arm anchors.
struct ArmGeometry {
    Vec2 leftAnchor;
    Vec2 rightAnchor;
    Vec2 leftJoint;
    Vec2 rightJoint;
};
const ArmGeometry kArms[10] = {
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
const Vec2 kBodyLeftJoint(-42, 0);
const Vec2 kBodyRightJoint(42, 0);
constexpr int kCraneFolder = 70;
// Radians per second: opens the claw's 3 degrees within a tick, the fastest opening that means anything.
constexpr float kMaxOpeningSpeed = 30.0f;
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

bool isCranePart(int tag)
{
    return tag == GameScene::kTagCraneBody || tag == GameScene::kTagLeftArm || tag == GameScene::kTagRightArm;
}

} // namespace

void GameScene::createCrane()
{
    const float w = visibleSize.width, h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    craneLayer->removeAllChildren();
    crane = stCraneData{};
    hasCrane = true;
    caughtThisGrab = 0;

    int type = dm->craneType;
    int pictureType = type >= 1 && type <= DataManager::kCranes ? type : 1;

    crane.bodySprite = picture(format("crane_leg/%d/crane_body.png", kCraneFolder));
    float bodyHeight = crane.bodySprite->getContentSize().height;
    Vec2 bodyAt(w / 2, h / 2 + 458 - bodyHeight + 200);
    crane.bodySprite->setPosition(bodyAt);
    crane.bodySprite->setTag(kTagCraneBody);
    craneLayer->addChild(crane.bodySprite, 1);

    crane.ropeSprite = picture(format("crane_leg/70/%dcrane_long.png", type));
    crane.ropeSprite->setAnchorPoint(Vec2(0.5f, 1));
    crane.ropeSprite->setPosition(w / 2, h);
    float ropeHeight = crane.ropeSprite->getContentSize().height;
    if (ropeHeight > 0) crane.ropeSprite->setScaleY((h - bodyAt.y) / ropeHeight);
    craneLayer->addChild(crane.ropeSprite, 0);

    crane.coverSprite = picture(format("crane_leg/70/%dcrane_cover.png", type));
    crane.coverSprite->setPosition(bodyAt);
    craneLayer->addChild(crane.coverSprite, 2);

    const ArmGeometry& arms = kArms[pictureType - 1];
    crane.leftArmSprite = picture(format("crane_leg/%d/%dcrane90_left.png", kCraneFolder, type));
    crane.leftArmSprite->setAnchorPoint(arms.leftAnchor);
    crane.leftArmSprite->setPosition(bodyAt.x - 42, bodyAt.y);
    crane.leftArmSprite->setTag(kTagLeftArm);
    craneLayer->addChild(crane.leftArmSprite, 1);
    crane.rightArmSprite = picture(format("crane_leg/%d/%dcrane90_right.png", kCraneFolder, type));
    crane.rightArmSprite->setAnchorPoint(arms.rightAnchor);
    crane.rightArmSprite->setPosition(bodyAt.x + 42, bodyAt.y);
    crane.rightArmSprite->setTag(kTagRightArm);
    craneLayer->addChild(crane.rightArmSprite, 1);

    const stCraneInfo& info = dm->cranes[pictureType - 1];
    float base = static_cast<float>(info.power);
    cranePower = static_cast<int>(base + GameData::CraneLvMass(info.level, base));
    crane.power = cranePower;
    if (failCount > 0) {
        float power = static_cast<float>(cranePower);
        crane.power = GameData::CraneFailMass(failCount - 1, power);
        failPowerStep = GameData::CraneFailMass(failCount, power) - GameData::CraneFailMass(failCount - 1, power);
    }
    powerText = format("%d", crane.power);
    powerLabel->setString(powerText);
    craneNameLabel->setString(info.name);
    fitWidth(craneNameLabel, kCraneNameWidth);

    crane.particle = ParticleSystem::create("particle/crane/particle_texture.plist");
    if (crane.particle) {
        crane.particle->setPosition(bodyAt.x, bodyAt.y - 50);
        float startAlpha = 0, endAlpha = 0;
        glowAlphas(failCount, startAlpha, endAlpha);
        Color4F start = crane.particle->getStartColor();
        Color4F end = crane.particle->getEndColor();
        start.a = startAlpha;
        end.a = endAlpha;
        crane.particle->setStartColor(start);
        crane.particle->setEndColor(end);
        crane.particle->setStartColorVar(start);
        crane.particle->setEndColorVar(end);
        craneLayer->addChild(crane.particle, 0);
    }

    for (Sprite* part : {crane.bodySprite, crane.leftArmSprite, crane.rightArmSprite}) {
        part->runAction(Sequence::create(MoveBy::create(1, Vec2(0, -100)),
                                         EaseElasticOut::create(MoveBy::create(1, Vec2(0, -100)), 0.3f), nullptr));
    }
    after(1.0f, [this] { doCraneAfter(); });
}

void GameScene::doCraneAfter()
{
    sound("sound/claneready.wav");
    DataManager* dm = DataManager::getInstance();
    const stMachineInfo& machine = dm->machines[machineNo - 1];
    int bonusRoom = machineNo + GameData::kBonusRoomOffset;
    stRoomInfo& room = dm->rooms[bonusRoom - 1];
    if (machine.caughtCount == static_cast<int>(dm->machineToys[machineNo - 1].size()) && room.state == 0) {
        room.state = 1;
        dm->SaveData();
        // The popup takes the scene's state: it opens while the player aims, never over a drop, a fill or
        // another popup (the tick opens it as soon as the player aims again).
        bonusRoomDue = bonusRoom;
        if (playState == PlayState::Aiming) openDueBonusRoom();
    }
}

void GameScene::openDueBonusRoom()
{
    if (bonusRoomDue == 0 || playState != PlayState::Aiming) return;
    int room = bonusRoomDue;
    bonusRoomDue = 0;
    createBaseBonus(room);
}

// ---- moving ----

void GameScene::doRight()
{
    if (!hasCrane) return;
    if (moveSpeed < 0) moveSpeed = 0;
    if (crane.moveSoundPlaying == 0) {
        sound("sound/button1.wav");
        sound("sound/move.wav");
        crane.moveSoundPlaying = 1;
    }
    moveSpeed += 0.1f;
    if (crane.bodySprite->getPositionX() >= visibleSize.width / 2 + 120) {
        moveSpeed = 0;
        return;
    }
    for (Sprite* part : {crane.bodySprite, crane.leftArmSprite, crane.rightArmSprite})
        part->setPositionX(part->getPositionX() + moveSpeed);
}

void GameScene::doLeft()
{
    if (!hasCrane) return;
    if (moveSpeed > 0) moveSpeed = 0;
    if (crane.moveSoundPlaying == 0) {
        sound("sound/button1.wav");
        sound("sound/move.wav");
        crane.moveSoundPlaying = 1;
    }
    moveSpeed -= 0.1f;
    if (crane.bodySprite->getPositionX() <= visibleSize.width / 2 - 120) {
        moveSpeed = 0;
        return;
    }
    for (Sprite* part : {crane.bodySprite, crane.leftArmSprite, crane.rightArmSprite})
        part->setPositionX(part->getPositionX() + moveSpeed);
}

void GameScene::doMoveEnd()
{
    crane.moveSoundPlaying = 0;
}

// ---- paying and dropping ----

void GameScene::doCheckPush()
{
    DataManager* dm = DataManager::getInstance();
    if (playState == PlayState::FreeDrop) {
        sound("sound/button1.wav");
        doPush();
        return;
    }
    if (playState != PlayState::Aiming || warningShown || !hasCrane) return;

    int openRooms = 0, fullSlots = 0;
    for (int r = 0; r < DataManager::kRooms; ++r) {
        if (dm->rooms[r].state == 0) continue;
        ++openRooms;
        fullSlots += dm->RoomFullCheck(r);
    }
    fullSlots += dm->BoxFullCheck();
    if (openRooms * 10 + DataManager::kBoxSlots == fullSlots) {
        sound("sound/popup.wav");
        doInvenFull();
        return;
    }
    if (dm->gold < kDropCost) {
        playState = PlayState::GoldLess;
        sound("sound/button2.wav");
        createGoldLessPop();
        return;
    }
    stCraneInfo& inUse = dm->cranes[(dm->craneType >= 1 && dm->craneType <= DataManager::kCranes ? dm->craneType : 1) - 1];
    if (inUse.trialPlays >= 1) {
        sound("sound/button1.wav");
        inUse.trialPlays -= 1;
    } else if (inUse.trialPlays == 0) {
        // The loan is used up: the crane goes back and the player picks another.
        sound("sound/button2.wav");
        inUse.level = 0;
        dm->craneType = startCraneType;
        doChangeCrane(0);
        return;
    } else {
        sound("sound/button1.wav");
    }

    dm->gold -= kDropCost;
    dm->SaveGold();
    Label* cost = label("-10", GameData::getUIFont(), 40);
    cost->setTextColor(Color4B(255, 0, 0, 255));
    cost->setAnchorPoint(goldLabel->getAnchorPoint());
    cost->setPosition(goldLabel->getPosition());
    uiLayer->addChild(cost, 3);
    cost->runAction(Sequence::create(MoveBy::create(1, Vec2(0, 40)), DelayTime::create(0.5f), RemoveSelf::create(),
                                     nullptr));
    doPush();
}

void GameScene::doPush()
{
    log("push");
    sound("sound/down.wav");
    if (playState != PlayState::Aiming && playState != PlayState::FreeDrop) return;
    if (!hasCrane) return;
    DataManager* dm = DataManager::getInstance();
    if (dm->LoadTuto() == TutorialStep::MoveAndDrop) {
        dm->SaveTuto(TutorialStep::CatchAndLeave);
        tutorialLayer->removeAllChildren();
    }
    for (Sprite* part : {crane.bodySprite, crane.leftArmSprite, crane.rightArmSprite}) part->stopAllActions();

    int type = dm->craneType;
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    // A broken shapes file gives each part its picture's box: a rougher claw, but one that can still grab.
    crane.bodyBody = shapes->createBodyOrBox("crane_body", crane.bodySprite->getContentSize());
    crane.leftArmBody = shapes->createBodyOrBox(format("%dcrane90_left", type), crane.leftArmSprite->getContentSize());
    crane.rightArmBody = shapes->createBodyOrBox(format("%dcrane90_right", type), crane.rightArmSprite->getContentSize());
    // Parts built as boxes filter their contacts as the crane's shapes do: the body is category 2, the arms 4,
    // and none of the three collides with another.
    const std::pair<PhysicsBody*, int> parts[] = {{crane.bodyBody, 2}, {crane.leftArmBody, 4}, {crane.rightArmBody, 4}};
    const std::string names[] = {"crane_body", format("%dcrane90_left", type), format("%dcrane90_right", type)};
    for (int i = 0; i < 3; ++i) {
        if (!parts[i].first || shapes->getBodyDef(names[i])) continue;
        for (PhysicsShape* shape : parts[i].first->getShapes()) {
            shape->setCategoryBitmask(parts[i].second);
            shape->setCollisionBitmask(~0x6);
        }
    }
    if (!crane.bodyBody || !crane.leftArmBody || !crane.rightArmBody) {
        logAt(LogLevel::Error, "GameScene: crane type %d has no bodies in shapedata/toyshape.plist", type);
        crane.bodyBody = crane.leftArmBody = crane.rightArmBody = nullptr;
        return;
    }
    crane.bodyBody->setTag(kTagCraneBody);
    crane.leftArmBody->setTag(kTagLeftArm);
    crane.rightArmBody->setTag(kTagRightArm);
    crane.bodySprite->setPhysicsBody(crane.bodyBody);
    crane.leftArmSprite->setPhysicsBody(crane.leftArmBody);
    crane.rightArmSprite->setPhysicsBody(crane.rightArmBody);

    float armMass = static_cast<float>(crane.power) * 1000.0f;
    crane.leftArmBody->setMass(armMass);
    crane.rightArmBody->setMass(armMass);
    log("MASS1: %f", crane.leftArmBody->getMass());
    log("MASS2: %f", crane.rightArmBody->getMass());
    for (PhysicsBody* arm : {crane.leftArmBody, crane.rightArmBody}) {
        arm->setLinearDamping(1);
        arm->setAngularDamping(1);
        arm->setGravityEnable(false);
    }
    crane.bodyBody->setAngularDamping(1);
    crane.bodyBody->setAngularVelocityLimit(0);

    if (type >= 1 && type <= DataManager::kCranes && _world) {
        const ArmGeometry& arms = kArms[type - 1];
        crane.leftJoint = PhysicsJointDistance::construct(crane.bodyBody, crane.leftArmBody, kBodyLeftJoint,
                                                          fromPictureCentre(crane.leftArmSprite, arms.leftJoint));
        crane.rightJoint = PhysicsJointDistance::construct(crane.bodyBody, crane.rightArmBody, kBodyRightJoint,
                                                           fromPictureCentre(crane.rightArmSprite, arms.rightJoint));
        if (crane.leftJoint) _world->addJoint(crane.leftJoint);
        if (crane.rightJoint) _world->addJoint(crane.rightJoint);
        // The left arm closes counter-clockwise, the right one clockwise.
        crane.leftStops = PhysicsJointRotaryLimit::construct(crane.bodyBody, crane.leftArmBody, kHingeOpen, kHingeClosed);
        crane.rightStops =
            PhysicsJointRotaryLimit::construct(crane.bodyBody, crane.rightArmBody, -kHingeClosed, -kHingeOpen);
        crane.leftMotor = PhysicsJointMotor::construct(crane.bodyBody, crane.leftArmBody, 0);
        crane.rightMotor = PhysicsJointMotor::construct(crane.bodyBody, crane.rightArmBody, 0);
        for (PhysicsJoint* joint : std::initializer_list<PhysicsJoint*>{crane.leftStops, crane.rightStops,
                                                                         crane.leftMotor, crane.rightMotor})
            if (joint) _world->addJoint(joint);
        turnArms(0, 0);
    }
    playState = PlayState::Dropping;
}

// ---- contacts ----

bool GameScene::onContactBegin(PhysicsContact& contact)
{
    PhysicsBody* a = contact.getShapeA() ? contact.getShapeA()->getBody() : nullptr;
    PhysicsBody* b = contact.getShapeB() ? contact.getShapeB()->getBody() : nullptr;
    if (!a || !b || !hasCrane) return true;
    // The world reports the two shapes in the order they joined it, so the floor (there from the start) can
    // come either side: each rule is tried both ways round.
    const std::pair<PhysicsBody*, PhysicsBody*> orders[] = {{a, b}, {b, a}};

    if (playState == PlayState::Dropping) {
        for (auto [part, other] : orders) {
            if (isCranePart(part->getTag()) && crane.dropArmed && other->getTag() < kTagCraneBody) {
                crane.dropArmed = false;
                doPushEnd();
                break;
            }
        }
    } else if (playState == PlayState::Rising) {
        for (auto [part, other] : orders) {
            if (other->getTag() >= kTagCraneBody) continue;
            if (part->getTag() == kTagLeftArm && crane.leftArmFree) {
                sound("sound/crash.wav");
                crane.leftArmFree = false;
                crane.toyTotalMass += other->getMass();
                log("Left Toy Mass : %f", other->getMass());
            }
            if (part->getTag() == kTagRightArm && crane.rightArmFree && crane.leftArmFree) {
                sound("sound/crash.wav");
                crane.rightArmFree = false;
                crane.toyTotalMass += other->getMass();
                log("Right Toy Mass : %f", other->getMass());
            }
        }
        if ((!crane.leftArmFree || !crane.rightArmFree) && crane.fixAngle == 0) {
            sound("sound/up.wav");
            log("ToyTotalMass : %f", crane.toyTotalMass);
            crane.fixAngle = (crane.toyTotalMass - (static_cast<float>(failCount) * 0.5f + 1) * 10000) * 0.00001f;
            log("FixAngle : %f", crane.fixAngle);
            if (crane.fixAngle < 0) crane.fixAngle = 0.0001f;
            // The floor weighs the largest float, which would spin the arms at ~1e33 rad/s and leave them at
            // a random angle: the claw springs open as fast as an arm can turn instead.
            crane.fixAngle = std::min(crane.fixAngle, kMaxOpeningSpeed);
        }
    }
    return true;
}

// ---- closing and rising ----

void GameScene::doPushEnd()
{
    playState = PlayState::Gripping;
    if (crane.leftArmBody) crane.leftArmBody->setGravityEnable(false);
    if (crane.rightArmBody) crane.rightArmBody->setGravityEnable(false);
    after(1.0f, [this] { doGameEnd(); });
}

void GameScene::craneCloseTick()
{
    if (!crane.leftArmBody || !crane.rightArmBody) return;
    // Set, not added: the claw closes at a steady 2 rad/s.
    turnArms(2, -2);
    if (crane.leftArmSprite->getRotation() <= -75 || crane.rightArmSprite->getRotation() >= 75) {
        log("ANGLESTOP");
        turnArms(0, 0);
    }
}

void GameScene::turnArms(float left, float right)
{
    if (!crane.leftArmBody || !crane.rightArmBody) return;
    crane.leftArmBody->setAngularVelocity(left);
    crane.rightArmBody->setAngularVelocity(right);
    const float torque = static_cast<float>(crane.power) * 1000.0f * kMotorTorquePerMass;
    if (crane.leftMotor) {
        crane.leftMotor->setRate(left);
        crane.leftMotor->setMaxForce(torque);
    }
    if (crane.rightMotor) {
        crane.rightMotor->setRate(right);
        crane.rightMotor->setMaxForce(torque);
    }
}

void GameScene::releaseArms()
{
    for (PhysicsJointMotor* motor : {crane.leftMotor, crane.rightMotor})
        if (motor) motor->setMaxForce(0);
}

void GameScene::doGameEnd()
{
    log("doGameEnd");
    after(0.2f, [this] { doGameEnd2(); });
    for (PhysicsBody* arm : {crane.leftArmBody, crane.rightArmBody}) {
        if (!arm) continue;
        arm->setAngularVelocity(0);
        arm->setAngularVelocityLimit(0);
        arm->setLinearDamping(1);
        arm->setAngularDamping(1);
    }
    turnArms(0, 0);
    // The rope winds the crane up at the rule's speed: from here nothing in the machine can hold it back,
    // and what lies on the body slides off it; only what the arms hold comes up.
    if (crane.bodyBody) {
        crane.bodyBody->setKinematic(true);
        for (PhysicsShape* shape : crane.bodyBody->getShapes()) shape->setCollisionBitmask(0);
    }
    playState = PlayState::Rising;
}

void GameScene::doGameEnd2()
{
    if (!hasCrane || !crane.leftArmSprite) return;
    crane.startAngle = crane.rightArmSprite->getRotation() - crane.leftArmSprite->getRotation();
    log("Start Angle : %f", crane.startAngle);
    playState = PlayState::Loosening;
}

// States 3 and 4 below the top: pull the crane up, keep it upright, loosen the grip.
void GameScene::craneRiseTick()
{
    const float h = visibleSize.height;
    if (!crane.bodyBody) return;
    crane.bodyBody->setVelocity(Vec2(0, 250));
    float rotation = crane.bodySprite->getRotation();
    if (rotation < 0) crane.bodyBody->setAngularVelocity(-1);
    else if (rotation > 0) crane.bodyBody->setAngularVelocity(1);

    if (playState == PlayState::Loosening && !crane.released && crane.leftArmBody && crane.rightArmBody) {
        float d = crane.rightArmSprite->getRotation() - crane.leftArmSprite->getRotation();
        if (crane.startAngle - d >= 3) {
            for (PhysicsBody* arm : {crane.leftArmBody, crane.rightArmBody}) {
                arm->setAngularVelocity(0);
                arm->setGravityEnable(true);
                arm->setAngularVelocityLimit(1);
            }
            releaseArms();
            crane.released = true;
            log("***AngleCount : %d", crane.angleCount);
        } else {
            log("****Angle : %f", crane.startAngle - d);
            turnArms(-crane.fixAngle, crane.fixAngle);
            crane.angleCount += 1;
        }
    }

    if (playState == PlayState::Rising && crane.bodySprite->getPositionY() <= h / 2 - 300) {
        log("Auto Fix Angle");
        playState = PlayState::Loosening;
        crane.fixAngle = massAccumulator * 0.00001f;
        if (crane.fixAngle < 0) crane.fixAngle = 0.0001f;
    }
}
