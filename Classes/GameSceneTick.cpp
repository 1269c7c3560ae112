// The per-frame tick in its fixed order, and the outcome of a grab: which toys left the top, the chain of prize
// popups that stores each one, and what the end of the chain restocks, counts and pays.
#include "GameScene.h"

#include "DataManager.h"
#include "Economy.h"
#include "GameData.h"
#include "GameSharing.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
const Color4B kBlack(0, 0, 0, 255);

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

void GameScene::GameTick(float)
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
            if (crane.body()->getPositionY() >= h + 200) {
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
                throwStar(popup.panel(), Vec2(size.width / 2, size.height / 2 + 150), 10);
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
            doTutoAni(PlayState::FreeDrop);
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
    const float w = visibleSize.width, h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    popupLayer->removeAllChildren();
    log("Toynum : %d", static_cast<int>(round.caughtToys.size()));

    if (round.caughtToys.empty()) {
        btnPrizeDone.reset();
        onGrabDone();
        return;
    }

    int t = round.caughtToys.front();
    round.caughtToys.erase(round.caughtToys.begin());
    const stToyData* row = GameData::toy(t);
    round.duplicateCubes = 0;

    Sprite* panel = popup.open("ui/black_won.png", 0);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    addTitle(panel, "title_get.png", 0);
    Sprite* toyPicture = picture(TextFormat("toy/%d.png", t));
    showLarge(toyPicture, Vec2(cx, cy + popup::kArtY));
    panel->addChild(toyPicture, 1);
    Label* name = label(row ? GameData::nameOf(*row) : "", GameData::getFont(), 30);
    name->setTextColor(kBlack);
    name->setPosition(cx, cy + popup::kFirstLineY);
    panel->addChild(name, 1);
    Label* value = label(TextFormat("%d Cubes", row ? row->cubeValue : 0), GameData::getFont(), 30);
    value->setTextColor(kBlack);
    value->setPosition(cx, cy - 156);
    panel->addChild(value, 1);
    btnPrizeDone = langButton("btn_done", [this] { doClose(); });
    btnPrizeDone->setPosition(cx, cy + popup::kCloseY);
    Menu* menu = Menu::create(btnPrizeDone.get(), nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    // Stored at once with its counters in one transaction, so a crash during the popups loses no catch and
    // never counts one that is not stored.
    int r = dm->StoreCatch(t);
    if (r == 1) {
        static const int milestones[] = {3, 10, 50, 100, 200};
        for (int i = 0; i < 5; ++i)
            if (dm->gcCollector == milestones[i]) GameSharing::UnlockAchivement(i);
    }

    if (t == round.specialToy) {
        round.specialToy = 0;
        round.specialRewardDue = true;
        Sprite* reward = picture(langPath("specialreward.png"));
        reward->setPosition(cx + popup::kBonusBadgeX, cy + popup::kBonusBadgeY);
        reward->setScale(5);
        reward->setVisible(false);
        panel->addChild(reward, 6);
        reward->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(),
                                           EaseBackIn::create(ScaleTo::create(0.5f, 1)), nullptr));
        Vec2 target = hud.cubeTarget();
        for (int k = 0; k < 6; ++k) {
            Sprite* cube = picture("ui/cube.png");
            int x = Random::integer(-100, 100);
            int y = Random::integer(-100, 100);
            cube->setPosition(w / 2 + 136 + static_cast<float>(x), h / 2 + 58 + static_cast<float>(y));
            cube->setVisible(false);
            addChild(cube, 6);
            BezierConfig curve;
            curve.endPosition = target;
            if (k % 2 == 1) {
                curve.controlPoint_1 = Vec2(0.25f * w, 0.75f * h);
                curve.controlPoint_2 = Vec2(0.5f * w, 0.25f * h);
            } else {
                curve.controlPoint_1 = Vec2(w, h);
                curve.controlPoint_2 = Vec2(w, h / 2);
            }
            cube->runAction(Sequence::create(
                DelayTime::create(static_cast<float>(k) * 0.05f + 1), Show::create(),
                Spawn::create(BezierTo::create(1, curve), ScaleTo::create(1, 0.1f), nullptr), RemoveSelf::create(),
                nullptr));
        }
        after(2.0f, [this] { doSpecialToyAfter(); });
    }

    doGetToyAfter(r, t, name);

    panel->setScale(0);
    panel->runAction(EaseElasticOut::create(ScaleTo::create(1, 1), 0.3f));
    if (dm->LoadTuto() == TutorialStep::CatchAndLeave) round.tutorialWins += 1;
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
            doTutoAni(PlayState::TutorialLeave);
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

void GameScene::doGetToyAfter(int result, int toyNumber, Label* nameLabel)
{
    if (result != 1 && result != 2) return;
    const float w = visibleSize.width, h = visibleSize.height;
    DataManager* dm = DataManager::getInstance();
    round.prizeCount += 1;
    dm->playCounter += 1;
    sound("sound/get.wav");
    round.prizeStars = true;

    nameLabel->setScale(0);
    nameLabel->runAction(Sequence::create(
        DelayTime::create(0.5f),
        EaseElasticOut::create(Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1), nullptr),
                               0.3f),
        nullptr));

    // A toy new to the collection says so; a duplicate turns into cubes below.
    if (result == 1 && popup.panel()) markNew(popup.panel());

    int grade = dm->toyInfo[toyNumber - 1].grade;
    for (int k = 0; k < grade; ++k) {
        Sprite* star = picture("ui/eff_rankstar.png");
        star->setPosition(w / 2 + popup::kStarPitch * (static_cast<float>(k) - static_cast<float>(grade - 1) / 2),
                          h / 2 + popup::kStarsY);
        star->setScale(1.5f);
        star->setOpacity(0);
        popupLayer->addChild(star, 2);
        star->runAction(Sequence::create(DelayTime::create((static_cast<float>(k) - 1) * 0.1f + 1),
                                         FadeIn::create(0.01f),
                                         EaseElasticOut::create(ScaleTo::create(0.2f, 1), 0.3f), nullptr));
    }

    if (result == 2) {
        if (btnPrizeDone) btnPrizeDone->setEnabled(false);
        auto* shake = Repeat::create(Sequence::create(MoveBy::create(0.01f, Vec2(5, 0)), MoveBy::create(0.01f, Vec2(-5, 0)),
                                                      MoveBy::create(0.01f, Vec2(-5, 0)), MoveBy::create(0.01f, Vec2(5, 0)),
                                                      nullptr),
                                     25);
        nameLabel->runAction(Sequence::create(
            DelayTime::create(1), shake, Spawn::create(ScaleTo::create(0.1f, 3), FadeOut::create(0.1f), nullptr),
            CallFunc::create([this, toyNumber] { createCube(toyNumber); }), nullptr));
    }
}
