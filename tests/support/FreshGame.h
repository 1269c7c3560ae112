// The game's process-wide state made fresh for one test and put back after it, so no test sees another's
// records, store, clock, seed, language or host. A fixture calls startFreshGame in SetUp (and startNullDirector
// when it drives scenes) and endGame last in TearDown, after whatever of its own must go before the engine.
#pragma once

#include "AppDelegate.h"
#include "CloudKeyManager.h"
#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"
#include "SoundManager.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/storage/UserDefault.h"

#include <cstdint>
#include <string>

namespace testsupport {

// 2023-11-14 22:13:20 UTC: any fixed instant will do.
inline constexpr int64_t kGameNow = 1700000000;

// The test's folder as the writable path (and assets as the assets root, unless empty), the store storeName in
// that folder, a virtual clock at kGameNow, the seed, English names, no host, and the state record and cloud
// keys built anew on first use. False when the store cannot be opened (assert it).
inline bool startFreshGame(const std::string& dir, const std::string& storeName, uint64_t seed,
                           const std::string& assets = {})
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!assets.empty()) files->setAssetsRoot(assets);
    files->setWritablePath(dir);
    if (!engine::UserDefault::openAt(dir + "/" + storeName)) return false;
    engine::Clock::setVirtual(static_cast<double>(kGameNow));
    engine::Random::seed(seed);
    GameData::setLanguage(LANG_ENGLISH);
    HostBridge::install(nullptr);
    DataManager::releaseInstance();
    CloudKeyManager::releaseInstance();
    return true;
}

// The director on a view with no window (real nodes, textures and touches, nothing rasterised) at the game's
// frame interval; endGame deletes the view.
inline engine::GLView* startNullDirector()
{
    engine::GLView* view = engine::GLView::createNull();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setAnimationInterval(AppDelegate::kFrameInterval);
    return view;
}

// The director and the view, when there is one, first (a scene settles and saves as it leaves); then the
// records, the sound, the store and the file paths, the game's queries of the engine, the language and the clock.
inline void endGame(engine::GLView* view = nullptr)
{
    if (view) {
        engine::Director::destroyInstance();
        delete view;
    }
    DataManager::releaseInstance();
    CloudKeyManager::releaseInstance();
    SoundManager::releaseInstance();
    HostBridge::install(nullptr);
    engine::AudioEngine::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    DataManager::setVisibleSizeQuery(nullptr);
    GameData::setDeviceLanguageQuery(nullptr);
    GameData::useDeviceLanguage();
    engine::Clock::setReal();
}

} // namespace testsupport
