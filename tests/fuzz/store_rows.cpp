// Store rows of any keys, types and values (one "key<TAB>type<TAB>value" line each, as --dump-store prints
// them) loaded by the game: whatever the store holds, the record the load builds keeps the collection rules,
// and what it saves keeps them too. No window and no scene, so an input costs the load and the save alone
// (several times the inputs a second of store_scenes, which runs the scenes over such a store).
#include "FuzzSupport.h"

#include <cstdlib>

#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"
#include "desktop/StoreCheck.h"

#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameData::setLanguage(LANG_ENGLISH);
    HostBridge::install(nullptr);
    engine::Clock::setVirtual(1700000000.0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A store in memory: nothing of it needs the disk, and each input starts from nothing.
    UserDefault::openAt(":memory:");
    fuzz::putStoreRows(data, size);

    DataManager* dm = DataManager::getInstance();
    const std::vector<std::string> broken = desktop::checkCollection(desktop::snapshotOf(*dm));
    if (!broken.empty()) std::abort();  // the load let a broken rule through

    dm->SaveData();
    dm->SaveGold();
    dm->SaveCube();
    dm->SaveGameCenter();
    const std::vector<std::string> saved = desktop::checkCollection(desktop::snapshotOf(*UserDefault::getInstance()));
    if (!saved.empty()) std::abort();  // what the load built did not save as it stood

    DataManager::releaseInstance();
    UserDefault::destroyInstance();
    return 0;
}
