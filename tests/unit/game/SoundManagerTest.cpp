// The sound manager on the real audio engine (SDL's dummy driver): music and effects obey the player's
// switches, the music volume, muting around a video, and the preload order of every sound the game names.
#include "GameStateFixture.h"
#include "SoundManager.h"
#include "tests/support/AudioClips.h"
#include "tests/support/Sandbox.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Points the file utilities at a sandbox folder, lets a test put there the sounds it needs, then
// judges the manager by the audio engine's state and the captured log. The player's switches are
// bgmOff and soundOff in the DataManager record, which tests set between calls. The manager, the
// engine and the file utilities are singletons, so TearDown drops them and the next test starts
// with new ones and its own folder.
class SoundManagerTest : public GameStateTest {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        ASSERT_TRUE(_assetsBox.ok());
        _assets = _assetsBox.path();
        std::filesystem::create_directories(_assets + "/sound");
        // Must be set before the first sound is asked for, because sounds are named by paths
        // relative to this root.
        engine::FileUtils::getInstance()->setAssetsRoot(_assets);
        dm = DataManager::getInstance();
    }
    void TearDown() override
    {
        // The manager goes before the engine it plays through, and the base fixture comes down
        // last, the reverse of SetUp.
        SoundManager::releaseInstance();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
        GameStateTest::TearDown();
    }
    void addSound(const std::string& name)
    {
        // The extension picks the generated clip, and the match is case-sensitive:
        // "sound/bgm1.mp3" has 14 characters, so the last four are compared from index 10. Other
        // names get a WAV tone.
        const bool mp3 = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be played at once.
        std::ofstream(_assets + "/" + name, std::ios::binary) << (mp3 ? testclips::mp3Tone() : testclips::wavTone(8000, 0.5, 6000));
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static SoundManager* sound() { return SoundManager::getInstance(); }

    DataManager* dm = nullptr;

private:
    testsupport::Sandbox _assetsBox{"grabbaroo-sound"};
    std::string _assets;
};

TEST_F(SoundManagerTest, MusicPlaysLoopingAtItsVolumeAndIsMutedAroundAVideo)
{
    addSound("sound/bgm1.mp3");
    engine::LogCapture log;
    sound()->PlayBGM("sound/bgm1.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "sound/bgm1.mp3");
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(log.hasLine("BGM : sound/bgm1.mp3"));

    // A video mutes the track but keeps it running, so it carries on where it was.
    sound()->StopBGM();
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound()->ResumeBGM();
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOffStopsTheTrackAndStaysStoppedAfterAVideo)
{
    addSound("sound/bgm1.mp3");
    addSound("sound/bgm2.mp3");
    sound()->PlayBGM("sound/bgm1.mp3");
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());

    dm->bgmOff = 1;
    // Opened after bgm1 has started, because that call logs a "BGM :" line of its own and would
    // spoil the check below.
    engine::LogCapture log;
    // With the switch off, asking for a new track also ends the one already playing.
    sound()->PlayBGM("sound/bgm2.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(log.contains("BGM :"));

    sound()->StopBGM();
    sound()->ResumeBGM();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, ResumeAfterTheMusicWasSwitchedOffDuringAVideoStopsIt)
{
    addSound("sound/bgm1.mp3");
    sound()->PlayBGM("sound/bgm1.mp3");
    sound()->StopBGM();
    // The track is muted but still running here, so ResumeBGM has to read the switch again and
    // stop it, not just restore the volume.
    dm->bgmOff = 1;
    sound()->ResumeBGM();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, EffectsPlayAndLogOnlyWhileSwitchedOn)
{
    addSound("sound/button1.wav");
    {
        engine::LogCapture log;
        sound()->PlaySound("sound/button1.wav");
        EXPECT_TRUE(log.hasLine("SOUND : sound/button1.wav"));
    }
    dm->soundOff = 1;
    engine::LogCapture log;
    sound()->PlaySound("sound/button1.wav");
    EXPECT_FALSE(log.contains("SOUND :"));
}

TEST_F(SoundManagerTest, PreloadingAsksForTheSixTracksThenEveryEffectInOrder)
{
    // With no files at all, the engine names each sound it was asked for, in the order asked.
    engine::LogCapture log;
    sound()->PreLoading();
    std::vector<std::string> asked;
    for (const std::string& line : log.lines()) {
        auto at = line.find(" not found: ");
        // The marker " not found: " is 12 characters long, so the rest of the line is the bare
        // path.
        if (at != std::string::npos) asked.push_back(line.substr(at + 12));
    }
    const std::vector<std::string> expected = {
        "sound/bgm1.mp3",     "sound/bgm2.mp3",      "sound/bgm3.mp3",     "sound/bgm4.mp3",
        "sound/bgm5.mp3",     "sound/bgm6.mp3",      "sound/boo1.wav",     "sound/boo2.wav",
        "sound/button1.wav",  "sound/button2.wav",   "sound/change.WAV",   "sound/cheer1.wav",
        "sound/cheer2.wav",   "sound/claneready.wav", "sound/coin.wav",    "sound/crash.wav",
        "sound/down.wav",     "sound/error.wav",     "sound/get.wav",      "sound/getcoin.wav",
        "sound/getcube.wav",  "sound/intro.wav",     "sound/mission.wav",  "sound/move.wav",
        "sound/popup.wav",    "sound/punch.wav",     "sound/up.wav",       "sound/cube.wav",
        "sound/refill.mp3",   "sound/upmusic.wav",   "sound/reward.mp3",   "sound/firecracker.wav",
    };
    // Comparing whole vectors catches a missing, extra, repeated or reordered sound among the 32,
    // and a change of case such as in change.WAV.
    EXPECT_EQ(asked, expected);
}

} // namespace
