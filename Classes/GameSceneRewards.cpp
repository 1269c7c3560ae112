// Rewards of play: the count-ups of gold, cubes and power, the effects' flight to the cube counter, and the
// mission clear with its celebration.
#include "GameScene.h"

#include <algorithm>

#include "DataManager.h"
#include "SceneKit.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace kit;

// Moves owed amounts onto the shown totals in small steps and runs the mission celebration that
// pays cubes. Each count-up goes through countStep, which takes a step off the pending amount,
// adds it to the total and returns its size, so that 0 tells the caller there is nothing to show.
// doClearMission runs as steps 1, 2 and 3, each timing the next. The last one adds its reward to
// the pending cubes, and doCubeUp then counts them up as GameTick calls it.
int GameScene::countStep(int& pending, int& value)
{
    if (pending <= 0) return 0;
    // The step shrinks as the amount does and is never larger than what is pending, so the count
    // lands exactly on 0, which the callers test for. 500 takes 20 steps of 20 down to 100, 14 of
    // 5 down to 30, then 30 of 1.
    int step = pending > 100 ? 20 : pending >= 31 ? 5 : 1;
    pending -= step;
    value += step;
    return step;
}

void GameScene::doGoldUp()
{
    DataManager* dm = DataManager::getInstance();
    if (countStep(dm->pendingGold, dm->gold) == 0) return;
    hud.popGold(dm->gold);
    // Saves once, on the step that empties the pending gold, not on each step before it.
    if (dm->pendingGold == 0) dm->SaveGold();
}

void GameScene::doCubeUp()
{
    DataManager* dm = DataManager::getInstance();
    if (countStep(round.pendingCubes, dm->cube) == 0) return;
    hud.popCube(dm->cube);
    sound("sound/getcube.wav");
    if (round.pendingCubes == 0) dm->SaveCube();
}

void GameScene::doPowerUp()
{
    // Without a crane the pending power is left untouched and is counted once there is one.
    if (!round.hasCrane) return;
    // countStep needs a variable to change, so the power is copied out here and handed back
    // through setPower.
    int power = crane.power();
    if (countStep(round.failPowerStep, power) == 0) return;
    crane.setPower(power);
    hud.popPower(power);
}

void GameScene::flyEffectsToCubes()
{
    Vec2 target = hud.cubeTarget();
    // A copy of the list, so it stays as it is here whatever later happens to the layer's
    // children.
    const auto children = effectLayer->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        // Effects may still be growing; an old scale action would fight the shrink that starts
        // below.
        child->stopAllActions();
        // Starts are 0.05 s apart: of 30 cubes the first leaves after 0.05 s, the last after 1.5
        // s, and that one is gone at about 1.85 s.
        child->runAction(Sequence::create(DelayTime::create(static_cast<float>(i + 1) * 0.05f),
                                          Spawn::create(MoveTo::create(0.25f, target), ScaleTo::create(0.25f, 0.1f),
                                                        nullptr),
                                          FadeOut::create(0.1f), RemoveSelf::create(), nullptr));
    }
}

void GameScene::doClearMission(int step)
{
    const float w = visibleSize.width, h = visibleSize.height;
    if (step == 1) {
        sound("sound/mission.wav");
        sound(Random::integer(1, 2) == 1 ? "sound/cheer1.wav" : "sound/cheer2.wav");
        // Leaving Aiming stops the crane controls, and a fill that ends now leaves this state
        // alone because it only replaces Filling.
        round.playState = PlayState::MissionBanner;
        Vec2 at(w / 2, h / 2 + 213);
        Sprite* v = picture("ui/clear_v.png");
        v->setPosition(at);
        v->setScale(0);
        effectLayer->addChild(v, 0);
        v->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1), 0.3f));
        Sprite* vw = picture("ui/clear_vw.png");
        vw->setPosition(at);
        vw->setScale(0);
        effectLayer->addChild(vw, 1);
        // This picture lies over the first with the same growth and fades out meanwhile,
        // uncovering it by the time both reach full size.
        vw->runAction(Spawn::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1), 0.3f), FadeOut::create(0.5f),
                                    nullptr));
        Sprite* text = picture("ui/clear_txt.png");
        text->setPosition(at);
        text->setOpacity(0);
        effectLayer->addChild(text, 2);
        // The text waits out the 0.5 s growth of the pictures beneath it.
        text->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.01f), nullptr));
        Sprite* textw = picture("ui/clear_txtw.png");
        textw->setPosition(at);
        textw->setOpacity(0);
        effectLayer->addChild(textw, 3);
        textw->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.01f), FadeOut::create(0.5f),
                                          nullptr));
        after(1.0f, [this] { doClearMission(2); });
    } else if (step == 2) {
        // GameTick counts this up during MissionParty and sets off a firecracker every 24 ticks,
        // so the count must start from 0.
        starTick = 0;
        round.playState = PlayState::MissionParty;
        // Clears the banner, so that only the cubes added below are left to fly in step 3.
        effectLayer->removeAllChildren();
        for (int k = 0; k < 30; ++k) {
            Sprite* cube = picture("ui/cube.png");
            int x = Random::integer(-200, 200);
            int y = Random::integer(-150, 150);
            cube->setPosition(w / 2 + static_cast<float>(x), h / 2 + 213 + static_cast<float>(y));
            cube->setScale(0);
            effectLayer->addChild(cube, 5);
            float scale = static_cast<float>(Random::real(0.4, 1.1));
            cube->runAction(Sequence::create(DelayTime::create(0.03f * static_cast<float>(k + 1)),
                                             EaseElasticOut::create(ScaleTo::create(0.2f, scale), 0.3f), nullptr));
        }
        if (machineInside) {
            machineInside->runAction(Repeat::create(
                Sequence::create(TintTo::create(0.5f, 255, 255, 0), TintTo::create(0.5f, 255, 255, 255), nullptr), 3));
        }
        // The last cube starts at 0.9 s and is full size at 1.1 s, which leaves 0.8 s to see them
        // all.
        after(0.9f + 1.0f, [this] { doClearMission(3); });
    } else if (step == 3) {
        // A restock that is still coming in keeps the machine filling; its end brings the aiming back.
        round.playState = round.fillsRunning > 0 ? PlayState::Filling : PlayState::Aiming;
        // onGrabDone makes no crane when the mission is complete, so play gets its next one here.
        createCrane();
        if (round.missionRewardDue) {
            // Clearing the flag first pays the reward once; adding to the pending cubes keeps any
            // still being counted.
            round.missionRewardDue = false;
            round.pendingCubes += 500;
        }
        flyEffectsToCubes();
    }
}
