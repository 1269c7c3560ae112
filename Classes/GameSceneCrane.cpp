// The scene's side of the crane: building each grab's crane with its power, the bonus room it may bring,
// moving it, paying for and starting the drop, and the phases of the grab as the contacts and timers end them.
#include "GameScene.h"

#include <algorithm>
#include <cmath>

#include "DataManager.h"
#include "GameData.h"
#include "SceneKit.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace engine;
using namespace kit;

int GameScene::measuredFailCount = -1;
bool GameScene::hurryHiddenRiseOn = true;

void GameScene::createCrane()
{
    DataManager* dm = DataManager::getInstance();
    if (measuredFailCount >= 0) round.failCount = measuredFailCount;
    craneLayer->removeAllChildren();
    round.hasCrane = true;
    round.craneSerial += 1;
    round.caughtThisGrab = 0;

    int type = dm->craneType;
    int pictureType = type >= 1 && type <= DataManager::kCranes ? type : 1;

    const stCraneInfo& info = dm->cranes[pictureType - 1];
    crane.build(craneLayer, visibleSize, type, info, round.failCount);
    round.cranePower = crane.levelPower();
    round.failPowerStep = crane.powerStep();
    hud.showCrane(info.name, crane.power());
    after(1.0f, [this] { doCraneAfter(); });
}

void GameScene::doCraneAfter()
{
    sound("sound/claneready.wav");
    DataManager* dm = DataManager::getInstance();
    const stMachineInfo& machine = dm->machines[round.machineNo - 1];
    int bonusRoom = round.machineNo + GameData::kBonusRoomOffset;
    stRoomInfo& room = dm->rooms[bonusRoom - 1];
    if (machine.caughtCount == static_cast<int>(dm->machineToys[round.machineNo - 1].size()) && room.state == 0) {
        room.state = 1;
        dm->SaveData();
        // The popup takes the scene's state: it opens while the player aims, never over a drop, a fill or
        // another popup (the tick opens it as soon as the player aims again).
        round.bonusRoomDue = bonusRoom;
        if (round.playState == PlayState::Aiming) openDueBonusRoom();
    }
}

void GameScene::openDueBonusRoom()
{
    if (round.bonusRoomDue == 0 || round.playState != PlayState::Aiming) return;
    int room = round.bonusRoomDue;
    round.bonusRoomDue = 0;
    prize.createBaseBonus(round, room);
}

// ---- moving ----

void GameScene::doRight()
{
    if (round.hasCrane) crane.move(1, round.moveSpeed, visibleSize.width / 2);
}

void GameScene::doLeft()
{
    if (round.hasCrane) crane.move(-1, round.moveSpeed, visibleSize.width / 2);
}

void GameScene::doMoveEnd()
{
    crane.endMove();
}

// ---- paying and dropping ----

void GameScene::doCheckPush()
{
    DataManager* dm = DataManager::getInstance();
    if (round.playState == PlayState::FreeDrop) {
        sound("sound/button1.wav");
        doPush();
        return;
    }
    if (round.playState != PlayState::Aiming || round.warningShown || !round.hasCrane) return;

    int openRooms = 0, fullSlots = 0;
    for (int r = 0; r < DataManager::kRooms; ++r) {
        if (dm->rooms[r].state == 0) continue;
        ++openRooms;
        fullSlots += dm->RoomFullCheck(r);
    }
    fullSlots += dm->BoxFullCheck();
    if (openRooms * 10 + DataManager::kBoxSlots == fullSlots) {
        sound("sound/popup.wav");
        popups.doInvenFull(round);
        return;
    }
    // A catch the store cannot keep would be lost on the next scene: no paid drop until a save goes through.
    if (!dm->SavesReachDisk()) {
        sound("sound/button2.wav");
        showCannotSave();
        return;
    }
    if (dm->gold < kDropCost) {
        round.playState = PlayState::GoldLess;
        sound("sound/button2.wav");
        popups.createGoldLessPop();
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
        dm->craneType = round.startCraneType;
        lists.doChangeCrane(round, 0);
        return;
    } else {
        sound("sound/button1.wav");
    }

    dm->gold -= kDropCost;
    dm->SaveGold();
    hud.showDropCost(kDropCost);
    doPush();
}

void GameScene::doPush()
{
    log("push");
    sound("sound/down.wav");
    if (round.playState != PlayState::Aiming && round.playState != PlayState::FreeDrop) return;
    if (!round.hasCrane) return;
    DataManager* dm = DataManager::getInstance();
    if (dm->LoadTuto() == TutorialStep::MoveAndDrop) {
        dm->SaveTuto(TutorialStep::CatchAndLeave);
        tutorialLayer->removeAllChildren();
    }
    if (crane.drop(_world, dm->craneType)) round.playState = PlayState::Dropping;
}

// ---- contacts ----

bool GameScene::onContactBegin(PhysicsContact& contact)
{
    PhysicsBody* a = contact.getShapeA() ? contact.getShapeA()->getBody() : nullptr;
    PhysicsBody* b = contact.getShapeB() ? contact.getShapeB()->getBody() : nullptr;
    if (!a || !b || !round.hasCrane) return true;
    if (round.playState == PlayState::Dropping) {
        if (crane.landsOn(a, b)) doPushEnd();
    } else if (round.playState == PlayState::Rising) {
        crane.weighWhileRising(a, b, round.failCount);
    }
    return true;
}

// ---- closing and rising ----

void GameScene::afterInThisGrab(float seconds, void (GameScene::*step)())
{
    // A grab can end before its timed steps come due (a crane already above the top ends at once); the next
    // crane is another grab, and a step meant for the old one would leave it in a state nothing ends.
    const int grab = round.craneSerial;
    after(seconds, [this, grab, step] {
        if (grab == round.craneSerial) (this->*step)();
    });
}

void GameScene::doPushEnd()
{
    round.playState = PlayState::Gripping;
    crane.startClosing();
    afterInThisGrab(1.0f, &GameScene::doGameEnd);
}

void GameScene::doGameEnd()
{
    if (round.playState != PlayState::Gripping) return;
    log("doGameEnd");
    afterInThisGrab(0.2f, &GameScene::doGameEnd2);
    crane.startRising();
    round.playState = PlayState::Rising;
}

void GameScene::doGameEnd2()
{
    // Only a crane still below the top loosens; one that has been counted at the top is done.
    if (round.playState != PlayState::Rising && round.playState != PlayState::Loosening) return;
    if (!round.hasCrane || !crane.bodyPhysics()) return;
    crane.startLoosening(round.failCount);
    round.playState = PlayState::Loosening;
}

// Rising and loosening below the top: the crane's pull and grip, and the auto-fix when the arms touched nothing.
void GameScene::craneRiseTick()
{
    if (!crane.bodyPhysics()) return;
    crane.riseTick(round.playState == PlayState::Loosening);
    if (round.playState == PlayState::Rising && crane.body()->getPositionY() <= visibleSize.height / 2 - 300) {
        log("Auto Fix Angle");
        round.playState = PlayState::Loosening;
        crane.loosenByPile(round.massAccumulator);
    }
}

namespace {
// Nothing in sight may move by more than this (design units) while the rise runs ahead: too little to be seen
// jumping.
constexpr float kUnseenMove = 1.5f;
// A toy in sight moving faster than this (units per second, at its edge) would already move too far in one tick
// run ahead: the toy the claw carries, one falling back or sliding down the pile.
constexpr float kSettledPace = kUnseenMove * 60;

// A toy as the frame began: where a tick run ahead would move it from.
struct SeenToy {
    RefPtr<PhysicsBody> body;
    Vec2 at;
    float rotation;
    float reach;   // from its centre to its box's far side, so a turn moves its edge by reach x angle
    bool inSight;
};

float reachOf(const Rect& box) { return std::max(box.size.width, box.size.height) / 2; }
} // namespace

// Once the claw and all it holds are behind the machine's header and nothing the player can see still moves, the
// rest of the rise would be a still machine to wait through. It runs now instead, in the same ticks and physics
// steps as over the frames it would have taken, so the grab ends exactly as it would have, only sooner. What
// else those frames would have run (the count-ups, the scene's timers and actions) does nothing to a grab that
// is loosening, and waits for the frames that follow.
bool GameScene::riseOutOfSight() const
{
    if (!hurryHiddenRiseOn || round.playState != PlayState::Loosening || !_world || !crane.bodyPhysics()) return false;
    // Gold, cubes or power still counting up would jump.
    if (DataManager::getInstance()->pendingGold > 0 || round.pendingCubes > 0 || round.failPowerStep > 0) return false;
    const float line = visibleSize.height / 2 + kHeaderBottomAboveMiddle;
    if (!crane.hiddenAbove(line)) return false;
    for (PhysicsBody* body : _world->getAllBodies()) {
        if (body->getTag() >= kTagFloor || !body->getNode()) continue;
        if (!Crane::showsBelow(body->getNode(), line)) continue;
        const float pace = body->getVelocity().length() +
                           std::abs(body->getAngularVelocity()) * reachOf(body->getNode()->getBoundingBox());
        if (pace > kSettledPace) return false;
    }
    return true;
}

void GameScene::hurryHiddenRise(float dt)
{
    if (!riseOutOfSight()) return;
    const float line = visibleSize.height / 2 + kHeaderBottomAboveMiddle;
    std::vector<SeenToy> seen;
    for (PhysicsBody* body : _world->getAllBodies()) {
        if (body->getTag() >= kTagFloor || !body->getNode()) continue;
        const Node* node = body->getNode();
        seen.push_back({RefPtr<PhysicsBody>(body), node->getPosition(), node->getRotation(),
                        reachOf(node->getBoundingBox()), Crane::showsBelow(node, line)});
    }
    // Settled toys still shiver in their pile; the ticks run ahead stop once one has moved enough to show, or
    // one that was out of sight comes into it (a toy the claw let go falling back).
    auto unseen = [&] {
        for (const SeenToy& toy : seen) {
            const Node* node = toy.body->getNode();
            if (!node || toy.body->getWorld() != _world) continue;
            if (!toy.inSight) {
                if (Crane::showsBelow(node, line)) return false;
                continue;
            }
            const float turned = std::abs(node->getRotation() - toy.rotation) * 3.14159265f / 180;
            if (node->getPosition().distance(toy.at) + turned * toy.reach > kUnseenMove) return false;
        }
        return true;
    };
    // The step that reaches the top is left to the frames' own pace: the next frame judges the grab and builds
    // the prize, so the two costs never fall in one frame.
    const float last = visibleSize.height + Crane::kTopAboveScreen - Crane::kRiseSpeed * dt;
    // A rise takes a few hundred ticks at most; the bound only guards against a crane that stopped rising.
    int ticks = 0;
    for (; ticks < 600 && crane.body()->getPositionY() < last && riseOutOfSight() && unseen(); ++ticks) {
        craneRiseTick();
        _world->step(dt);
    }
    if (ticks > 0) log("RiseAhead : %d", ticks);
}
