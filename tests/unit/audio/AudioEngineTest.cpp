// AudioEngine on SDL's dummy audio driver (real mixing, no speakers) and with no device at all.
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using engine::AudioEngine;
using engine::FileUtils;

namespace {

// A mono 16-bit PCM WAV of a sine tone.
std::string makeWav(int sampleRate, double seconds)
{
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    std::string pcm;
    int n = static_cast<int>(sampleRate * seconds);
    for (int i = 0; i < n; ++i)
        pcm += le(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / sampleRate))), 2);
    return "RIFF" + le(36 + static_cast<uint32_t>(pcm.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(sampleRate, 4) + le(sampleRate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(pcm.size()), 4) + pcm;
}

// Half a second of a 440 Hz tone, encoded (by lame) as an 8 kbit/s mono MP3 at 8 kHz.
const char* kMp3Hex =
    "ffe318c400093002e5b9410002fc4636db0001f07c1f3f10020087eb07c1f3ee"
    "28087f2818a3cff28ed01fe51dc3fca7bfa112400004d116196267fc73456a39"
    "42b6ff0b3c29103bffe318c416125142a4319450008600c7849380774908d243"
    "c0e74313f8490190288ac228457ff8c444889221f0f8d1effff8f4e0684a1206"
    "bff128481a129d0695ffffffffffffffffe318c4070ed8a64801de0000ffffff"
    "fff8684600060160085fa068071819837184883d184d8ba1896dce18fc0af187"
    "b83418248250080ec2e00e020212e0b24beafffff6928640ffe318c4060ca8a6"
    "380006fc4400930f103252633c433738c31221ed3a01e9f359617f30f106c305"
    "601d2802a2a001824008b928f563ffffff5dfffff6408231000421f8f00a181c"
    "ffe318c40e0ee8a6340007b24880f984503818b78dd9e3f6a39b808b1989e03a"
    "184382098230191b1019688102405d2ffffedfebffffffffffff5affffebdca8"
    "43828c380cc48a4cffe318c40d0d68a6380006fe442570c0344c0070b48c0c85"
    "490c06108e8800b70000a06006804606007c780242b001d4268fffffff5dffff"
    "fe3180db81c68180100a060500800805ffe318c4120d08a65001560000e06224"
    "63818f535a075162381bc21f4060d010018040120040bc05c0188f866042882a"
    "0412091fe3984118653fc5904e08e031448b81d84a2378f8ffe318c41813413e"
    "a4c9946800038f404e02e00b18037d7c8afff82b60af8f31de26653ffff331ee"
    "6e74be6eb2fffe5c4e7c3e5dfffd00f80cd131affffa09b8d5c805ddc003fffd"
    "ffe318c4060c8896b879c6000055567fdaaaaa7ff544891296240c1493910524"
    "7a250543b95059f582acc15058f60a834f95059f82a0d07709554c414d45332e"
    "3130305555555555";

std::string fromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        char tmpl[] = "/tmp/grabbaroo-audio-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = std::string(tmpl) + "/";
        files = FileUtils::getInstance();
        files->setAssetsRoot(dir);
        ASSERT_TRUE(files->writeStringToFile(makeWav(22050, 0.1), dir + "sound/button1.wav"));
        ASSERT_TRUE(files->writeStringToFile(makeWav(22050, 0.1), dir + "sound/change.WAV"));
        ASSERT_TRUE(files->writeStringToFile(makeWav(22050, 0.5), dir + "sound/bgm1.wav"));
        ASSERT_TRUE(files->writeStringToFile(fromHex(kMp3Hex), dir + "sound/bgm2.mp3"));
        ASSERT_TRUE(files->writeStringToFile("not a sound at all", dir + "sound/broken.wav"));
    }
    void TearDown() override
    {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
        ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    std::string dir;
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
    EXPECT_EQ(Mix_VolumeMusic(-1), 26);  // 0.2 of the mixer's 128
    EXPECT_EQ(audio->getBackgroundMusicPath(), "sound/bgm1.wav");

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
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
    unsigned id = audio->playEffect("sound/button1.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    audio->setEffectsVolume(1.0f);  // reaches the effect already playing, with its own gain
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) {
            EXPECT_EQ(Mix_Volume(ch, -1), 64);
        }
}

TEST_F(AudioTest, AMusicTrackPlayedOnceEnds)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("sound/button1.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    for (int i = 0; i < 200 && audio->isBackgroundMusicPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsGetIdsAndStop)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("sound/button1.wav");
    audio->preloadEffect("sound/bgm2.mp3");  // MP3 effects load too
    unsigned a = audio->playEffect("sound/button1.wav", true);
    unsigned b = audio->playEffect("sound/change.WAV", true);
    unsigned c = audio->playEffect("sound/bgm2.mp3", true, 1.0f, -1.0f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 3);
    audio->stopEffect(b);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(b);  // already stopped: nothing else stops
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio->playEffect("sound/button1.wav", true);
    audio->unloadEffect("sound/button1.wav");  // frees the sound and stops what played it
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(audio->playEffect("sound/button1.wav"), 0u);  // loads again on demand
}

TEST_F(AudioTest, AMissingOrBrokenFileLogsOneLineAndPlaysNothing)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("sound/bgm1.wav");
    const char* names[] = {"sound/none.mp3", "sound/broken.wav"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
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
    EXPECT_EQ(audio->playEffect("sound/button1.wav"), 0u);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 1u);  // said once, at start

    audio->playBackgroundMusic("sound/none.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("sound/none.mp3"));
}

} // namespace
