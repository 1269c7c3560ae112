// The per-frame tick in its fixed order, and the outcome of a grab: which toys left the top, the chain of prize
// popups (PlayPrize shows and stores each one), and what the end of the chain restocks, counts and pays.
#include "GameScene.h"

#include "DataManager.h"
#include "Economy.h"
#include "GameSharing.h"
#include "SceneKit.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace kit;

namespace {
// A star thrown out of a panel: flies, turns, grows and fades, then is gone.
void throwStar(Node* parent, const Vec2& at, int z)
{
    Sprite* star = Sprite::create("ui/eff_star.png");
    if (!star) return;
    star->setPosition(at);
    star->setScale(0.5f);
    parent->addChild(star, z);
    int x = Random::integer(-200, 200);
    int y = Random::integer(-150, 150);
    star->runAction(Sequence::create(
        Spawn::create(EaseSineOut::create(MoveBy::create(1, Vec2(static_cast<float>(x), static_cast<float>(y)))),
                      RotateBy::create(1, -360), ScaleTo::create(1, 1.2f), FadeOut::create(1), nullptr),
        RemoveSelf::create(), nullptr));
}
} // namespace

void GameScene::GameTick(float dt)
{
    const float h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();

    // The display counts gold, cubes and power up every third tick.
    tickCounter += 1;
    if (tickCounter % 3 == 0) {
        tickCounter = 0;
        doGoldUp();
        doCubeUp();
        doPowerUp();
    }
    if (round.punchCooldown > 0) round.punchCooldown -= 1;
    if (!round.bannerRewardArmed) hud.hideBannerReward();
    // The gold text is green while the video boost runs.
    hud.showGold(Economy::GoldText(*dm), dm->coinRefillSeconds == 5);
    // The shop popup's labels and the draw's stars while the shop is open over play.
    shopHostTick();
    hud.showMission(round.missionActive, round.missionCount, round.missionTarget);

    // The crane by state; a grab ends in the tick that sees it above the top.
    if (round.hasCrane && crane.body()) {
        if (round.playState == PlayState::Dropping) {
            if (crane.dropTimedOut()) doPushEnd();
        } else if (round.playState == PlayState::Gripping) {
            crane.closeTick();
        } else if (round.playState == PlayState::Rising || round.playState == PlayState::Loosening) {
            hurryHiddenRise(dt);
            if (crane.body()->getPositionY() >= h + Crane::kTopAboveScreen) {
                crane.holdAtTop();
                doCheckToy();
                if (round.caughtThisGrab == 0) {
                    round.failCount += 1;
                    round.playState =
                        dm->LoadTuto() == TutorialStep::CatchAndLeave ? PlayState::FreeDrop : PlayState::Aiming;
                    restockWhenLow();
                    createCrane();
                } else {
                    round.playState = PlayState::Prize;
                    round.failCount = 0;
                    createGetToyPop();
                }
                log("FailCount : %d", round.failCount);
            } else {
                craneRiseTick();
            }
        }
    }

    // Then what the state reached now does every tick.
    switch (round.playState) {
    case PlayState::Aiming:
        if (round.bonusRoomDue != 0) {
            openDueBonusRoom();
            break;
        }
        if (hud.isHeld(PlayHud::Control::Left) && !round.warningShown) doLeft();
        else if (hud.isHeld(PlayHud::Control::Right) && !round.warningShown) doRight();
        break;
    case PlayState::Prize:
        if (round.prizeStars && popup.panel()) {
            starTick += 1;
            if (starTick > 59 && starTick % 6 == 0) {
                Size size = popup.panel()->getContentSize();
                throwStar(popup.panel(), Vec2(size.width / 2, size.height / 2 + kit::popup::kArtY), 10);
            }
        }
        break;
    case PlayState::MissionParty:
        starTick += 1;
        if (starTick % 24 == 0) {
            sound("sound/firecracker.wav");
            jumpToys(0.2f, 0.45f, 5, 10);
        }
        break;
    case PlayState::TutorialMove:
        hud.setDropEnabled(false);
        if (hud.isHeld(PlayHud::Control::Left)) {
            doLeft();
            round.tutorialMovedLeft = 1;
        } else if (hud.isHeld(PlayHud::Control::Right)) {
            doRight();
            round.tutorialMovedRight = 1;
        }
        if (round.tutorialMovedLeft && round.tutorialMovedRight) {
            round.playState = PlayState::FreeDrop;
            popups.doTutoAni(PlayState::FreeDrop);
        }
        break;
    case PlayState::FreeDrop:
        hud.setDropEnabled(true);
        if (hud.isHeld(PlayHud::Control::Left)) doLeft();
        else if (hud.isHeld(PlayHud::Control::Right)) doRight();
        break;
    default: break;
    }

    // The crane's rope, cover and glow, and the toys' glows, follow what they belong to, after every move.
    if (round.hasCrane) crane.followBody(h);
    for (stInGameToyData& toy : toyList) {
        if (!toy.sprite || !toy.glow) continue;
        toy.glow->setPosition(toy.sprite->getPosition());
        toy.glow->setRotation(toy.sprite->getRotation());
    }
}

void GameScene::jumpToys(float minUp, float maxUp, int minSpin, int maxSpin)
{
    if (!_world) return;
    float g = _world->getGravity().y;
    for (PhysicsBody* body : _world->getAllBodies()) {
        if (body->getTag() >= kTagFloor) continue;
        float r = static_cast<float>(Random::real(minUp, maxUp));
        body->setVelocity(Vec2(0, -g * r));
        int k = Random::integer(minSpin, maxSpin);
        if (Random::integer(1, 2) == 1) k = -k;
        body->setAngularVelocity(static_cast<float>(k));
    }
}

// ---- the outcome ----

void GameScene::doCheckToy()
{
    const float h = visibleSize.height;
    log("Game_CheckToy");
    round.caughtToys.clear();
    std::vector<stInGameToyData> kept;
    kept.reserve(toyList.size());
    for (stInGameToyData& toy : toyList) {
        if (!toy.sprite || toy.sprite->getPositionY() < h) {
            kept.push_back(toy);
            continue;
        }
        if (toy.toyNumber > 0) {
            round.caughtToys.push_back(toy.toyNumber);
            round.caughtThisGrab += 1;
            round.missionCount += 1;
            if (round.toysInMachine > 0) round.toysInMachine -= 1;
        }
        toy.sprite->removeFromParent();
        // Every glow goes with its toy; only the special toy's was showing.
        if (toy.glow) toy.glow->removeFromParent();
    }
    toyList = std::move(kept);
}

void GameScene::createGetToyPop()
{
    // The next caught toy's popup, or the grab's end once every one has been shown.
    if (!prize.createGetToyPop(round)) onGrabDone();
}

void GameScene::onGrabDone()
{
    DataManager* dm = DataManager::getInstance();
    const TutorialStep step = dm->LoadTuto();
    round.playState = PlayState::Aiming;
    if (step == TutorialStep::CatchAndLeave) {
        round.playState = PlayState::FreeDrop;
        if (round.tutorialWins > 4) {
            round.playState = PlayState::TutorialLeave;
            popups.doTutoAni(PlayState::TutorialLeave);
        }
    }
    restockWhenLow();
    if (dm->playCounter > 14) {
        log("ADMOB");
        if ((dm->playCounter - 15) % 10 == 0) GameSharing::AdMob();
    }
    if (!round.missionActive || round.missionCount < round.missionTarget) {
        createCrane();
    } else {
        round.missionRewardDue = true;
        after(0.5f, [this] { doClearMission(1); });
        round.missionActive = false;
        dm->dailyCheckReward = 0;
        dm->SaveDaily();
    }
    dm->SaveData();
    if (round.prizeCount == 5) {
        round.bannerRewardArmed = true;
        hud.showBannerReward();
    } else {
        round.bannerRewardArmed = false;
    }
    if (round.specialToy == 0) doSpecialToy();
}
