// Music and sound effects over SDL_mixer: one background track and short effects on mixing channels.
// Without an audio device it runs silently, still tracking what was asked (playing, paused, volumes).
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    // Opens SDL's audio subsystem and the mixer on first use.
    static AudioEngine* getInstance();
    // Stops everything, frees every loaded sound and closes the device.
    static void destroyInstance();

    // True when no audio device could be opened; every call is then a no-op that keeps the state.
    bool isSilent() const;

    // Music: paths go through FileUtils; MP3 and WAV. A new track replaces the current one.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused (for a track played once: until it ends, or, silent, until stopped).
    bool isBackgroundMusicPlaying() const;
    const std::string& getBackgroundMusicPath() const;
    // 0 (silent) .. 1 (full); values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // Effects: loaded once per path and kept until unloaded.
    void preloadEffect(const std::string& path);
    // Returns an id for stopEffect, or 0 when nothing plays (silent, missing file, no free channel).
    // pitch is accepted for callers' sake but not applied (SDL_mixer cannot resample per channel);
    // pan runs from -1 (left) to 1 (right); gain scales the effects volume.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    // 0 .. 1, default 1; applies to effects already playing too.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
