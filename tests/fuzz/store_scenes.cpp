// Store rows of any keys, types and values, loaded by the game, then a frame or two of every scene: nothing
// the store holds may crash a scene. One engine serves every input (its textures load once), so an input costs
// the scenes' set-up, not the engine's.
#include "FuzzSupport.h"

#include "AppDelegate.h"
#include "CloudKeyManager.h"
#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "LogoScene.h"
#include "MainScene.h"
#include "RoomScene.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

namespace {
void show(engine::Scene* scene, int n)
{
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    fuzz::frames(n);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameData::setLanguage(LANG_ENGLISH);
    HostBridge::install(nullptr);
    fuzz::startEngine(fuzz::scratchDir("store-scenes"));
    DataManager::setVisibleSizeQuery([] { return engine::Director::getInstance()->getVisibleSize(); });
    AppDelegate::connectGameToEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The last input's scene leaves while the record it was built on still exists.
    show(engine::Scene::create(), 1);
    DataManager::releaseInstance();
    CloudKeyManager::releaseInstance();
    fuzz::clearScratch(fuzz::scratchDir("store-scenes"));
    UserDefault::openAt(":memory:");
    fuzz::putStoreRows(data, size);

    DataManager::getInstance()->lobbyState = 0;  // past the title doors
    show(LogoScene::createScene(), 1);
    show(MainScene::createScene(), 2);
    show(GameScene::createScene(), 2);
    show(RoomScene::createScene(), 2);
    return 0;
}
