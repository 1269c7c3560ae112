// The one way the game plays music and effects: preloads every sound while the logo shows and obeys the
// player's music and effect switches (DataManager's bgmOff and soundOff).
#pragma once

class SoundManager {
public:
    static SoundManager* getInstance();
    static void releaseInstance();

    // The lobby and play music at this volume; effects at the engine's default.
    static constexpr float kMusicVolume = 0.2f;

    // The six music tracks, then every effect, in a fixed order.
    void PreLoading();
    // Replaces the music with this file, looping; with the music switched off only stops the current one.
    void PlayBGM(const char* path);
    // Plays an effect once, unless effects are switched off.
    void PlaySound(const char* path);
    // Mutes the music while a video plays; the track keeps running.
    void StopBGM();
    // Back to the music volume after a video (or stopped, when the music was switched off meanwhile).
    void ResumeBGM();

private:
    SoundManager() = default;
    ~SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
};
