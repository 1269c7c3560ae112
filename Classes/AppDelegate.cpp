// Launch, background and foreground of the game.
#include "AppDelegate.h"

#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "GameSharing.h"
#include "LogoScene.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

// Asks for the surface format, then at launch finds or creates the view, sets the frame interval
// and design size, and runs the logo scene. Going to the background and coming back mirror each
// other: animation stops and restarts, the end time is saved and then credited, notifications are
// set and then cancelled.
void AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

void AppDelegate::connectGameToEngine()
{
    // Both lambdas ask the engine at each call, so nothing is read or cached here.
    GameData::setDeviceLanguageQuery([] { return engine::Device::getLanguageCode(); });
    DataManager::setVisibleSizeQuery([] { return engine::Director::getInstance()->getVisibleSize(); });
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view the director already holds is kept; only a missing one is created.
    if (!view) {
        view = engine::GLView::createWithRect(kSurfaceTitle);
        if (!view) {
            engine::logAt(engine::LogLevel::Error, "AppDelegate: no drawing surface could be created");
            return false;
        }
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(kFrameInterval);
    // The height stays 1136 units and the width follows the screen's shape: a 3:4 screen shows
    // 852, not 640.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_HEIGHT);

    // Comes before createScene, so the queries are in place for any scene code that uses them.
    connectGameToEngine();

    engine::Scene* scene = LogoScene::createScene();
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    // A running play scene pays out what it is still counting up before the app may be killed.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_GAME_DID_ENTER_BACKGROUND);
    engine::Director::getInstance()->stopAnimation();
    DataManager::getInstance()->SaveEndTime();
    GameSharing::SettingNoti();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    DataManager::getInstance()->SetEndGold();
    GameSharing::CancelNoti();
}
