// The synthesiser and the sound file writers.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Mixes generated sounds into float buffers, processes them in place and encodes them as WAV bytes
// or MP3 files. The generators (tone, noise, pluck, bell) lengthen the buffer as needed and add
// their samples through put, so sounds may overlap. Filters, reverb, level and fades then act on
// the whole buffer, so they affect only what has been mixed in before them. Reverb belongs before
// wrapLoop, which folds the ringing tail onto the start, and level setting belongs after both
// because each can raise the peak.
extern char** environ;

namespace gen::synth {

Buffer::Buffer(double seconds, bool stereo)
{
    // A negative length gives an empty buffer. stereo() is judged by r having samples, so a stereo
    // buffer needs a length of at least one frame here.
    size_t n = size_t(std::max(0.0, seconds) * kRate);
    l.assign(n, 0.f);
    if (stereo) r.assign(n, 0.f);
}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880; fractional notes give pitches
// in between.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double wave(Wave w, double ph)
{
    // Keeps the fraction of the cycle, so a phase may grow without limit or be negative: -0.25
    // becomes 0.75.
    ph -= std::floor(ph);
    switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * ph);
    case Wave::Triangle: return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
    case Wave::Square: return ph < 0.5 ? 0.7 : -0.7;
    case Wave::Pulse25: return ph < 0.25 ? 1.05 : -0.35;   // zero mean
    case Wave::Saw: return 2 * ph - 1;
    }
    return 0;
}

// Only lengthens, with silence, and keeps both channels equally long; the generators call it
// before put, which does no range check.
static void grow(Buffer& b, size_t n)
{
    if (b.l.size() < n) {
        b.l.resize(n, 0.f);
        if (b.stereo()) b.r.resize(n, 0.f);
    }
}

static void put(Buffer& b, size_t i, double v, double pan)
{
    if (b.stereo()) {
        // Equal-power panning: the squares of the two gains add up to 1. At pan 0 both are 0.707,
        // and the factor 1.414 brings them back to about 1, so a centred sound is as strong as in
        // mono, while a hard pan reaches 1.414 on one side.
        double gl = std::cos((pan + 1) * M_PI / 4), gr = std::sin((pan + 1) * M_PI / 4);
        b.l[i] += float(v * gl * 1.414);
        b.r[i] += float(v * gr * 1.414);
    } else {
        b.l[i] += float(v);
    }
}

void tone(Buffer& b, double at, double dur, Wave w, const std::function<double(double)>& hz,
          const std::function<double(double)>& amp, double pan)
{
    // A negative start is moved to 0 and the sound keeps its whole length.
    size_t s0 = size_t(std::max(0.0, at) * kRate), n = size_t(dur * kRate);
    grow(b, s0 + n);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The phase is summed step by step instead of computed as hz(t) * t, so a gliding
        // frequency bends smoothly without phase jumps.
        ph += hz(t) / kRate;
        put(b, s0 + i, wave(w, ph) * amp(t), pan);
    }
}

void noise(Buffer& b, double at, double dur, Rng& rng, const std::function<double(double)>& amp, double lp, double hp, double pan)
{
    size_t s0 = size_t(std::max(0.0, at) * kRate), n = size_t(dur * kRate);
    grow(b, s0 + n);
    // One-pole coefficient: a cutoff of 1000 Hz gives about 0.13, and 1 passes the noise
    // unchanged.
    double a = lp > 0 ? 1 - std::exp(-2 * M_PI * lp / kRate) : 1;
    double ah = hp > 0 ? std::exp(-2 * M_PI * hp / kRate) : 0;
    double y = 0, hpY = 0, hpX = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = rng.real(-1, 1);
        y += a * (x - y);
        double out = y;
        if (hp > 0) {
            // Adds the change since the last input to a fading memory, so a steady level dies
            // away. hpX must be updated after this line, as it stands for the previous input.
            hpY = ah * (hpY + out - hpX);
            hpX = out;
            out = hpY;
        }
        put(b, s0 + i, out * amp(double(i) / kRate), pan);
    }
}

// Fills a delay line one period long with noise and reads it round and round, which gives the
// pitch. Lower brightness means more smoothing passes beforehand: 0.5 gives two, 1 gives none.
void pluck(Buffer& b, double at, double hz, double dur, double gain, Rng& rng, double pan, double brightness)
{
    // 441 Hz gives a line of 100 samples. At least 2 are kept so that each sample has a different
    // neighbour to average with.
    size_t period = std::max<size_t>(2, size_t(kRate / hz));
    std::vector<double> line(period);
    for (auto& v : line) v = rng.real(-1, 1);
    // a softened excitation sounds less harsh
    for (int pass = 0; pass < int((1 - brightness) * 4); ++pass)
        for (size_t i = 1; i < period; ++i) line[i] = 0.5 * (line[i] + line[i - 1]);
    size_t s0 = size_t(at * kRate), n = size_t(dur * kRate);
    grow(b, s0 + n);
    size_t idx = 0;
    double decay = 0.996;
    for (size_t i = 0; i < n; ++i) {
        double v = line[idx];
        size_t nxt = (idx + 1) % period;
        // Averaging neighbours on every round wears down high harmonics faster than low ones, as
        // on a real string; the decay factor below 1 makes the rest fade too.
        line[idx] = decay * 0.5 * (line[idx] + line[nxt]);
        idx = nxt;
        // Ramps the last 400 frames, about 9 ms, down to 1/400 so the cut does not click.
        double fade = i + 400 > n ? double(n - i) / 400 : 1.0;
        put(b, s0 + i, v * gain * fade, pan);
    }
}

void bell(Buffer& b, double at, double hz, double dur, double gain, double pan, double ratio, double index)
{
    size_t s0 = size_t(at * kRate), n = size_t(dur * kRate);
    grow(b, s0 + n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The level falls to e^-4, about 2%, by the end, after a 2.5 ms rise that avoids a click.
        // The modulation below fades faster, so the strike is bright and the ring turns towards a
        // plain sine.
        double env = std::exp(-t * 4.0 / dur) * std::min(1.0, t * 400);
        double mod = std::sin(2 * M_PI * hz * ratio * t) * index * std::exp(-t * 6.0 / dur);
        put(b, s0 + i, std::sin(2 * M_PI * hz * t + mod) * env * gain, pan);
    }
}

// hold is the time from the start at which the release begins, not the length of the sustain, so
// it should be at least a + d or the level jumps. With a = d = 0.1, s = 0.5, hold = 0.5 and r =
// 0.2, t = 0.15 gives 0.75 and t = 0.6 gives 0.25. Stages of zero length are skipped before their
// division.
double adsr(double t, double a, double d, double s, double hold, double r)
{
    if (t < 0) return 0;
    if (t < a) return t / a;
    if (t < a + d) return 1 - (1 - s) * (t - a) / d;
    if (t < hold) return s;
    if (t < hold + r) return s * (1 - (t - hold) / r);
    return 0;
}

double expDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// The high-pass is the input minus the low-pass, from the same state. Each channel needs its own
// call, since y must not carry over.
static void onePole(std::vector<float>& v, double cutoff, bool high)
{
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    double y = 0;
    for (auto& x : v) {
        y += a * (x - y);
        x = float(high ? x - y : y);
    }
}

void lowpass(Buffer& b, double cutoff)
{
    onePole(b.l, cutoff, false);
    if (b.stereo()) onePole(b.r, cutoff, false);
}

void highpass(Buffer& b, double cutoff)
{
    onePole(b.l, cutoff, true);
    if (b.stereo()) onePole(b.r, cutoff, true);
}

// Schroeder reverb: four combs in parallel and two all-passes, a little different left and right.
static std::vector<float> reverbChannel(const std::vector<float>& in, double size, int offset)
{
    const int combs[4] = {1557, 1617, 1491, 1422}, aps[2] = {225, 556};
    std::vector<float> out(in.size(), 0.f);
    for (int c = 0; c < 4; ++c) {
        // size scales the combs only, and must leave d at least 1 because k wraps modulo d. The
        // offset gives the right channel other delays, which widens the sound.
        size_t d = size_t(combs[c] * size) + size_t(offset);
        std::vector<float> buf(d, 0.f);
        size_t k = 0;
        double fb = 0.78, damp = 0.3, store = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            double y = buf[k];
            // Softens the fed-back signal so that high frequencies die first; fb below 1 makes the
            // echoes fade.
            store = y * (1 - damp) + store * damp;
            buf[k] = float(in[i] + store * fb);
            k = (k + 1) % d;
            out[i] += float(y * 0.25);
        }
    }
    for (int a = 0; a < 2; ++a) {
        size_t d = size_t(aps[a]) + size_t(offset / 2);
        std::vector<float> buf(d, 0.f);
        size_t k = 0;
        for (auto& x : out) {
            double bv = buf[k];
            double y = -x + bv;
            buf[k] = float(x + bv * 0.5);
            k = (k + 1) % d;
            x = float(y);
        }
    }
    return out;
}

void reverb(Buffer& b, double wet, double size)
{
    // The reverb output is no longer than its input, so about 1.2 s of silence is added first to
    // hold the tail.
    size_t tail = size_t(kRate * 1.2);
    grow(b, b.frames() + tail);
    auto wl = reverbChannel(b.l, size, 0);
    for (size_t i = 0; i < b.l.size(); ++i) b.l[i] += float(wl[i] * wet);
    if (b.stereo()) {
        auto wr = reverbChannel(b.r, size, 23);
        for (size_t i = 0; i < b.r.size(); ++i) b.r[i] += float(wr[i] * wet);
    }
}

void wrapLoop(Buffer& b, size_t loop)
{
    if (b.frames() <= loop) { grow(b, loop); return; }
    for (size_t i = loop; i < b.frames(); ++i) {
        // With a loop of 1000, frames 1000 and 2000 both add to frame 0. loop must not be 0 here.
        b.l[i % loop] += b.l[i];
        if (b.stereo()) b.r[i % loop] += b.r[i];
    }
    b.l.resize(loop);
    if (b.stereo()) b.r.resize(loop);
}

void normalise(Buffer& b, double peakDb)
{
    // The tiny floor keeps silence from dividing by zero. Both channels share one gain, which
    // preserves the stereo balance.
    double peak = 1e-9;
    for (float v : b.l) peak = std::max(peak, double(std::fabs(v)));
    for (float v : b.r) peak = std::max(peak, double(std::fabs(v)));
    double k = std::pow(10.0, peakDb / 20.0) / peak;
    for (auto& v : b.l) v = float(v * k);
    for (auto& v : b.r) v = float(v * k);
}

void normaliseLoudness(Buffer& b, double rmsDb, double peakDb)
{
    double sum = 0, peak = 1e-9;
    size_t n = 0;
    for (float v : b.l) { sum += double(v) * v; peak = std::max(peak, double(std::fabs(v))); ++n; }
    for (float v : b.r) { sum += double(v) * v; peak = std::max(peak, double(std::fabs(v))); ++n; }
    double rms = std::sqrt(sum / double(std::max<size_t>(1, n))) + 1e-12;
    // The smaller gain wins: with RMS 0.1 and peak 0.8, targets of -14 and -1 dB ask for 2.0 and
    // 1.11, so 1.11 is used.
    double k = std::min(std::pow(10.0, rmsDb / 20.0) / rms, std::pow(10.0, peakDb / 20.0) / peak);
    for (auto& v : b.l) v = float(v * k);
    for (auto& v : b.r) v = float(v * k);
}

void fadeEdges(Buffer& b, double inSec, double outSec)
{
    size_t n = b.frames(), fi = size_t(inSec * kRate), fo = size_t(outSec * kRate);
    for (size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fi) g = double(i) / double(fi);
        // Where the fades overlap the lower gain counts. A fade of zero length never reaches its
        // division.
        if (i + fo > n) g = std::min(g, double(n - i) / double(fo));
        b.l[i] = float(b.l[i] * g);
        if (b.stereo()) b.r[i] = float(b.r[i] * g);
    }
}

std::vector<uint8_t> wav(const Buffer& b)
{
    int ch = b.stereo() ? 2 : 1;
    uint32_t dataBytes = uint32_t(b.frames() * size_t(ch) * 2);
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i])); };
    // 36 is what follows the size field before the samples: 4 bytes of WAVE, 24 of format chunk
    // and 8 of data header.
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(uint16_t(ch)); u32(kRate); u32(uint32_t(kRate * ch * 2)); u16(uint16_t(ch * 2)); u16(16);
    tag("data"); u32(dataBytes);
    for (size_t i = 0; i < b.frames(); ++i) {
        for (int c = 0; c < ch; ++c) {
            // Clamping stops loud samples from wrapping round to the opposite sign in 16 bits.
            double v = std::clamp(double(c ? b.r[i] : b.l[i]), -1.0, 1.0);
            u16(uint16_t(int16_t(std::lround(v * 32767))));
        }
    }
    return out;
}

void saveWav(const Buffer& b, const std::string& rel) { writeFile(rel, wav(b)); }

void saveMp3(const Buffer& b, const std::string& rel, int kbps)
{
    std::string out = fullPath(rel);
    makeDirs(out.substr(0, out.rfind('/')));
    // Both temporary files sit beside the target, so the rename stays on one file system and an
    // earlier MP3 is replaced only after lame has succeeded.
    std::string tmpWav = out + ".src.wav", tmpMp3 = out + ".tmp";
    auto data = wav(b);
    FILE* f = std::fopen(tmpWav.c_str(), "wb");
    if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0) fail("cannot write " + tmpWav);
    std::string rate = std::to_string(kbps);
    // an argument vector, no shell; no tags so the bytes do not depend on anything but the samples
    std::vector<std::string> args = {ASSETGEN_LAME, "--quiet", "--noreplaygain", "-b", rate, "-m", b.stereo() ? "j" : "m",
                                     tmpWav, tmpMp3};
    std::vector<char*> argv;
    // These pointers refer into args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) fail("cannot run lame for " + rel);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("lame failed for " + rel);
    std::remove(tmpWav.c_str());
    if (std::rename(tmpMp3.c_str(), out.c_str()) != 0) fail("cannot rename " + tmpMp3);
    recordWritten(out);
}

} // namespace gen::synth
