// AudioEngine on SDL's dummy audio driver (real mixing, no speakers) and with no device at all.
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "tests/support/AudioClips.h"
#include "tests/support/Sandbox.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using engine::AudioEngine;
using engine::FileUtils;

namespace {


// Fixture that gives each test its own folder of generated clips and a fresh engine. Tests call
// getInstance themselves, so a test can still change the SDL driver before the engine exists.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A failed ASSERT here skips the test body, but gtest still runs TearDown.
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path() + "/";
        files = FileUtils::getInstance();
        // With the root set to the sandbox, a relative name such as "sound/bgm1.wav" in a test
        // resolves to the file written below.
        files->setAssetsRoot(dir);
        ASSERT_TRUE(files->writeStringToFile(testclips::wavTone(22050, 0.1), dir + "sound/button1.wav"));
        // The upper-case extension is deliberate: the effects test plays this file by that exact
        // name.
        ASSERT_TRUE(files->writeStringToFile(testclips::wavTone(22050, 0.1), dir + "sound/change.WAV"));
        ASSERT_TRUE(files->writeStringToFile(testclips::wavTone(22050, 0.5), dir + "sound/bgm1.wav"));
        ASSERT_TRUE(files->writeStringToFile(testclips::mp3Tone(), dir + "sound/bgm2.mp3"));
        // Present on disk but not decodable, unlike "sound/none.mp3", which is never written; the
        // two names cover separate failure paths.
        ASSERT_TRUE(files->writeStringToFile("not a sound at all", dir + "sound/broken.wav"));
    }
    void TearDown() override
    {
        // Dropping both singletons keeps volumes, tracks and the assets root from leaking into the
        // next test. The sandbox is a member, so it outlives this call and the files are still
        // there while the engine shuts down.
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }
    testsupport::Sandbox sandbox{"grabbaroo-audio"};
    std::string dir;
    // Borrowed from the singleton, not owned; don't use it after TearDown.
    FileUtils* files = nullptr;
};

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops)
{
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_FALSE(audio->isSilent());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.2f);
    audio->playBackgroundMusic("sound/bgm1.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    // Passing -1 reads the volume without changing it. 0.2 * 128 is 25.6, so the engine has to
    // round; truncating would give 25. The volume was set before the track started, so this also
    // shows that it carries over.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);  // 0.2 of the mixer's 128
    EXPECT_EQ(audio->getBackgroundMusicPath(), "sound/bgm1.wav");

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // SDL_mixer counts paused music as playing, so the pause is checked with Mix_PausedMusic,
    // while the engine's own query must turn false.
    EXPECT_TRUE(Mix_PausedMusic());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("sound/bgm2.mp3", true);  // MP3, replacing the first track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicPath(), "sound/bgm2.mp3");
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedToZeroOne)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // The last two pairs lie outside the range: 1.5 must read back as 1.0 and -0.5 as 0.0. Both
    // setters go through the same table.
    const struct {
        float set, want;
    } cases[] = {{0.2f, 0.2f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.want);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.want);
    }
    audio->setEffectsVolume(0.5f);
    // Looped, so that the short clip is still on its channel when the volumes are read below.
    unsigned id = audio->playEffect("sound/button1.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    audio->setEffectsVolume(1.0f);  // reaches the effect already playing, with its own gain
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) {
            // Master 1.0 * gain 0.5 * 128 = 64. At the earlier master of 0.5 the product was 32,
            // so 64 proves the change was applied live and the gain kept.
            EXPECT_EQ(Mix_Volume(ch, -1), 64);
        }
}

TEST_F(AudioTest, AMusicTrackPlayedOnceEnds)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("sound/button1.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Polls every 10 ms for at most 200 rounds, about 2 seconds, so a track that never ends fails
    // the test instead of hanging it.
    for (int i = 0; i < 200 && audio->isBackgroundMusicPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsGetIdsAndStop)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("sound/button1.wav");
    audio->preloadEffect("sound/bgm2.mp3");  // MP3 effects load too
    // All three loop; otherwise a short clip could end by itself and upset the channel counts
    // below.
    unsigned a = audio->playEffect("sound/button1.wav", true);
    unsigned b = audio->playEffect("sound/change.WAV", true);
    unsigned c = audio->playEffect("sound/bgm2.mp3", true, 1.0f, -1.0f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_NE(a, b);
    // With -1, Mix_Playing returns the number of channels in use, one for each looping effect.
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio->stopEffect(b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(b);  // already stopped: nothing else stops
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio->playEffect("sound/button1.wav", true);
    // Unloading goes by path, not by id, so the id returned above isn't needed.
    audio->unloadEffect("sound/button1.wav");  // frees the sound and stops what played it
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(audio->playEffect("sound/button1.wav"), 0u);  // loads again on demand
}

TEST_F(AudioTest, AMissingOrBrokenFileLogsOneLineAndPlaysNothing)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // Starts a good track first, so the first bad name also shows that a failed play leaves the
    // old music stopped.
    audio->playBackgroundMusic("sound/bgm1.wav");
    const char* names[] = {"sound/none.mp3", "sound/broken.wav"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Created anew for each name, so the count of three covers just this round: one line each
        // from the music play, the effect play and the preload.
        engine::LogCapture log;
        audio->playBackgroundMusic(name);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(audio->playEffect(name), 0u);
        audio->preloadEffect(name);
        ASSERT_EQ(log.lines().size(), 3u);
        for (const std::string& line : log.lines()) EXPECT_NE(line.find(name), std::string::npos) << line;
    }
}

TEST_F(AudioTest, WithoutADeviceItRunsSilentlyButKeepsTheState)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before getInstance, since the line about running silently is logged while the
    // engine starts.
    engine::LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->isSilent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("silently"));

    audio->preloadBackgroundMusic("sound/bgm1.wav");
    audio->preloadEffect("sound/button1.wav");
    audio->playBackgroundMusic("sound/bgm1.wav");
    audio->setBackgroundMusicVolume(0.2f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.2f);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Music keeps its playing state without a device, but an effect gets no id: 0 is the same
    // result as for a file that fails to load.
    EXPECT_EQ(audio->playEffect("sound/button1.wav"), 0u);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u);  // said once, at start

    // A missing file is still noticed and logged in silent mode, bringing the total to two, and it
    // doesn't count as playing.
    audio->playBackgroundMusic("sound/none.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("sound/none.mp3"));
}

} // namespace
