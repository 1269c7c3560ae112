// The logo scene: loads the state a second time (start-up runs DataInit twice by design), centres the logo,
// preloads the sounds and hands over to the lobby after two seconds.
#include "LogoScene.h"

#include "DataManager.h"
#include "GameData.h"
#include "MainScene.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

engine::Scene* LogoScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // A failed set-up leaves an empty scene: the game stays there, as it would with no logo.
    if (LogoScene* layer = LogoScene::create()) scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create()
{
    return engine::create(new LogoScene(), &LogoScene::init);
}

bool LogoScene::init()
{
    if (!engine::Layer::init()) return false;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    DataManager::getInstance()->DataInit();
    logoLayer = engine::Layer::create();
    if (!logoLayer) return false;
    addChild(logoLayer, 0);
    createLogo();
    return true;
}

void LogoScene::createLogo()
{
    logo = engine::Sprite::create("ui/logo.png");
    if (logo) {
        logo->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        logoLayer->addChild(logo, 0);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kLogoSeconds),
                                       engine::CallFunc::create([this] { changeScene(1); }), nullptr));
    SoundManager::getInstance()->PreLoading();
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Every scene draws its buttons, popups and labels from the ui pages: they stay loaded from scene to scene.
    cache->keepPagesOf({"ui/btn_options.png", GameData::getUIPath("btn_start.png")});
    // The lobby's pages are read a slice a frame while the logo shows, so the lobby opens without a stall.
    cache->preload(
        {"ui/btn_options.png", "machine/machine_color1.png", "ui/main_bg.png", "ui/door_left.png",
         "ui/door_leftline.png", "ui/door_right.png", "ui/door_rightline.png", GameData::getUIPath("title.png"),
         GameData::getUIPath("btn_start.png")});
}

void LogoScene::changeScene(int)
{
    engine::Scene* lobby = MainScene::createScene();
    if (!lobby) {
        engine::logAt(engine::LogLevel::Error, "LogoScene: the lobby could not be built");
        return;
    }
    engine::Director::getInstance()->replaceScene(lobby);
}

void LogoScene::onExit()
{
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    unscheduleAllCallbacks();
    stopAllActions();
    removeAllChildren();
    logo = nullptr;
    logoLayer = nullptr;
    engine::Layer::onExit();
}
