// How each popup of play closes (also by the back key), by the state play is in, and the shop and the rooms
// that the full collection's popup leads to. The popups themselves are PlayLists', PlayPopups' and PlayPrize's.
#include "GameScene.h"

#include "DataManager.h"
#include "InAppManager.h"
#include "MainScene.h"
#include "RoomScene.h"
#include "SceneKit.h"

#include "engine/app/Director.h"
#include "engine/ui/MenuItem.h"

using namespace engine;
using namespace kit;

void GameScene::doClose()
{
    // A duplicate being turned into cubes: its Done button is off, and so is the back key, until the cubes
    // are made (closing earlier would credit a stale amount and cut the conversion short).
    if (round.playState == PlayState::Prize && prize.btnPrizeDone && !prize.btnPrizeDone->isEnabled()) return;
    sound("sound/popup.wav");
    if (shopOpen()) {
        InAppManager::getInstance()->CloseInAppPop();
        return;
    }
    switch (round.playState) {
    case PlayState::Prize:
        if (prize.btnPrizeDone) prize.btnPrizeDone->setEnabled(false);
        round.prizeStars = false;
        popupLayer->removeAllChildren();
        popup.close();
        round.pendingCubes += round.duplicateCubes;
        round.duplicateCubes = 0;
        flyEffectsToCubes();
        after(0.5f, [this] { createGetToyPop(); });
        break;
    case PlayState::CraneList:
        lists.closeList();
        popupLayer->removeAllChildren();
        popup.close();
        createCrane();
        round.playState = PlayState::Aiming;
        break;
    case PlayState::ToyList:
        lists.closeList();
        popupLayer->removeAllChildren();
        popup.close();
        round.playState = PlayState::Aiming;
        break;
    case PlayState::GoldLess:
    case PlayState::CollectionFull:
        popupLayer->removeAllChildren();
        popup.close();
        round.playState = PlayState::Aiming;
        break;
    case PlayState::BonusRoom:
        popupLayer->removeAllChildren();
        popup.close();
        round.playState = PlayState::Aiming;
        createCrane();
        break;
    default: break;
    }
}

void GameScene::doGoShop()
{
    doClose();
    // No held direction or drop may carry on under the shop.
    hud.releaseAll();
    InAppManager::getInstance()->CreateInAppPop(this, 8, InAppManager::kTabRooms);
}

bool GameScene::shopOpen() const { return InAppManager::getInstance()->isOpenOn(this); }

void GameScene::shopHostTick()
{
    if (!shopOpen()) return;
    hud.showCube(DataManager::getInstance()->cube);
    InAppManager::getInstance()->HostTick(hud.goldText, hud.cubeText);
}

void GameScene::doGoCollection()
{
    Director::getInstance()->replaceScene([] { return MainScene::orLobby(RoomScene::createScene(), "the rooms"); });
}

