// Rewards of play: the count-ups of gold, cubes and power, a duplicate toy turned into cubes, the mission clear
// with its celebration, and the bonus room popup of a completed machine.
#include "GameScene.h"

#include <algorithm>

#include "DataManager.h"
#include "GameData.h"
#include "GameSharing.h"
#include "SceneKit.h"
#include "SoundManager.h"
#include "TextFormat.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;
using namespace kit;

namespace {
const Color4B kBlack(0, 0, 0, 255);
}

int GameScene::countStep(int& pending, int& value)
{
    if (pending <= 0) return 0;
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
    if (!round.hasCrane) return;
    int power = crane.power();
    if (countStep(round.failPowerStep, power) == 0) return;
    crane.setPower(power);
    hud.popPower(power);
}

void GameScene::doCubeSound()
{
    sound("sound/cube.wav");
}

void GameScene::doSpecialToyAfter()
{
    if (!round.specialRewardDue) return;
    round.specialRewardDue = false;
    round.pendingCubes += 30;
}

void GameScene::showLarge(Sprite* toyPicture, const Vec2& at)
{
    // The window over the panel's sunburst, above the grade's stars.
    kit::showLarge(toyPicture, Size(360, 230), 4);
    toyPicture->setPosition(at.x, at.y + 20);
}

void GameScene::markNew(Sprite* panel)
{
    const Size size = panel->getContentSize();
    Sprite* mark = picture(langPath("new.png"));
    mark->setPosition(size.width / 2 + 165, size.height / 2 + popup::kArtY + 125);
    mark->setRotation(12);
    mark->setScale(0);
    panel->addChild(mark, 3);
    mark->runAction(Sequence::create(DelayTime::create(0.6f), EaseElasticOut::create(ScaleTo::create(0.5f, 1.2f), 0.3f),
                                     nullptr));
}

void GameScene::createCube(int toyNumber)
{
    const float w = visibleSize.width, h = visibleSize.height;
    sound("sound/change.WAV");
    if (btnPrizeDone) btnPrizeDone->setEnabled(true);
    round.prizeStars = false;
    const stToyData* row = GameData::toy(toyNumber);
    int v = row ? row->cubeValue : 0;
    round.duplicateCubes = v;
    int big = v / 5;
    int small = v - 5 * big;
    log("BigNum : %d", big);
    log("SmallNum : %d", small);
    for (int k = 0; k < big + small; ++k) {
        Sprite* cube = picture("ui/cube.png");
        int x = Random::integer(-200, 200);
        int y = Random::integer(-150, 150);
        cube->setPosition(w / 2 + static_cast<float>(x), h / 2 + 150 + static_cast<float>(y));
        cube->setScale(0);
        bool isBig = k < big;
        cube->setTag(isBig ? 2 : 1);
        effectLayer->addChild(cube, 3);
        auto* grow = isBig ? Sequence::create(ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1), nullptr)
                           : Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 0.3f), nullptr);
        if (isBig) {
            cube->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.1f),
                                             CallFunc::create([this] { doCubeSound(); }),
                                             EaseElasticOut::create(grow, 0.3f), nullptr));
        } else {
            cube->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.1f),
                                             EaseElasticOut::create(grow, 0.3f), nullptr));
        }
    }
}

void GameScene::flyEffectsToCubes()
{
    Vec2 target = hud.cubeTarget();
    const auto children = effectLayer->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        child->stopAllActions();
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
        vw->runAction(Spawn::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1), 0.3f), FadeOut::create(0.5f),
                                    nullptr));
        Sprite* text = picture("ui/clear_txt.png");
        text->setPosition(at);
        text->setOpacity(0);
        effectLayer->addChild(text, 2);
        text->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.01f), nullptr));
        Sprite* textw = picture("ui/clear_txtw.png");
        textw->setPosition(at);
        textw->setOpacity(0);
        effectLayer->addChild(textw, 3);
        textw->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.01f), FadeOut::create(0.5f),
                                          nullptr));
        after(1.0f, [this] { doClearMission(2); });
    } else if (step == 2) {
        starTick = 0;
        round.playState = PlayState::MissionParty;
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
        after(0.9f + 1.0f, [this] { doClearMission(3); });
    } else if (step == 3) {
        // A restock that is still coming in keeps the machine filling; its end brings the aiming back.
        round.playState = round.fillsRunning > 0 ? PlayState::Filling : PlayState::Aiming;
        createCrane();
        if (round.missionRewardDue) {
            round.missionRewardDue = false;
            round.pendingCubes += 500;
        }
        flyEffectsToCubes();
    }
}

void GameScene::createBaseBonus(int roomNumber)
{
    DataManager* dm = DataManager::getInstance();
    round.playState = PlayState::BonusRoom;
    sound("sound/reward.mp3");
    Sprite* panel = popup.open("ui/black_won.png", 1.0f);
    Size size = panel->getContentSize();
    float cx = size.width / 2, cy = size.height / 2;

    addTitle(panel, "title_getbase.png", 1);
    Sprite* room = picture(TextFormat("room/room%d.png", roomNumber));
    room->setPosition(cx, cy);
    room->setScale(0);
    panel->addChild(room, 1);
    room->runAction(Sequence::create(
        DelayTime::create(0.5f),
        EaseElasticOut::create(Sequence::create(ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.25f, 0.8f), nullptr),
                               0.3f),
        nullptr));
    Label* name = label(dm->rooms[roomNumber - 1].name, GameData::getFont(), 30);
    name->setTextColor(kBlack);
    name->setPosition(cx, cy + popup::kBonusRoomNameY);
    panel->addChild(name, 1);
    MenuItemImage* ok = langButton("btn_ok", [this] { doClose(); });
    ok->setPosition(cx, cy + popup::kBonusRoomCloseY);
    Menu* menu = Menu::create(ok, nullptr);
    menu->setPosition(Vec2(0, 0));
    panel->addChild(menu, 1);

    dm->gcComplete += 1;
    dm->SaveGameCenter();
    static const int milestones[] = {1, 3, 5, 8, 10};
    for (int i = 0; i < 5; ++i)
        if (dm->gcComplete == milestones[i]) GameSharing::UnlockAchivement(5 + i);
}
