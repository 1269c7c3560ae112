// A small deterministic synthesiser for the game's sounds: oscillators, envelopes, filters, noise, a
// plate reverb, mixing and normalising, and writers for 16-bit WAV and (through lame) MP3.
#pragma once

#include "Gen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen::synth {

constexpr int kRate = 44100;

struct Buffer {
    std::vector<float> l, r;   // r empty: mono
    explicit Buffer(double seconds = 0, bool stereo = false);
    size_t frames() const { return l.size(); }
    bool stereo() const { return !r.empty(); }
    double seconds() const { return double(l.size()) / kRate; }
};

double midiHz(double note);

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };
double wave(Wave w, double phase);   // phase in cycles

// Adds a tone of `dur` seconds at `at` seconds: frequency from `hz(t)`, amplitude from `amp(t)` (t in
// seconds from the tone's start); pan -1..1 for stereo buffers.
void tone(Buffer& b, double at, double dur, Wave w, const std::function<double(double)>& hz,
          const std::function<double(double)>& amp, double pan = 0);
// Adds noise shaped by `amp(t)`, through a one-pole low-pass (cutoff Hz; 0 = none) and high-pass.
void noise(Buffer& b, double at, double dur, Rng& rng, const std::function<double(double)>& amp, double lowpass,
           double highpass = 0, double pan = 0);
// A plucked string (Karplus-Strong): warm, short, natural decay.
void pluck(Buffer& b, double at, double hz, double dur, double gain, Rng& rng, double pan = 0, double brightness = 0.5);
// A two-operator FM bell.
void bell(Buffer& b, double at, double hz, double dur, double gain, double pan = 0, double ratio = 3.5, double index = 2.0);

// Envelope helpers for amp(t).
double adsr(double t, double a, double d, double s, double hold, double r);
double expDecay(double t, double tau);

void lowpass(Buffer& b, double cutoff);
void highpass(Buffer& b, double cutoff);
void reverb(Buffer& b, double wet, double size = 0.8);
// Folds the tail beyond `loopFrames` back onto the start, then cuts the buffer to exactly that length,
// so the music loops without a click or a gap.
void wrapLoop(Buffer& b, size_t loopFrames);
void normalise(Buffer& b, double peakDb = -1.0);
// Scales to an RMS level (dBFS), but never past the peak ceiling: effects of different shapes then sound
// about equally loud.
void normaliseLoudness(Buffer& b, double rmsDb, double peakDb = -1.0);
void fadeEdges(Buffer& b, double inSec, double outSec);

std::vector<uint8_t> wav(const Buffer& b);
void saveWav(const Buffer& b, const std::string& rel);
void saveMp3(const Buffer& b, const std::string& rel, int kbps);

} // namespace gen::synth
