// Store rows of any keys, types and values (one "key<TAB>type<TAB>value" line each, as --dump-store prints
// them) loaded by the game, then one frame or two of every scene: nothing the store holds may crash a scene.
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>

#include "AppDelegate.h"
#include "CloudKeyManager.h"
#include "DataManager.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostBridge.h"
#include "LogoScene.h"
#include "MainScene.h"
#include "RoomScene.h"
#include "SoundManager.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

namespace {
void putRow(UserDefault* store, const std::string& line)
{
    size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) return;
    std::string key = line.substr(0, a), type = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
    const char* k = key.c_str();
    if (type == "int") store->setInteger64ForKey(k, std::strtoll(value.c_str(), nullptr, 10));
    else if (type == "float") store->setFloatForKey(k, std::strtof(value.c_str(), nullptr));
    else if (type == "double") store->setDoubleForKey(k, std::strtod(value.c_str(), nullptr));
    else if (type == "bool") store->setBoolForKey(k, value == "true" || value == "1");
    else store->setStringForKey(k, value);
}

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::scratchDir("store-rows");
    fuzz::clearScratch(dir);
    fuzz::startEngine(dir);
    UserDefault::openAt(dir + "/" + UserDefault::defaultFileName());
    UserDefault* store = UserDefault::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        UserDefault::Batch batch;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            putRow(store, text.substr(start, end - start));
            start = end + 1;
        }
    }

    DataManager::setVisibleSizeQuery([] { return engine::Director::getInstance()->getVisibleSize(); });
    AppDelegate::connectGameToEngine();
    DataManager* dm = DataManager::getInstance();
    dm->lobbyState = 0;  // past the title doors
    show(LogoScene::createScene(), 1);
    show(MainScene::createScene(), 2);
    show(GameScene::createScene(), 2);
    show(RoomScene::createScene(), 2);

    fuzz::stopEngine();
    DataManager::releaseInstance();
    DataManager::setVisibleSizeQuery(nullptr);
    CloudKeyManager::releaseInstance();
    SoundManager::releaseInstance();
    UserDefault::destroyInstance();
    return 0;
}
