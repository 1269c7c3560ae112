// The toys: filling and restocking the machine over a short spread of time, each toy's picture, body, mass and
// glow, and the choice of the glowing special toy.
#include "GameScene.h"

#include <cmath>

#include "DataManager.h"
#include "GameData.h"
#include "PhysicsShapeCache.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace kit;

namespace {
constexpr float kToyMaxSpeed = 1500;
} // namespace

void GameScene::createToy(int n)
{
    if (n <= 0) return;
    const float w = visibleSize.width, h = visibleSize.height;
    sound("sound/refill.mp3");
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(Random::real(w / 2 - 225, w / 2 + 225));
        float y = static_cast<float>(Random::real(h, h + 100));
        int pool = (i + 1) % 5 == 1 ? 1 : 2;
        Vec2 at(x, y);
        after(static_cast<float>(i) * 0.05f, [this, at, pool] { addNewSpriteAtPosition(at, pool); });
    }
    round.massAccumulator = round.massAccumulator / static_cast<float>(n);
    round.toysInMachine += n;
    round.playState = PlayState::Filling;
    round.fillsRunning += 1;
    after(static_cast<float>(n) * 0.05f + 3.0f, [this] {
        // Only a machine still waiting for its fill goes back to aiming: a popup or celebration that took
        // the state meanwhile keeps it, and ends in aiming itself.
        round.fillsRunning -= 1;
        if (round.fillsRunning == 0 && round.playState == PlayState::Filling) doStateChange(PlayState::Aiming);
    });
    if (round.specialToy == 0) after(static_cast<float>(n) * 0.05f + 0.1f, [this] { doSpecialToy(); });
}

void GameScene::addNewSpriteAtPosition(const Vec2& position, int pool)
{
    const std::vector<int>& from = pool == 1 ? round.rareToys : round.commonToys;
    if (from.empty()) {
        // Every machine holds toys of both kinds; a machine without one has nothing to draw from.
        logAt(LogLevel::Warning, "play: machine %d has no %s toys", round.machineNo,
              pool == 1 ? "rare" : "common");
        return;
    }
    int t = from[static_cast<size_t>(Random::integer(0, static_cast<int>(from.size()) - 1))];
    stInGameToyData toy;
    toy.toyNumber = t;

    toy.sprite = picture(TextFormat("toy/%d.png", t));
    toy.sprite->setTag(t);
    toy.sprite->setPosition(position);
    // A broken shapes file gives the toy its picture's box, so the machine still plays.
    PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
    if (PhysicsBody* body = shapes->createBodyOrBox(TextFormat("%d", t), toy.sprite->getContentSize())) {
        body->setTag(t);
        body->setAngularDamping(1);
        body->setLinearDamping(0.7f);
        // A toy squeezed between the heavy arms can be given a speed of millions by the solver; bounded, it
        // stays in the machine and the walls push it back (the fastest fall into the machine is about 1,000).
        body->setTravelSpeedLimit(kToyMaxSpeed);
        const stToyData* row = GameData::toy(t);
        float mass = GameData::ToyMass(row ? row->cubeValue : 0) * 100.0f;
        body->setMass(mass);
        toy.sprite->setPhysicsBody(body);
        round.massAccumulator += mass;
    } else {
        logAt(LogLevel::Error, "play: no body \"%d\" in shapedata/toyshape%d.plist", t, round.machineNo);
    }
    toyLayer->addChild(toy.sprite, 2);

    toy.glow = picture(TextFormat("toy/%d.png", t));
    toy.glow->setPosition(position);
    toy.glow->setRotation(toy.sprite->getRotation());
    toy.glow->setOpacity(0);
    toy.glow->setBlendFunc(BlendFunc::additive());
    toy.glow->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(FadeTo::create(1, 255), ScaleTo::create(1, 1.5f), nullptr),
                         Spawn::create(FadeTo::create(1, 0), ScaleTo::create(1, 1.0f), nullptr), nullptr)));
    toy.glow->setVisible(t == round.specialToy);
    toyLayer->addChild(toy.glow, 3);

    toyList.push_back(toy);
}

void GameScene::doSpecialToy()
{
    // Nothing to choose from (every toy was caught and the restock has not landed yet).
    if (toyList.empty()) return;
    const stInGameToyData& pick =
        toyList[static_cast<size_t>(Random::integer(0, static_cast<int>(toyList.size()) - 1))];
    round.specialToy = pick.toyNumber;
    for (stInGameToyData& toy : toyList)
        if (toy.glow) toy.glow->setVisible(toy.toyNumber == round.specialToy);
}

bool GameScene::toyInReach(const stInGameToyData& toy) const
{
    if (!toy.sprite) return false;
    const Vec2 at = toy.sprite->getPosition();
    const float middleX = visibleSize.width / 2, middleY = visibleSize.height / 2;
    if (at.y < middleY - kFloorBelowMiddle) return false;
    // Above the walls a toy lies on a slope that tips it back in.
    const bool besideTheWalls = std::fabs(at.x - middleX) > kWallFromMiddle;
    return !besideTheWalls || at.y > middleY + kWallTopAboveMiddle;
}

bool GameScene::toyInGrasp(const stInGameToyData& toy) const
{
    if (!toy.sprite) return false;
    return std::fabs(toy.sprite->getPositionX() - visibleSize.width / 2) <= Crane::kTravel + Crane::kArmFromBody;
}

void GameScene::restockWhenLow()
{
    // Toys the claw cannot get at no longer count as in the machine, so a machine whose toys all lie out of
    // reach fills up again rather than taking paid drops for ever.
    std::vector<stInGameToyData> kept;
    kept.reserve(toyList.size());
    bool specialLeft = false;
    int inGrasp = 0;
    for (stInGameToyData& toy : toyList) {
        if (toyInReach(toy)) {
            specialLeft = specialLeft || toy.toyNumber == round.specialToy;
            if (toyInGrasp(toy)) inGrasp += 1;
            kept.push_back(toy);
            continue;
        }
        log("play: toy %d is out of reach", toy.toyNumber);
        if (toy.sprite) toy.sprite->removeFromParent();
        if (toy.glow) toy.glow->removeFromParent();
        if (round.toysInMachine > 0) round.toysInMachine -= 1;
    }
    toyList = std::move(kept);
    const bool lostSpecial = round.specialToy != 0 && !specialLeft;
    if (lostSpecial) round.specialToy = 0;
    // Toys the claw pushed against the walls stay where they lie but no longer count as left to grab: without
    // them a machine could sit just above its restock level with nothing under the track, and take paid misses
    // for dozens of grabs. The machine never holds more than twice its start this way, and the tutorial's free
    // drops are not interrupted by a fill.
    const bool strandedByWalls = round.playState == PlayState::Aiming && inGrasp <= round.restockLevel &&
                                 round.toysInMachine < 2 * round.startToyCount;
    // A fill chooses the next special toy once its toys are in.
    if (round.toysInMachine <= round.restockLevel || strandedByWalls) createToy(round.startToyCount);
    else if (lostSpecial) doSpecialToy();
}
