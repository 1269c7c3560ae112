// The sound manager on the real audio engine (SDL's dummy driver): music and effects obey the player's
// switches, the music volume, muting around a video, and the preload order of every sound the game names.
#include "GameStateFixture.h"
#include "SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Half a second of a 440 Hz tone as an 8 kHz mono MP3 (the same clip the audio engine's tests use).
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

std::string mp3Tone()
{
    std::string hex = kMp3Hex, out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// A short mono 16-bit WAV tone.
std::string toneWav()
{
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    const int rate = 8000;
    std::string pcm;
    for (int i = 0; i < rate / 2; ++i)
        pcm += le(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(i * 2 * M_PI * 440 / rate))), 2);
    return "RIFF" + le(36 + static_cast<uint32_t>(pcm.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(static_cast<uint32_t>(pcm.size()), 4) +
           pcm;
}

class SoundManagerTest : public GameStateTest {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        _assets = (std::filesystem::temp_directory_path() / ("grabbaroo-sound-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(_assets + "/sound");
        engine::FileUtils::getInstance()->setAssetsRoot(_assets);
        dm = DataManager::getInstance();
    }
    void TearDown() override
    {
        SoundManager::releaseInstance();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(_assets, ignored);
        GameStateTest::TearDown();
    }
    void addSound(const std::string& name)
    {
        const bool mp3 = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
        std::ofstream(_assets + "/" + name, std::ios::binary) << (mp3 ? mp3Tone() : toneWav());
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static SoundManager* sound() { return SoundManager::getInstance(); }

    DataManager* dm = nullptr;

private:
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
    engine::LogCapture log;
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
    EXPECT_EQ(asked, expected);
}

} // namespace
