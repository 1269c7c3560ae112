// AudioEngine over SDL_mixer. The only file that sees Mix_* and SDL's audio subsystem.
// All calls come from the main thread; the mixer's own thread only reads what SDL_mixer guards.
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef ENGINE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cstdarg>
#include <cstdio>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

AudioEngine* g_instance = nullptr;
// Sizes the two per-channel lists below as well as the mixer's own allocation, so a channel number
// below it is a valid index into both.
constexpr int kChannels = 32;

#ifdef ENGINE_HAVE_ALSA
// While it lives, the ALSA library's own messages (a dozen lines on a machine without a sound card) go to the
// log file instead of the console; the one line that matters is ours.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    logAt(LogLevel::Debug, "audio: ALSA %s:%d (%s) %s%s%s", file, line, function, text, err ? ": " : "",
          err ? snd_strerror(err) : "");
}
struct AlsaQuiet {
    AlsaQuiet() { snd_lib_error_set_handler(alsaToLog); }
    ~AlsaQuiet() { snd_lib_error_set_handler(nullptr); }
};
#else
struct AlsaQuiet {};
#endif
// Clamped before scaling: MIX_MAX_VOLUME is 128, so 0.5 gives 64, 0.7 gives 90 (89.6 rounded) and
// 1.5 gives 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

// Holds the device state, the loaded sounds and what the caller last asked for. While silent is
// true nothing is loaded or played, but music requests and volumes are still recorded, so the
// queries can answer without a sound card. The two maps own their entries; close() frees them, and
// unloadEffect can free an effect earlier.
struct AudioEngine::Impl {
    bool silent = true;
    bool sdlAudioOpen = false;
    std::unordered_map<std::string, Mix_Music*> music;  // by full path
    std::unordered_map<std::string, Mix_Chunk*> effects;  // by full path

    std::string musicPath;  // as the caller named it
    // The caller's wish, not the mixer's state; on a silent machine it is what
    // isBackgroundMusicPlaying answers from.
    bool musicRequested = false;
    bool musicPaused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    // 0 is not handed out: it means no effect in playEffect's result and a channel not yet used in
    // channelEffect.
    unsigned int nextEffectId = 1;
    // An entry stays after its sound has ended, until the channel is used again, so a match alone
    // does not prove that the effect still plays.
    std::vector<unsigned int> channelEffect = std::vector<unsigned int>(kChannels, 0);
    std::vector<float> channelGain = std::vector<float>(kChannels, 1.0f);

    // One try at the mixer on SDL's audio; false with SDL's reason when no device could be opened.
    bool tryOpen(std::string& reason)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            reason = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        sdlAudioOpen = true;
        silent = false;
        Mix_AllocateChannels(kChannels);
        return true;
    }

    void open()
    {
        Mix_Init(MIX_INIT_MP3);
        std::string reason;
        {
            AlsaQuiet quiet;  // the sound library's own complaints would otherwise fill the console
            if (tryOpen(reason)) return;
        }
        // Said once, here: every later call is simply silent.
        logAt(LogLevel::Warning, "audio: no sound device could be opened (%s); running silently", reason.c_str());
    }

    // Playback is halted before the sounds are freed, and they are freed while the mixer is still
    // open. A second call finds silent true and both maps empty, so it does nothing.
    void close()
    {
        if (!silent) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        for (auto& [path, m] : music) Mix_FreeMusic(m);
        for (auto& [path, c] : effects) Mix_FreeChunk(c);
        music.clear();
        effects.clear();
        if (!silent) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (sdlAudioOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioOpen = false;
        silent = true;
    }

    // The full path of a sound, or "" after one log line.
    static std::string locate(const std::string& path, const char* kind)
    {
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        if (full.empty() || !FileUtils::getInstance()->isFileExist(full)) {
            logAt(LogLevel::Warning, "AudioEngine: %s not found: %s", kind, path.c_str());
            return {};
        }
        return full;
    }

    // Loaded (or, silent, merely found) music; null with one log line when it cannot be had.
    bool loadMusic(const std::string& path, Mix_Music** out)
    {
        *out = nullptr;
        std::string full = locate(path, "music");
        if (full.empty()) return false;
        // Success with the out pointer left null: the file was looked for first, so a missing one
        // is reported even without a device. Callers must check the pointer as well as the result.
        if (silent) return true;
        auto it = music.find(full);
        if (it != music.end()) {
            *out = it->second;
            return true;
        }
        Mix_Music* m = Mix_LoadMUS(full.c_str());
        if (!m) {
            logAt(LogLevel::Warning, "AudioEngine: cannot load music %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        music.emplace(full, m);
        *out = m;
        return true;
    }

    bool loadEffect(const std::string& path, Mix_Chunk** out)
    {
        *out = nullptr;
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        // The cache is asked before locate(), so an effect already loaded skips the check that its
        // file exists. The key is the full path, so different names that resolve to one file share
        // a chunk.
        auto it = effects.find(full);
        if (!full.empty() && it != effects.end()) {
            *out = it->second;
            return true;
        }
        full = locate(path, "effect");
        if (full.empty()) return false;
        if (silent) return true;
        Mix_Chunk* c = Mix_LoadWAV(full.c_str());
        if (!c) {
            logAt(LogLevel::Warning, "AudioEngine: cannot load effect %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        effects.emplace(full, c);
        *out = c;
        return true;
    }

    // The channel an effect id still plays on, or -1.
    int channelOf(unsigned int id) const
    {
        if (id == 0 || silent) return -1;
        // A paused channel still counts as playing for SDL_mixer, so a paused effect can be found
        // and stopped.
        for (int ch = 0; ch < kChannels; ++ch)
            if (channelEffect[ch] == id && Mix_Playing(ch)) return ch;
        return -1;
    }
};

AudioEngine* AudioEngine::getInstance()
{
    if (!g_instance) g_instance = new AudioEngine();
    return g_instance;
}

void AudioEngine::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

AudioEngine::AudioEngine() : _impl(std::make_unique<Impl>()) { _impl->open(); }

AudioEngine::~AudioEngine() { _impl->close(); }

bool AudioEngine::isSilent() const { return _impl->silent; }

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    Mix_Music* m = nullptr;
    _impl->loadMusic(path, &m);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // Stops the old music first, so if the new file cannot be loaded or played, nothing plays and
    // the remembered path stays empty.
    stopBackgroundMusic();
    Mix_Music* m = nullptr;
    if (!_impl->loadMusic(path, &m)) return;
    if (m) {
        Mix_VolumeMusic(mixerVolume(_impl->musicVolume));
        // Mix_PlayMusic counts plays: -1 repeats without end and 1 plays once. Mix_PlayChannel,
        // used for effects, counts repeats, so there 0 is once.
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            logAt(LogLevel::Warning, "AudioEngine: cannot play music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
    }
    _impl->musicPath = path;
    _impl->musicRequested = true;
    _impl->musicPaused = false;
}

void AudioEngine::stopBackgroundMusic()
{
    if (!_impl->silent) Mix_HaltMusic();
    _impl->musicRequested = false;
    _impl->musicPaused = false;
    _impl->musicPath.clear();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (!_impl->musicRequested) return;
    if (!_impl->silent) Mix_PauseMusic();
    _impl->musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    if (!_impl->musicRequested) return;
    if (!_impl->silent) Mix_ResumeMusic();
    _impl->musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (!_impl->musicRequested || _impl->musicPaused) return false;
    // When silent there is no playback to ask about: music that was started counts as playing
    // until it is paused or stopped, even if it was not looped.
    return _impl->silent || Mix_PlayingMusic() != 0;
}

const std::string& AudioEngine::getBackgroundMusicPath() const { return _impl->musicPath; }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _impl->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!_impl->silent) Mix_VolumeMusic(mixerVolume(_impl->musicVolume));
}

float AudioEngine::getBackgroundMusicVolume() const { return _impl->musicVolume; }

void AudioEngine::preloadEffect(const std::string& path)
{
    Mix_Chunk* c = nullptr;
    _impl->loadEffect(path, &c);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain)
{
    Mix_Chunk* c = nullptr;
    // Success with a null chunk means the engine is silent. The 0 tells the caller that nothing
    // plays, and stopEffect ignores that id.
    if (!_impl->loadEffect(path, &c) || !c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (ch >= kChannels) Mix_HaltChannel(ch);
        logAt(LogLevel::Debug, "AudioEngine: no free channel for %s", path.c_str());
        return 0;
    }
    unsigned int id = _impl->nextEffectId++;
    if (_impl->nextEffectId == 0) _impl->nextEffectId = 1;
    _impl->channelEffect[ch] = id;
    _impl->channelGain[ch] = std::max(0.0f, gain);
    // The gain has no upper limit of its own, but the product is clamped: volume 0.5 with gain 1.5
    // gives 0.75, or 96 of 128, and with gain 3 the full 128.
    Mix_Volume(ch, mixerVolume(_impl->effectsVolume * _impl->channelGain[ch]));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only turns one side down while the other stays full: pan 0 gives 255 and 255, pan
    // 0.5 gives 128 on the left and 255 on the right, pan -1 gives 255 and 0.
    Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p))));
    return id;
}

void AudioEngine::stopEffect(unsigned int id)
{
    // The id of an effect that has ended gives -1 here, even if another sound now has its channel,
    // so a late stop does not cut off the wrong sound.
    int ch = _impl->channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void AudioEngine::pauseAllEffects()
{
    if (!_impl->silent) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    if (!_impl->silent) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects()
{
    if (!_impl->silent) Mix_HaltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    auto it = _impl->effects.find(full);
    if (it == _impl->effects.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels still playing it
    _impl->effects.erase(it);
}

void AudioEngine::setEffectsVolume(float volume)
{
    _impl->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_impl->silent) return;
    // Each channel keeps its own gain under the new volume: 0.5 with a gain of 0.5 gives 0.25, or
    // 32 of 128. Idle channels are set too; playEffect sets theirs again when they are used.
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, mixerVolume(_impl->effectsVolume * _impl->channelGain[ch]));
}

float AudioEngine::getEffectsVolume() const { return _impl->effectsVolume; }

} // namespace engine
