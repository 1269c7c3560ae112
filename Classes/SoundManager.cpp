// Music and effects through the engine's audio engine, gated by the sound options of the state record.
#include "SoundManager.h"

#include "DataManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace {

// Plays music and effects through the audio engine, reading the player's switches from DataManager
// at each play or resume. The one instance is made on first use and holds no playback state; the
// track and volume live in the engine.
SoundManager* g_instance = nullptr;

// These lists serve only PreLoading; the play methods take any path and do not check it here.
const char* const kMusic[] = {
    "sound/bgm1.mp3", "sound/bgm2.mp3", "sound/bgm3.mp3", "sound/bgm4.mp3", "sound/bgm5.mp3", "sound/bgm6.mp3",
};

// "change.WAV" keeps its upper-case extension: that is the file's name.
const char* const kEffects[] = {
    "sound/boo1.wav",      "sound/boo2.wav",    "sound/button1.wav",   "sound/button2.wav",   "sound/change.WAV",
    "sound/cheer1.wav",    "sound/cheer2.wav",  "sound/claneready.wav", "sound/coin.wav",     "sound/crash.wav",
    "sound/down.wav",      "sound/error.wav",   "sound/get.wav",       "sound/getcoin.wav",   "sound/getcube.wav",
    "sound/intro.wav",     "sound/mission.wav", "sound/move.wav",      "sound/popup.wav",     "sound/punch.wav",
    "sound/up.wav",        "sound/cube.wav",    "sound/refill.mp3",    "sound/upmusic.wav",   "sound/reward.mp3",
    "sound/firecracker.wav",
};

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

} // namespace

SoundManager* SoundManager::getInstance()
{
    if (!g_instance) g_instance = new SoundManager();
    return g_instance;
}

void SoundManager::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// Ignores the switches, so sound turned on later finds its files already loaded.
void SoundManager::PreLoading()
{
    for (const char* path : kMusic) audio()->preloadBackgroundMusic(path);
    for (const char* path : kEffects) audio()->preloadEffect(path);
}

void SoundManager::PlayBGM(const char* path)
{
    // Stopping comes before the checks, so a null path or music switched off leaves silence.
    audio()->stopBackgroundMusic();
    if (DataManager::getInstance()->bgmOff != 0 || !path) return;
    // Set for each track, because StopBGM may have left the volume at 0.
    audio()->setBackgroundMusicVolume(kMusicVolume);
    audio()->playBackgroundMusic(path, true);
    engine::log("BGM : %s", path);
}

void SoundManager::PlaySound(const char* path)
{
    // Read on each call: switching effects off silences the next one, not one already playing.
    if (DataManager::getInstance()->soundOff != 0 || !path) return;
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
    engine::log("SOUND : %s", path);
}

void SoundManager::StopBGM() { audio()->setBackgroundMusicVolume(0.0f); }

// Only restores the volume: if no track was started, because the music was off, PlayBGM must be
// called to hear one.
void SoundManager::ResumeBGM()
{
    if (DataManager::getInstance()->bgmOff != 0) {
        audio()->stopBackgroundMusic();
        return;
    }
    audio()->setBackgroundMusicVolume(kMusicVolume);
}
