// The lobby's set-up, layout, per-frame tick, coin tick, input and the closing of its popups. The carousel,
// the machines, the collection viewer and the popups live in the MainScene*.cpp files beside this one.
#include "MainScene.h"

#include "CloudKeyManager.h"
#include "DataManager.h"
#include "Economy.h"
#include "GameData.h"
#include "GameSharing.h"
#include "InAppManager.h"
#include "LogoScene.h"
#include "SceneKit.h"
#include "ScrollMenu.h"
#include "SoundManager.h"
#include "TextFormat.h"
#include "WebviewManager.h"

#include "RoomScene.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Vec2;
using namespace kit;

namespace {
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kGreen(0, 255, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
} // namespace

// ---- creation ----

engine::Scene* MainScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    MainScene* layer = MainScene::create();
    if (!layer) {
        engine::logAt(engine::LogLevel::Error, "MainScene: the lobby could not be set up");
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create()
{
    return engine::create(new MainScene(), &MainScene::init);
}

MainScene::MainScene()
{
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
}

MainScene::~MainScene()
{
    for (engine::Node* node : behindDoors) node->release();
    if (carouselView) {
        carouselView->setDelegate(nullptr);
        carouselView->release();
    }
    if (dollsView) {
        dollsView->setDelegate(nullptr);
        dollsView->release();
    }
    if (carouselContainer) carouselContainer->release();
    if (dollsContainer) dollsContainer->release();
}

bool MainScene::init()
{
    if (!engine::Layer::init()) return false;

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) doClose();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    bgLayer = engine::Layer::create();
    carouselContainer = engine::Layer::create();
    uiLayer = engine::Layer::create();
    popupLayer = engine::Layer::create();
    topLayer = engine::Layer::create();
    if (!bgLayer || !carouselContainer || !uiLayer || !popupLayer || !topLayer) return false;
    carouselContainer->retain();
    addChild(bgLayer, 0);
    addChild(uiLayer, 2);
    addChild(popupLayer, 3);
    addChild(topLayer, 10);
    popup.place(this, 3, popupLayer);
    mode = MODE_IDLE;

    DataManager* dm = DataManager::getInstance();
    dm->LoadData();
    dm->SortMachineInfo();
    // The selected slot survives scene changes; a bad one (tests, a tampered record) must not index past the list.
    if (!inRange(dm->selectedMachineSlot, kCards)) dm->selectedMachineSlot = 0;

    webview = WebviewManager::get_instance();
    webview->createWebview(this, 9);

    createBG();
    createUI();
    createScroll();
    createTitle();
    doChangeGold();
    shopManager = InAppManager::getInstance();
    // Behind the doors the tutorial waits for them to open.
    if (mode != MODE_TITLE) tutorialEntry(false);

    // A lobby after 15 or more catches first shows an interstitial; otherwise it may ask for a review.
    if (dm->playCounter >= 15) {
        dm->playCounter = 0;
        GameSharing::AdMob();
    } else if (dm->reviewDone == 0 && dm->lobbyState == 0 &&
               (dm->gcCollector == 20 || dm->gcCollector == 30 || dm->gcCollector == 40)) {
        doReview();
    }

    schedule([this](float dt) { Tick(dt); }, "MainScene::Tick");
    return true;
}

// ---- small builders ----

void MainScene::wiggle(engine::Node* arrow, bool leftFirst)
{
    if (!arrow) return;
    const float d = leftFirst ? -10.0f : 10.0f;
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.1f, Vec2(d, 0)), engine::MoveBy::create(0.1f, Vec2(-d, 0)),
        engine::MoveBy::create(0.1f, Vec2(-d, 0)), engine::MoveBy::create(0.1f, Vec2(d, 0)), nullptr)));
}

void MainScene::pulse(engine::Node* node)
{
    if (!node) return;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25f, 0.9f), engine::ScaleTo::create(0.25f, 1.0f), nullptr)));
}

stMachineInfo* MainScene::selectedMachine() const
{
    DataManager* dm = DataManager::getInstance();
    if (!inRange(dm->selectedMachineSlot, kCards)) return nullptr;
    return dm->machinesSorted[dm->selectedMachineSlot];
}

int MainScene::selectedToyCount() const
{
    const stMachineInfo* m = selectedMachine();
    if (!m || m->number < 1 || m->number > kCards) return 0;
    return static_cast<int>(DataManager::getInstance()->machineToys[m->number - 1].size());
}

// ---- background and buttons ----

void MainScene::createBG()
{
    bgLayer->removeAllChildren();
    engine::Sprite* bg = picture("ui/main_bg.png");
    bg->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    bgLayer->addChild(bg, 0);
}

void MainScene::createUI()
{
    uiLayer->removeAllChildren();
    DataManager* dm = DataManager::getInstance();
    const float w = visibleSize.width, h = visibleSize.height;
    const float topRow = h / 2 + 498;

    btnOption =
        button("ui/btn_options.png", "ui/btn_options_pushed.png", [this] { doOption(); }, Vec2(w / 2 - 245, topRow));
    btnRoom = langButton("btn_room", [this] { doRoom(); }, Vec2(w / 2 - 92, topRow));
    btnShop = langButton("btn_shop", [this] { doShop(); }, Vec2(w / 2 + 92, topRow));
    btnAD = button("ui/btn_admain.png", "ui/btn_admain_pushed.png", [this] { doAD(); }, Vec2(w / 2 + 245, topRow));
    auto ingame = [this](const std::string& normal, const std::string& pushed, float opacity) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            langPath(normal), langPath(pushed), [this](engine::Ref*) { doIngame(kSelectedCard); });
        if (item) {
            item->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 448);
            item->setOpacity(static_cast<uint8_t>(opacity));
        }
        return item;
    };
    btnStart = ingame("btn_start.png", "btn_start_pushed.png", 255);
    btnUnlock = ingame("btn_unlock.png", "btn_unlock_pushed.png", 0);
    btnQuickStart = ingame("btn_quickstart.png", "btn_quickstart_pushed.png", 0);
    btnLeft = button("ui/arrow_left.png", "ui/arrow_left.png", [this] { doLeft(); }, Vec2(w / 2 - 284, h / 2 - 228));
    btnRight =
        button("ui/arrow_right.png", "ui/arrow_right.png", [this] { doRight(); }, Vec2(w / 2 + 284, h / 2 - 228));
    btnDolls = langButton("btn_dolls", [this] { doDolls(); }, Vec2(w / 2 - 114, h / 2 - 314));
    btnReward = engine::MenuItemImage::create(langPath("btn_reward.png"), langPath("btn_reward_pushed.png"),
                                              langPath("btn_rewarddone.png"), [this](engine::Ref*) { doReward(); });
    if (btnReward) btnReward->setPosition(w / 2 + 114, h / 2 - 314);

    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(btnOption), static_cast<engine::MenuItem*>(btnRoom),
                                   static_cast<engine::MenuItem*>(btnShop), static_cast<engine::MenuItem*>(btnAD),
                                   static_cast<engine::MenuItem*>(btnStart), static_cast<engine::MenuItem*>(btnUnlock),
                                   static_cast<engine::MenuItem*>(btnQuickStart),
                                   static_cast<engine::MenuItem*>(btnLeft), static_cast<engine::MenuItem*>(btnRight),
                                   static_cast<engine::MenuItem*>(btnDolls), static_cast<engine::MenuItem*>(btnReward)})
        if (item) items.push_back(item);
    lobbyMenu = engine::Menu::createWithArray(items);
    if (lobbyMenu) {
        lobbyMenu->setPosition(0, 0);
        uiLayer->addChild(lobbyMenu, 1);
    }
    wiggle(btnLeft, true);
    wiggle(btnRight, false);

    auto label = [this](const std::string& text, const std::string& font, float size, const engine::Color4B& color,
                        const Vec2& anchor, const Vec2& position, int z) {
        engine::Label* l = engine::Label::createWithTTF(text, font, size);
        if (!l) return l;
        l->setTextColor(color);
        l->setAnchorPoint(anchor);
        l->setPosition(position);
        uiLayer->addChild(l, z);
        return l;
    };
    const stMachineInfo* m = selectedMachine();
    const std::string textFont = GameData::getFont(), numberFont = GameData::getUIFont();
    machineNameLabel = label(m ? m->name : "", textFont, 30, kBlack, Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2 - 196), 1);
    dollsLabel = label(TextFormat("The dolls : %d/%d", m ? m->caughtCount : 0, selectedToyCount()), textFont, 30,
                       kBlack, Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2 - 254), 1);
    goldLabel = label("", numberFont, 40, kBlack, Vec2(0, 0.5f), Vec2(w / 2 - 234, h / 2 + 387), 1);
    cubeText = TextFormat("%d", dm->cube);
    cubeLabel = label(cubeText, numberFont, 40, kBlack, Vec2(1, 0.5f), Vec2(w / 2 + 234, h / 2 + 387), 1);
    priceLabel = label("", numberFont, 50, kWhite, Vec2(0.5f, 0.5f), Vec2(w / 2, h / 2 - 520), 2);
    if (priceLabel) {
        // The price is in cubes: their icon stands left of the number and shows and hides with it.
        priceLabel->setCascadeOpacityEnabled(true);
        engine::Sprite* cube = picture("ui/cube.png");
        cube->setScale(0.7f);
        cube->setPosition(-26, priceLabel->getContentSize().height / 2);
        priceLabel->addChild(cube);
        priceLabel->setOpacity(0);
    }
    goldText = TextFormat("%d (%d s)", dm->gold, dm->refillCountdown);

    // The boost indicator sits over the video button while a boost runs.
    buffSprite = picture("ui/buff.png");
    buffSprite->setPosition(w / 2 + 245, topRow);
    buffSprite->setVisible(false);
    uiLayer->addChild(buffSprite, 2);
    const engine::Size buffSize = buffSprite->getContentSize();
    buffEffect = picture("ui/buff_eff.png");
    buffEffect->setPosition(buffSize.width / 2, buffSize.height / 2);
    buffSprite->addChild(buffEffect, 1);
    buffEffect->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f), nullptr)));
    buffLabel = engine::Label::createWithTTF("", numberFont, 40);
    if (buffLabel) {
        buffLabel->setTextColor(kWhite);
        buffLabel->setPosition(buffSize.width / 2, buffSize.height / 2 - 49);
        buffSprite->addChild(buffLabel, 2);
    }

    shopAlert = picture("ui/notification_big.png");
    shopAlert->setPosition(w / 2 + 92, topRow - 38);
    shopAlert->setOpacity(0);
    uiLayer->addChild(shopAlert, 3);
    pulse(shopAlert);
}

// ---- lobby input ----

void MainScene::setLobbyInput(bool on)
{
    lobbyInput = on;
    if (carouselView) carouselView->setTouchEnabled(on);
    if (lobbyMenu) lobbyMenu->setEnabled(on);
    if (cardMenu) cardMenu->setEnabled(on);
}

// ---- the per-frame tick ----

void MainScene::Tick(float)
{
    DataManager* dm = DataManager::getInstance();
    if (dm->lobbyState == 0) doNotiCheck();

    goldText = Economy::GoldText(*dm);
    if (goldLabel) {
        goldLabel->setString(goldText);
        // A colour change re-renders the text, so only a real change is passed on.
        const engine::Color4B& colour = dm->coinRefillSeconds == 5 ? kGreen : kBlack;
        if ((dm->coinRefillSeconds == 5 || dm->coinRefillSeconds == 10) && !(goldLabel->getTextColor() == colour))
            goldLabel->setTextColor(colour);
    }

    if (dm->adBoostRemaining < 1) {
        if (btnAD) btnAD->setEnabled(true);
        if (buffSprite) buffSprite->setVisible(false);
    } else {
        if (btnAD) btnAD->setEnabled(false);
        if (buffSprite) buffSprite->setVisible(true);
        if (buffLabel) buffLabel->setString(Economy::BoostText(*dm));
    }

    cubeText = TextFormat("%d", dm->cube);
    if (cubeLabel) cubeLabel->setString(cubeText);

    if (dm->lobbyState == 2) {
        dm->lobbyState = 0;
        mode = MODE_IDLE;
        setLobbyInput(true);
    } else if (dm->lobbyState == 1) {
        shopHostTick();
    }

    const int64_t now = engine::Clock::now();
    for (int i = 0; i < kCards; ++i) {
        stMachineInfo* m = dm->machinesSorted[i];
        engine::Label* label = repairLabels[i];
        if (!m || m->state != 2) {
            if (label) label->setOpacity(0);
            continue;
        }
        const int64_t r = m->time - now;
        // A frame can land past the end; the countdown never shows a negative time.
        const int64_t shown = r > 0 ? r : 0;
        if (label) {
            label->setString(
                TextFormat("%02d:%02d", static_cast<int>((shown / 60) % 60), static_cast<int>(shown % 60)));
            label->setOpacity(255);
        }
        if (r <= 0) {
            m->state = 1;
            dm->SaveData();
            if (cardBadges[i]) cardBadges[i]->setOpacity(0);
        }
    }

    tutorialTick();

    CloudKeyManager* cloud = CloudKeyManager::getInstance();
    if (cloud->loadEnded) {
        cloud->loadEnded = 0;
        unschedule("MainScene::Tick");
        if (engine::Scene* logo = LogoScene::createScene()) engine::Director::getInstance()->replaceScene(logo);
    }
}

// ---- the one-second coin tick ----

void MainScene::doChangeGold()
{
    Economy::RefillTick(Economy::RefillScene::Lobby);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { doChangeGold(); }), nullptr));
}

// ---- touch and keys ----

void MainScene::onEnter()
{
    engine::Layer::onEnter();
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (mode == MODE_TITLE) doMoveTT();
        return true;
    };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
        // The guided tutorial disables the menus and lets the highlighted button be pressed through here.
        const Vec2 at = lobbyMenu ? lobbyMenu->convertToNodeSpace(t->getLocation()) : Vec2();
        switch (mode) {
        case MODE_TUTO_START:
        case MODE_TUTO_UNLOCK:
        case MODE_TUTO_NEW_MACHINE:
            if (btnStart && btnStart->getBoundingBox().containsPoint(at)) doIngame(kSelectedCard);
            break;
        case MODE_TUTO_SHOP:
            if (btnShop && btnShop->getBoundingBox().containsPoint(at)) doShop();
            break;
        case MODE_TUTO_ROOMS:
            if (btnRoom && btnRoom->getBoundingBox().containsPoint(at)) doRoom();
            break;
        default: break;
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

// ---- closing popups ----

void MainScene::closePopup()
{
    popupLayer->removeAllChildren();
    bgmSwitch = soundSwitch = notiSwitch = nullptr;
    optionMenu = nullptr;
    popup.close();
    mode = MODE_IDLE;
    setLobbyInput(true);
}

void MainScene::doClose()
{
    sound("sound/popup.wav");
    // The news page is closed first, and alone.
    if (webview && webview->hidden == 0) {
        webview->CloseWebview();
        return;
    }
    // The shop comes next, in any mode (the tutorial's shop steps included).
    if (DataManager::getInstance()->lobbyState == 1) {
        InAppManager::getInstance()->CloseInAppPop();
        return;
    }
    switch (mode) {
    case MODE_IDLE: doEXIT(); break;
    case MODE_OPTIONS:
    case MODE_REWARD:
    case MODE_AD_QUESTION:
    case MODE_REVIEW:
    case MODE_NO_AD:
    case MODE_EXIT: closePopup(); break;
    case MODE_UNLOCK:
        closePopup();
        tutorialAfterUnlock();
        break;
    case MODE_DOLLS:
        closePopup();
        clearDollsView();
        break;
    default: break;  // the title doors and the tutorial ignore the back key
    }
}

// ---- rooms, shop, options, video ----

void MainScene::doRoom()
{
    sound("sound/button1.wav");
    setLobbyInput(false);
    engine::Director::getInstance()->replaceScene([] { return orLobby(RoomScene::createScene(), "the rooms"); });
}

engine::Scene* MainScene::orLobby(engine::Scene* scene, const char* what)
{
    if (scene) return scene;
    engine::logAt(engine::LogLevel::Error, "MainScene: %s could not be built; back to the lobby", what);
    return createScene();
}


// ---- leaving ----

void MainScene::onExit()
{
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    unscheduleAllCallbacks();
    stopAllActions();
    if (carouselView) carouselView->setDelegate(nullptr);
    if (dollsView) dollsView->setDelegate(nullptr);
    removeAllChildren();
    engine::Layer::onExit();
}
