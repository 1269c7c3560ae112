// Small sound files made in code for the audio tests: a WAV tone of any length and a short MP3 made once by lame.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace testclips {

// A mono 16-bit PCM WAV of a 440 Hz tone.
inline std::string wavTone(int sampleRate, double seconds, int amplitude = 8000)
{
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return s;
    };
    std::string pcm;
    int n = static_cast<int>(sampleRate * seconds);
    for (int i = 0; i < n; ++i)
        pcm += le(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * 2 * M_PI * 440 / sampleRate))), 2);
    return "RIFF" + le(36 + static_cast<uint32_t>(pcm.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(sampleRate, 4) + le(sampleRate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(pcm.size()), 4) + pcm;
}

// Half a second of a 440 Hz tone, encoded (by lame) as an 8 kbit/s mono MP3 at 8 kHz.
inline std::string mp3Tone()
{
    static const char* kMp3Hex =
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
    std::string hex = kMp3Hex, out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace testclips
