// Every sound effect of the game, synthesised: short, distinct, bright and normalised.
#include "Synth.h"

#include <cmath>

namespace gen {

using namespace synth;

namespace {

// Builds the game's sound effects as sample buffers and queues the jobs that write them to disk.
// An effect layers tones, bells and noise at offsets in seconds, with pitch and level given as
// functions of the time since the layer began. Filters, reverb and edge fades act on all that is
// in the buffer so far, so their place among the layers matters. Setting the loudness comes last
// because the earlier steps change the level. Noise and random timing use generators seeded by
// effect name.
auto constant(double v) { return [v](double) { return v; }; }
// Slides by equal ratios in equal times, which the ear hears as a steady slide, and holds b once
// dur has passed. glide(200, 60, 0.1) gives about 110 at 0.05. Both pitches must be above zero,
// and so must dur. The values are captured by copy because the returned function outlives this
// call.
auto glide(double a, double b, double dur) { return [a, b, dur](double t) { return a * std::pow(b / a, std::min(1.0, t / dur)); }; }

Buffer button1()
{
    Buffer b(0.12);
    // The pitch lands on 720 at 0.05 and stays there for the rest of the tone.
    tone(b, 0, 0.11, Wave::Sine, glide(1250, 720, 0.05), [](double t) { return 0.9 * adsr(t, 0.002, 0.03, 0.3, 0.05, 0.05); });
    tone(b, 0, 0.04, Wave::Triangle, constant(2400), [](double t) { return 0.15 * expDecay(t, 0.008); });
    normaliseLoudness(b, -18);
    return b;
}

Buffer button2()
{
    Buffer b(0.2);
    tone(b, 0, 0.07, Wave::Triangle, constant(520), [](double t) { return adsr(t, 0.003, 0.02, 0.6, 0.045, 0.02); });
    // Starts 0.01 after the first note ends, so the two lower steps are heard apart.
    tone(b, 0.08, 0.09, Wave::Triangle, constant(392), [](double t) { return adsr(t, 0.003, 0.02, 0.6, 0.06, 0.025); });
    lowpass(b, 4000);
    normaliseLoudness(b, -17);
    return b;
}

Buffer popup()
{
    Buffer b(0.34);
    // The pitch triples from 320 to 960 in 0.16 seconds, passing about 554 halfway, with a wobble
    // of 3% roughly 14 times a second. The bell below comes in just before the rise ends.
    tone(b, 0, 0.2, Wave::Sine, [](double t) { return 320 * std::pow(3.0, std::min(1.0, t / 0.16)) * (1 + 0.03 * std::sin(t * 90)); },
         [](double t) { return adsr(t, 0.01, 0.05, 0.7, 0.14, 0.05); });
    bell(b, 0.15, 1318.5, 0.18, 0.35, 0, 2.0, 1.2);
    normaliseLoudness(b, -15);
    return b;
}

Buffer coin()
{
    Buffer b(0.45);
    tone(b, 0, 0.07, Wave::Square, constant(987.8), [](double t) { return 0.5 * adsr(t, 0.002, 0.01, 0.9, 0.06, 0.01); });
    // Begins exactly where the first note stops, with no gap, and is a fourth higher (1318.5 /
    // 987.8 is about 4/3).
    tone(b, 0.07, 0.36, Wave::Square, constant(1318.5), [](double t) { return 0.5 * expDecay(t, 0.12); });
    lowpass(b, 6000);
    normaliseLoudness(b, -15);
    return b;
}

Buffer getcoin()
{
    Buffer b(0.7);
    const double notes[3] = {1567.98, 2093.0, 2637.0};
    // Each bell follows a short blip a fourth below it by 0.03. The last bell ends at 0.64, inside
    // the 0.7 buffer.
    for (int i = 0; i < 3; ++i) {
        tone(b, i * 0.08, 0.05, Wave::Square, constant(notes[i] * 0.75), [](double t) { return 0.25 * expDecay(t, 0.02); });
        bell(b, i * 0.08 + 0.03, notes[i], 0.45, 0.5, 0, 2.0, 1.5);
    }
    normaliseLoudness(b, -15);
    return b;
}

Buffer getcube()
{
    Buffer b(0.13);
    bell(b, 0, 2349.3, 0.12, 0.6, 0, 2.76, 1.0);
    // This is the lowest loudness target among the effects.
    normaliseLoudness(b, -21);
    return b;
}

Buffer cube()
{
    Buffer b(0.35);
    bell(b, 0, 1760, 0.3, 0.5, 0, 2.76, 1.6);
    bell(b, 0.015, 2637, 0.25, 0.35, 0, 3.1, 1.0);
    normaliseLoudness(b, -17);
    return b;
}

Buffer change()
{
    Buffer b(0.8);
    const double notes[5] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
    for (int i = 0; i < 5; ++i) bell(b, i * 0.06, notes[i], 0.5, 0.45, 0, 2.0, 1.3);
    Rng rng("sfx/change");
    noise(b, 0.05, 0.6, rng, [](double t) { return 0.12 * adsr(t, 0.1, 0.2, 0.5, 0.4, 0.2); }, 0, 5000);
    normaliseLoudness(b, -16);
    return b;
}

// Crowd voices: band-limited noise swells plus rising "yay" tones and scattered claps.
Buffer crowd(const std::string& name, double dur, bool cheer)
{
    Buffer b(dur + 0.3);
    Rng rng("sfx/" + name);
    int voices = cheer ? 14 : 10;
    for (int v = 0; v < voices; ++v) {
        // The random start and the random cut at the end keep the voices from moving as one. The
        // envelope below uses len - 0.4, so dur has to be above 0.95 for this to stay positive in
        // the worst case; the shortest call, 1.3, leaves at least 0.35.
        double start = rng.real(0, 0.25), len = dur - start - rng.real(0, 0.3);
        double f0 = cheer ? rng.real(190, 340) : rng.real(95, 150);
        double vib = rng.real(4, 7), glideUp = cheer ? rng.real(1.1, 1.5) : rng.real(0.7, 0.85);
        // A factor above 1 makes the voice rise and one below 1 makes it sink: 200 with 1.3
        // reaches 260 after 0.35 seconds, 100 with 0.8 falls to 80. The copies captured here give
        // each voice its own values.
        tone(b, start, len, Wave::Saw,
             [=](double t) { return f0 * (1 + (glideUp - 1) * std::min(1.0, t / 0.35)) * (1 + 0.02 * std::sin(t * vib * 6.28)); },
             [=](double t) { return 0.06 * adsr(t, 0.08, 0.2, 0.7, len - 0.4, 0.35); });
    }
    // Filtering at this point dulls only the voices. The breath noise, claps and whistle are added
    // afterwards and keep their brightness.
    lowpass(b, cheer ? 2400 : 700);
    noise(b, 0, dur, rng, [=](double t) { return (cheer ? 0.25 : 0.15) * adsr(t, 0.1, 0.3, 0.6, dur - 0.5, 0.4); }, cheer ? 3000 : 900, 300);
    // Claps draw from the same generator as the voices, so changing the number of voices also
    // moves the claps.
    if (cheer) {
        for (int c = 0; c < 24; ++c) {
            double t0 = rng.real(0.05, dur - 0.2);
            noise(b, t0, 0.03, rng, [](double t) { return 0.5 * expDecay(t, 0.006); }, 6000, 800, rng.real(-0.5, 0.5));
        }
        tone(b, 0.2, 0.5, Wave::Sine, [](double t) { return 1800 + 900 * std::min(1.0, t / 0.3); }, [](double t) { return 0.12 * adsr(t, 0.02, 0.1, 0.8, 0.35, 0.1); });
    }
    highpass(b, 120);
    normaliseLoudness(b, -16);
    return b;
}

Buffer claneready()
{
    Buffer b(0.5);
    tone(b, 0, 0.09, Wave::Pulse25, constant(660), [](double t) { return 0.4 * adsr(t, 0.004, 0.02, 0.7, 0.07, 0.02); });
    tone(b, 0.11, 0.16, Wave::Pulse25, constant(990), [](double t) { return 0.4 * adsr(t, 0.004, 0.03, 0.7, 0.12, 0.04); });
    // A low hum rises beneath both beeps and ties them together, since they are separated by 0.02
    // of silence.
    tone(b, 0, 0.42, Wave::Saw, glide(90, 150, 0.3), [](double t) { return 0.12 * adsr(t, 0.03, 0.1, 0.6, 0.3, 0.1); });
    lowpass(b, 3500);
    normaliseLoudness(b, -16);
    return b;
}

Buffer crash()
{
    Buffer b(0.25);
    tone(b, 0, 0.16, Wave::Sine, glide(200, 60, 0.1), [](double t) { return expDecay(t, 0.05); });
    Rng rng("sfx/crash");
    noise(b, 0, 0.12, rng, [](double t) { return 0.45 * expDecay(t, 0.025); }, 1800);
    normaliseLoudness(b, -16);
    return b;
}

Buffer motor(double from, double to, double dur, const std::string& name)
{
    Buffer b(dur + 0.05);
    tone(b, 0, dur, Wave::Saw, [=](double t) { return (from * std::pow(to / from, t / dur)) * (1 + 0.04 * std::sin(t * 50)); },
         [=](double t) { return 0.5 * adsr(t, 0.04, 0.1, 0.8, dur - 0.15, 0.1); });
    // An octave above the main tone and on the same curve, so both layers stay in tune throughout
    // the slide.
    tone(b, 0, dur, Wave::Square, [=](double t) { return 2 * from * std::pow(to / from, t / dur); },
         [=](double t) { return 0.08 * adsr(t, 0.04, 0.1, 0.8, dur - 0.15, 0.1); });
    Rng rng("sfx/" + name);
    noise(b, 0, dur, rng, [=](double t) { return 0.12 * adsr(t, 0.1, 0.1, 0.8, dur - 0.2, 0.1); }, 2500, 400);
    lowpass(b, 1800);
    normaliseLoudness(b, -17);
    return b;
}

Buffer error()
{
    Buffer b(0.42);
    for (int i = 0; i < 2; ++i)
        tone(b, i * 0.2, 0.15, Wave::Square, constant(185), [](double t) { return 0.6 * adsr(t, 0.005, 0.02, 0.9, 0.12, 0.02); });
    lowpass(b, 2500);
    normaliseLoudness(b, -16);
    return b;
}

// Adds notes, given as MIDI numbers, to whatever b already holds and leaves filtering and loudness
// to the caller. An empty list adds nothing. len must be above 0.08, as the envelope takes that
// much off the note's length.
void arpeggio(Buffer& b, double at, const std::vector<double>& notes, double step, double len, double gain, Wave w)
{
    for (size_t i = 0; i < notes.size(); ++i) {
        double hz = midiHz(notes[i]);
        // The last note rings 2.5 times as long. In get(), notes of 0.16 start every 0.08 and so
        // overlap by half, and the last runs from 0.24 to 0.64.
        double l = i + 1 == notes.size() ? len * 2.5 : len;
        tone(b, at + double(i) * step, l, w, [hz](double t) { return hz * (1 + 0.004 * std::sin(t * 36)); },
             [=](double t) { return gain * adsr(t, 0.005, 0.05, 0.6, l - 0.08, 0.07); });
        bell(b, at + double(i) * step, hz * 2, l, gain * 0.5, 0, 2.0, 1.0);
    }
}

Buffer get()
{
    Buffer b(1.1);
    arpeggio(b, 0, {72, 76, 79, 84}, 0.08, 0.16, 0.35, Wave::Square);
    lowpass(b, 5000);
    normaliseLoudness(b, -15);
    return b;
}

Buffer intro()
{
    Buffer b(1.3);
    Rng rng("sfx/intro");
    // Half a sine wave as the level makes the noise swell to its peak at 0.35 and return to
    // silence at 0.7.
    noise(b, 0, 0.7, rng, [](double t) { return 0.5 * std::sin(std::min(1.0, t / 0.7) * M_PI); }, 1500, 200);
    const double gl[8] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int i = 0; i < 8; ++i) bell(b, 0.3 + i * 0.05, midiHz(gl[i]), 0.8, 0.35, (i - 3.5) / 5, 2.0, 1.2);
    normaliseLoudness(b, -16);
    return b;
}

Buffer mission()
{
    Buffer b(1.8);
    // The third repeat is the long one and lasts until 0.49, so it runs into the chord that enters
    // at 0.4.
    arpeggio(b, 0, {67, 67, 67}, 0.12, 0.1, 0.3, Wave::Square);
    const double chord[3] = {72, 76, 79};
    for (double n : chord) {
        double hz = midiHz(n);
        tone(b, 0.4, 1.1, Wave::Square, [hz](double t) { return hz * (1 + 0.006 * std::sin(t * 34)); }, [](double t) { return 0.22 * adsr(t, 0.01, 0.1, 0.7, 0.9, 0.2); });
        bell(b, 0.4, hz * 2, 1.2, 0.2, 0, 2, 1);
    }
    Rng rng("sfx/mission");
    noise(b, 0.4, 1.2, rng, [](double t) { return 0.18 * expDecay(t, 0.35); }, 0, 6000);
    lowpass(b, 6000);
    normaliseLoudness(b, -15);
    return b;
}

Buffer punch()
{
    Buffer b(0.45);
    tone(b, 0, 0.3, Wave::Sine, glide(130, 40, 0.2), [](double t) { return expDecay(t, 0.09); });
    Rng rng("sfx/punch");
    noise(b, 0, 0.06, rng, [](double t) { return 0.7 * expDecay(t, 0.012); }, 3000);
    // The sine factor makes this layer flutter about 38 times a second between full level and
    // none. It starts before the first burst has ended, which leaves no hole.
    noise(b, 0.04, 0.35, rng, [](double t) { return 0.25 * expDecay(t, 0.1) * (0.5 + 0.5 * std::sin(t * 240)); }, 5000, 1500);
    normaliseLoudness(b, -14);
    return b;
}

Buffer upmusic()
{
    Buffer b(1.3);
    arpeggio(b, 0, {60, 64, 67, 72, 76, 79, 84}, 0.07, 0.12, 0.25, Wave::Triangle);
    normaliseLoudness(b, -16);
    return b;
}

Buffer firecracker()
{
    Buffer b(1.0);
    tone(b, 0, 0.3, Wave::Sine, glide(700, 2100, 0.3), [](double t) { return 0.3 * adsr(t, 0.02, 0.05, 0.8, 0.25, 0.03); });
    Rng rng("sfx/firecracker");
    // The bang and its low thump both start at 0.3, the moment the rising whistle ends; the
    // crackles follow from 0.38.
    noise(b, 0.3, 0.25, rng, [](double t) { return expDecay(t, 0.05); }, 2500);
    tone(b, 0.3, 0.2, Wave::Sine, glide(90, 40, 0.15), [](double t) { return 0.8 * expDecay(t, 0.06); });
    for (int i = 0; i < 26; ++i) noise(b, 0.38 + rng.real(0, 0.5), 0.012, rng, [](double t) { return 0.5 * expDecay(t, 0.003); }, 9000, 2000, rng.real(-0.6, 0.6));
    normaliseLoudness(b, -15);
    return b;
}

Buffer refill()
{
    Buffer b(1.4, true);
    Rng rng("sfx/refill");
    bell(b, 0, midiHz(84), 0.5, 0.3, -0.2, 2, 1);
    bell(b, 0.06, midiHz(88), 0.5, 0.3, 0.2, 2, 1);
    for (int i = 0; i < 22; ++i) {
        // The tone and the noise share one start so that they sound like a single knock. The
        // latest possible start, 1.15, still leaves room for the 0.12 tone within 1.4 seconds.
        double t0 = 0.1 + rng.real(0, 1.05), f = rng.real(150, 320);
        tone(b, t0, 0.12, Wave::Sine, glide(f, f * 0.6, 0.08), [](double t) { return 0.35 * expDecay(t, 0.03); }, rng.real(-0.7, 0.7));
        noise(b, t0, 0.05, rng, [](double t) { return 0.12 * expDecay(t, 0.01); }, 2500, 300, rng.real(-0.7, 0.7));
    }
    fadeEdges(b, 0.0, 0.1);
    normaliseLoudness(b, -17);
    return b;
}

Buffer reward()
{
    Buffer b(2.4, true);
    const double prog[3][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}};
    // Three broken chords start 0.22 apart, raised an octave by the 12 added to the note number.
    // The closing chord waits until 0.75.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i) bell(b, c * 0.22 + i * 0.05, midiHz(prog[c][i] + 12), 0.6, 0.25, (i - 1) * 0.4, 2, 1.2);
    const double fin[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        double hz = midiHz(fin[i]);
        tone(b, 0.75, 1.4, Wave::Triangle, [hz](double t) { return hz * (1 + 0.005 * std::sin(t * 30)); }, [](double t) { return 0.2 * adsr(t, 0.02, 0.2, 0.6, 1.1, 0.3); }, (i - 1.5) / 3);
        // The bells are panned in the opposite order to the tones, so each note is heard on both
        // sides.
        bell(b, 0.75 + i * 0.03, hz * 2, 1.5, 0.2, (1.5 - i) / 3, 2, 1);
    }
    Rng rng("sfx/reward");
    noise(b, 0.7, 1.5, rng, [](double t) { return 0.1 * expDecay(t, 0.5); }, 0, 7000);
    // The reverb goes before the fade so that its tail is faded too instead of stopping dead at
    // the buffer's end.
    reverb(b, 0.25, 0.7);
    fadeEdges(b, 0, 0.2);
    normaliseLoudness(b, -15);
    return b;
}

} // namespace

void registerSfx()
{
    addJob("sound/effects", 1, 6.0, [] {
        saveWav(button1(), "sound/button1.wav");
        saveWav(button2(), "sound/button2.wav");
        saveWav(popup(), "sound/popup.wav");
        saveWav(coin(), "sound/coin.wav");
        saveWav(getcoin(), "sound/getcoin.wav");
        saveWav(getcube(), "sound/getcube.wav");
        saveWav(cube(), "sound/cube.wav");
        // The extension is in capitals for this file alone. Where the file system tells case
        // apart, it has to be opened under exactly this spelling.
        saveWav(change(), "sound/change.WAV");
        saveWav(claneready(), "sound/claneready.wav");
        saveWav(crash(), "sound/crash.wav");
        saveWav(motor(240, 110, 0.7, "down"), "sound/down.wav");
        saveWav(motor(110, 250, 0.8, "up"), "sound/up.wav");
        saveWav(motor(150, 175, 0.25, "move"), "sound/move.wav");
        saveWav(error(), "sound/error.wav");
        saveWav(get(), "sound/get.wav");
        saveWav(intro(), "sound/intro.wav");
        saveWav(mission(), "sound/mission.wav");
        saveWav(punch(), "sound/punch.wav");
        saveWav(upmusic(), "sound/upmusic.wav");
        saveWav(firecracker(), "sound/firecracker.wav");
    });
    addJob("sound/crowds", 1, 6.0, [] {
        saveWav(crowd("cheer1", 1.8, true), "sound/cheer1.wav");
        saveWav(crowd("cheer2", 2.2, true), "sound/cheer2.wav");
        saveWav(crowd("boo1", 1.3, false), "sound/boo1.wav");
        saveWav(crowd("boo2", 1.6, false), "sound/boo2.wav");
    });
    addJob("sound/refill", 1, 4.0, [] { saveMp3(refill(), "sound/refill.mp3", 128); });
    addJob("sound/reward", 1, 4.0, [] { saveMp3(reward(), "sound/reward.mp3", 128); });
}

} // namespace gen

namespace gen {
// Declared by hand, so it has to be kept in step with the definition.
void registerMusic();
void registerAudio()
{
    void registerSfx();
    registerSfx();
    registerMusic();
}
} // namespace gen
