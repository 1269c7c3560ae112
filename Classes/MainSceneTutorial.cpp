// The lobby's side of the shop (opening it, its alert, what the tick feeds it) and of the guided tutorial:
// the hands, the lobby's reactions to the stored step, and the carousel's swipe.
#include "MainScene.h"

#include "DataManager.h"
#include "InAppManager.h"
#include "SceneKit.h"
#include "ScrollMenu.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;
using namespace kit;

namespace {

// The tapping hand's two pictures, once; empty when they are missing (the hand then stands still).
engine::Animate* tapFrames(bool reversed)
{
    std::vector<std::string> paths = {"ui/tuto_touch1.png", "ui/tuto_touch2.png"};
    if (reversed) std::swap(paths[0], paths[1]);
    engine::Animation* frames = engine::Animation::create(paths, 0.25f, 1);
    if (!frames || frames->getFrames().empty()) return nullptr;
    return engine::Animate::create(frames);
}

Vec2 worldOf(const engine::Node* node) { return node ? node->convertToWorldSpaceAR(Vec2()) : Vec2(); }

// The hands share the top layer with the doors and the title animation, which must outlive a clearing.
constexpr int kHandTag = 880;

} // namespace

// ---- the shop ----

void MainScene::doShop()
{
    DataManager* dm = DataManager::getInstance();
    shopManager = InAppManager::getInstance();
    setLobbyInput(false);
    // The tutorial's hand points at the draw button, which only the crane tab has.
    const bool tutorial = mode == MODE_TUTO_SHOP;
    shopManager->CreateInAppPop(popupLayer, 1, tutorial ? InAppManager::kTabCranes : dm->shopTab);
    dm->lobbyState = 1;
    if (!tutorial) return;
    mode = MODE_TUTO_DRAW;
    clearHands();
    doTutoAni(MODE_TUTO_DRAW);
    if (shopManager->tabRoom) shopManager->tabRoom->setEnabled(false);
    if (shopManager->btnBack) shopManager->btnBack->setEnabled(false);
}

void MainScene::doNotiCheck()
{
    const DataManager* dm = DataManager::getInstance();
    const InAppManager* shop = InAppManager::getInstance();
    bool on = dm->cube > 999;
    for (int r = 0; r < InAppManager::kListRows && !on; ++r) on = shop->CheckRoom(r);
    if (shopAlert) shopAlert->setOpacity(on ? 255 : 0);
}

void MainScene::shopHostTick()
{
    if (DataManager::getInstance()->lobbyState != 1) return;
    InAppManager* shop = InAppManager::getInstance();
    if (shop->isOpenOn(popupLayer)) shop->HostTick(goldText, cubeText);
}

// ---- hands ----

void MainScene::doTutoAni(Mode step)
{
    const float w = visibleSize.width, h = visibleSize.height;
    engine::Sprite* hand = picture("ui/tuto_touch1.png");
    topLayer->addChild(hand, 0, kHandTag);

    if (step == MODE_TUTO_SWIPE) {
        // A swipe to the left over the carousel.
        const Vec2 start(w / 2 + 100, h / 2);
        hand->setPosition(start);
        std::vector<engine::FiniteTimeAction*> swipe;
        if (engine::Animate* tap = tapFrames(false)) swipe.push_back(tap);
        swipe.push_back(engine::MoveBy::create(1.0f, Vec2(-200, 0)));
        if (engine::Animate* lift = tapFrames(true)) swipe.push_back(lift);
        swipe.push_back(engine::MoveTo::create(0.01f, start));
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(swipe)));
        return;
    }

    const InAppManager* shop = InAppManager::getInstance();
    const engine::Node* target = nullptr;
    switch (step) {
    case MODE_TUTO_START:
    case MODE_TUTO_UNLOCK:
    case MODE_TUTO_NEW_MACHINE: target = btnStart; break;
    case MODE_TUTO_SHOP: target = btnShop; break;
    case MODE_TUTO_DRAW: target = shop->btnDraw.get(); break;
    case MODE_TUTO_ROOM_TAB: target = shop->tabRoom.get(); break;
    case MODE_TUTO_SHOP_BACK: target = shop->btnBack.get(); break;
    case MODE_TUTO_ROOMS: target = btnRoom; break;
    default: break;
    }
    hand->setPosition(topLayer->convertToNodeSpace(worldOf(target)) - Vec2(0, 100));
    if (engine::Animate* tap = tapFrames(false)) hand->runAction(engine::RepeatForever::create(tap));
}

void MainScene::clearHands()
{
    while (engine::Node* hand = topLayer->getChildByTag(kHandTag)) hand->removeFromParent();
}

// ---- the stored step ----

void MainScene::tutorialEntry(bool doorsJustOpened)
{
    DataManager* dm = DataManager::getInstance();
    const TutorialStep step = dm->LoadTuto();
    if (step == TutorialStep::PressStart && doorsJustOpened) {
        mode = MODE_TUTO_START;
        setLobbyInput(false);
        doTutoAni(MODE_TUTO_START);
    } else if (step == TutorialStep::OpenShopAndDraw) {
        mode = MODE_TUTO_SHOP;
        setLobbyInput(false);
        doTutoAni(MODE_TUTO_SHOP);
    } else if (step == TutorialStep::SwipeCarousel) {
        mode = MODE_TUTO_SWIPE;
        if (lobbyMenu) lobbyMenu->setEnabled(false);
        if (cardMenu) cardMenu->setEnabled(false);
        doTutoAni(MODE_TUTO_SWIPE);
    }
}

void MainScene::tutorialTick()
{
    // Behind the title doors nothing of the tutorial shows yet; the doors' opening picks it up.
    if (mode == MODE_TITLE) return;
    DataManager* dm = DataManager::getInstance();
    InAppManager* shop = InAppManager::getInstance();
    // The drawn crane shown and the room bought point into the shop; reached with the shop closed (over play,
    // or the app closed in between), they wait until the player opens it here.
    const bool shopOpen = dm->lobbyState == 1 && shop->isOpenOn(popupLayer);
    switch (dm->LoadTuto()) {
    case TutorialStep::FreeDraw:
    case TutorialStep::BuyRoom: clearHands(); break;
    case TutorialStep::DrawSeen:
        if (!shopOpen) break;
        dm->SaveTuto(TutorialStep::OpenRoomTab);
        mode = MODE_TUTO_ROOM_TAB;
        clearHands();
        doTutoAni(MODE_TUTO_ROOM_TAB);
        if (shop->tabRoom) shop->tabRoom->setEnabled(true);
        if (shop->tabCrane) shop->tabCrane->setEnabled(false);
        break;
    case TutorialStep::RoomBought:
        if (!shopOpen) break;
        dm->SaveTuto(TutorialStep::CloseShop);
        mode = MODE_TUTO_SHOP_BACK;
        clearHands();
        doTutoAni(MODE_TUTO_SHOP_BACK);
        if (shop->btnBack) shop->btnBack->setEnabled(true);
        break;
    case TutorialStep::ShopClosed:
        dm->SaveTuto(TutorialStep::ToyToBox);
        mode = MODE_TUTO_ROOMS;
        clearHands();
        doTutoAni(MODE_TUTO_ROOMS);
        break;
    default: break;
    }
}

void MainScene::tutorialSwiped()
{
    DataManager* dm = DataManager::getInstance();
    if (mode != MODE_TUTO_SWIPE || dm->LoadTuto() != TutorialStep::SwipeCarousel) return;
    dm->SaveTuto(TutorialStep::UnlockMachine);
    mode = MODE_TUTO_UNLOCK;
    clearHands();
    if (carouselView) carouselView->setTouchEnabled(false);
    doTutoAni(MODE_TUTO_UNLOCK);
}

void MainScene::tutorialAfterUnlock()
{
    if (DataManager::getInstance()->LoadTuto() != TutorialStep::ChangeCrane) return;
    mode = MODE_TUTO_NEW_MACHINE;
    setLobbyInput(false);
    doTutoAni(MODE_TUTO_NEW_MACHINE);
}
