// The six looping tunes: a calm lobby theme and five upbeat play themes, each with its own key, tempo,
// instruments and a melody composed from its seed over a classic four-chord progression. Every tune is
// exactly sixteen bars and its reverb tail is folded back onto its start, so it loops seamlessly.
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gen {

using namespace synth;

namespace {

enum class Lead { MusicBox, Square, Pluck, Triangle, Bell };
// Selects the backing chords, the bass pattern and the drum pattern in compose. Calm also changes
// the levels, the filter and the reverb.
enum class Groove { Calm, Bounce, Disco, Shuffle, March };

struct Song {
    // Serves as output path, job name and random seed, so renaming a tune also changes its melody.
    const char* file;
    int bpm;
    int root;           // MIDI note of the key
    bool minor;
    // Degrees count from 0: in C major {0, 5, 3, 4} gives C, A minor, F and G.
    std::array<int, 4> chords;   // scale degrees, one per bar, repeated
    Lead lead;
    Groove groove;
    // Delays the off-beats by this share of half a beat; 0.18 moves beat 0.5 to 0.59.
    double swing;
};

const Song kSongs[6] = {
    {"sound/bgm1.mp3", 88, 60, false, {0, 5, 3, 4}, Lead::MusicBox, Groove::Calm, 0.0},
    {"sound/bgm2.mp3", 128, 62, false, {0, 4, 5, 3}, Lead::Square, Groove::Bounce, 0.0},
    {"sound/bgm3.mp3", 136, 57, true, {0, 5, 2, 6}, Lead::Pluck, Groove::Disco, 0.0},
    {"sound/bgm4.mp3", 120, 65, false, {0, 3, 4, 4}, Lead::Triangle, Groove::Shuffle, 0.18},
    {"sound/bgm5.mp3", 132, 64, false, {0, 5, 3, 4}, Lead::Bell, Groove::Bounce, 0.0},
    {"sound/bgm6.mp3", 124, 55, false, {3, 4, 0, 5}, Lead::Square, Groove::March, 0.0},
};

int scaleNote(const Song& s, int degree)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds down for negative degrees too, so d stays within 0 to 6. Degree -1 gives octave -1
    // and d 6, which in major is root - 12 + 11, one semitone below the root.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return s.root + oct * 12 + (s.minor ? minor[d] : major[d]);
}

struct Note {
    // Both in beats, with beat counted from the start of the phrase.
    double beat, len;
    int degree;   // scale degree relative to the key
};

// A two-bar phrase: a rhythm from a small set, pitches walking over the chord tones.
std::vector<Note> phrase(const Song& s, Rng& rng, int bar, int startDegree)
{
    // Each rhythm adds up to 8 beats, which is two bars. A new one must do the same, or the phrase
    // would overlap the next or leave a gap.
    static const std::vector<std::vector<double>> rhythms = {
        {1, 0.5, 0.5, 1, 1, 1, 0.5, 0.5, 2},
        {0.5, 0.5, 1, 0.5, 0.5, 1, 1.5, 0.5, 2},
        {1.5, 0.5, 1, 1, 1, 1, 2},
        {0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5, 0.5, 0.5, 2},
        {1, 1, 0.5, 0.5, 1, 2, 1, 1},
    };
    const auto& r = rhythms[size_t(rng.integer(0, int(rhythms.size()) - 1))];
    std::vector<Note> out;
    double beat = 0;
    int deg = startDegree;
    for (size_t i = 0; i < r.size(); ++i) {
        // The chord under the note: from beat 4 on it is the next bar's, wrapping round after
        // four.
        int chord = s.chords[size_t((bar + int(beat / 4)) % 4)];
        bool strong = std::fmod(beat, 1.0) < 1e-6;
        if (strong) {
            // land on a chord tone near the current pitch
            int best = deg, bestDist = 99;
            // Searches both ways for the nearest root, third or fifth. The strict comparison lets
            // the first match win a tie, so the lower one is taken: from degree 8 over chord 0 it
            // picks 7, not 9.
            for (int k = -9; k <= 9; ++k) {
                int cand = deg + k;
                int rel = ((cand - chord) % 7 + 7) % 7;
                if ((rel == 0 || rel == 2 || rel == 4) && std::abs(k) < bestDist) { best = cand; bestDist = std::abs(k); }
            }
            deg = best;
        } else {
            // Notes between beats move one scale step up or down, as passing notes.
            deg += rng.chance(0.5) ? 1 : -1;
        }
        // Keeps the melody in a singable range. In C major the limits are MIDI notes 69 and 88.
        deg = std::clamp(deg, 5, 16);
        if (i + 1 == r.size()) {   // end the phrase on the chord's root or third
            int rel = ((deg - chord) % 7 + 7) % 7;
            // A fifth drops to the third, anything else to the root. This runs after the clamp, so
            // the last note may fall below 5: degree 5 over chord 4 becomes 4.
            if (rel != 0 && rel != 2) deg -= rel == 4 ? 2 : rel;
        }
        out.push_back({beat, r[i], deg});
        beat += r[i];
    }
    return out;
}

void playLead(Buffer& b, const Song& s, double at, double len, int midi, Rng& rng, double gain)
{
    double hz = midiHz(midi);
    double pan = 0.15;
    switch (s.lead) {
    case Lead::MusicBox:
        // Sounds an octave above the written note, with a minimum length so that quick notes still
        // ring.
        bell(b, at, hz * 2, std::max(0.6, len * 1.6), gain * 0.9, pan, 4.0, 1.4);
        break;
    case Lead::Bell:
        bell(b, at, hz * 2, std::max(0.5, len * 1.3), gain, pan, 3.5, 2.0);
        tone(b, at, len * 0.9, Wave::Triangle, [hz](double) { return hz; }, [=](double t) { return gain * 0.35 * adsr(t, 0.01, 0.1, 0.5, len * 0.7, 0.1); }, pan);
        break;
    case Lead::Pluck:
        pluck(b, at, hz, std::max(0.35, len * 1.2), gain * 1.3, rng, pan, 0.6);
        // A quieter copy an octave up on the opposite side widens the sound.
        pluck(b, at, hz * 2, std::max(0.3, len), gain * 0.4, rng, -pan, 0.3);
        break;
    case Lead::Triangle:
        // The vibrato grows in over the first quarter of a second, so short notes stay steady.
        tone(b, at, len * 0.95, Wave::Triangle, [hz](double t) { return hz * (1 + 0.006 * std::sin(t * 33) * std::min(1.0, t * 4)); },
             [=](double t) { return gain * adsr(t, 0.01, 0.08, 0.7, len * 0.8, 0.08); }, pan);
        break;
    case Lead::Square:
        tone(b, at, len * 0.9, Wave::Pulse25, [hz](double t) { return hz * (1 + 0.008 * std::sin(t * 34) * std::min(1.0, t * 3)); },
             [=](double t) { return gain * 0.55 * adsr(t, 0.006, 0.06, 0.65, len * 0.75, 0.06); }, pan);
        break;
    }
}

void kick(Buffer& b, double at, double gain)
{
    // The pitch falls quickly from 155 Hz towards 45 Hz, which makes the thump.
    tone(b, at, 0.28, Wave::Sine, [](double t) { return 45 + 110 * std::exp(-t / 0.035); }, [=](double t) { return gain * expDecay(t, 0.09); });
}
void snare(Buffer& b, double at, double gain, Rng& rng)
{
    noise(b, at, 0.18, rng, [=](double t) { return gain * expDecay(t, 0.045); }, 7000, 900, -0.05);
    tone(b, at, 0.1, Wave::Triangle, [](double) { return 190; }, [=](double t) { return gain * 0.5 * expDecay(t, 0.03); });
}
void hat(Buffer& b, double at, double gain, Rng& rng, double pan)
{
    noise(b, at, 0.05, rng, [=](double t) { return gain * expDecay(t, 0.012); }, 0, 7000, pan);
}

Buffer compose(const Song& s)
{
    // Must match the eight two-bar phrases of the melody below.
    const int bars = 16;
    double beatSec = 60.0 / s.bpm, barSec = beatSec * 4;
    double total = bars * barSec;
    // Two spare seconds hold the notes and reverb that ring past the end, until wrapLoop folds
    // them back. At 120 bpm the loop is 32 s and the buffer 34 s.
    Buffer b(total + 2.0, true);
    // One seeded stream feeds the melody's and the drums' generators in turn. Extra draws from it
    // before those points would change what follows.
    Rng rng(std::string("bgm/") + s.file);
    auto beatTime = [&](double beat) {
        double whole = std::floor(beat), frac = beat - whole;
        // Only positions exactly halfway through a beat are swung; quarter positions stay put.
        if (s.swing > 0 && std::fabs(frac - 0.5) < 1e-6) frac += s.swing * 0.5;
        return whole * beatSec + frac * beatSec;
    };
    bool calm = s.groove == Groove::Calm;

    // chords and bass
    for (int bar = 0; bar < bars; ++bar) {
        int deg = s.chords[size_t(bar % 4)];
        double t0 = bar * barSec;
        // Stacks every other scale degree into a triad, an octave down. Chord 0 of the first tune
        // gives 48, 52 and 55.
        int notes[3] = {scaleNote(s, deg) - 12, scaleNote(s, deg + 2) - 12, scaleNote(s, deg + 4) - 12};
        if (calm) {
            for (int n : notes) {
                double hz = midiHz(n);
                // Two copies, 0.3% flat on the left and 0.3% sharp on the right, give a wide,
                // slowly beating pad.
                for (int d = -1; d <= 1; d += 2)
                    tone(b, t0, barSec + 0.3, Wave::Saw, [hz, d](double) { return hz * (1 + d * 0.003); },
                         [=](double t) { return 0.035 * adsr(t, 0.35, 0.4, 0.8, barSec - 0.2, 0.5); }, d * 0.5);
            }
        } else {
            // Short stabs between the beats, leaving the beats themselves to bass and kick. Adding
            // 12 undoes the octave taken off above.
            for (int k = 0; k < 4; ++k) {
                double at = t0 + beatTime(k + 0.5);
                for (int n : notes) {
                    double hz = midiHz(n + 12);
                    tone(b, at, beatSec * 0.35, s.groove == Groove::Disco ? Wave::Saw : Wave::Square, [hz](double) { return hz; },
                         [=](double t) { return 0.03 * adsr(t, 0.005, 0.05, 0.5, beatSec * 0.25, 0.05); }, (n % 3 - 1) * 0.4);
                }
            }
        }
        int bassNote = scaleNote(s, deg) - 24;
        // Pairs of beat and semitones above the bass note: 7 is a fifth, 12 an octave. The 4 in
        // Shuffle is a major third, which fits its one song because the chords there, 0, 3 and 4
        // of a major key, are all major.
        std::vector<std::pair<double, int>> pattern;
        switch (s.groove) {
        case Groove::Calm: pattern = {{0, 0}, {2, 0}, {3, 7}}; break;
        case Groove::Bounce: pattern = {{0, 0}, {0.5, 12}, {1, 0}, {1.5, 12}, {2, 0}, {2.5, 12}, {3, 7}, {3.5, 12}}; break;
        case Groove::Disco: pattern = {{0, 0}, {0.5, 12}, {1, 0}, {1.5, 12}, {2, 0}, {2.5, 12}, {3, 0}, {3.5, 12}}; break;
        case Groove::Shuffle: pattern = {{0, 0}, {1, 7}, {1.5, 0}, {2, 4}, {3, 7}, {3.5, 12}}; break;
        case Groove::March: pattern = {{0, 0}, {1, 7}, {2, 0}, {3, 7}}; break;
        }
        for (auto [beat, interval] : pattern) {
            double hz = midiHz(bassNote + interval);
            double len = calm ? beatSec * 1.6 : beatSec * 0.45;
            tone(b, t0 + beatTime(beat), len, Wave::Triangle, [hz](double) { return hz; },
                 [=](double t) { return 0.34 * adsr(t, 0.006, 0.08, 0.6, len * 0.7, 0.06); });
            // A softer sine an octave lower adds weight under the triangle.
            tone(b, t0 + beatTime(beat), len, Wave::Sine, [hz](double) { return hz / 2; },
                 [=](double t) { return 0.18 * adsr(t, 0.006, 0.08, 0.6, len * 0.7, 0.06); });
        }
    }

    // melody: phrases A A' B A'' over bars 0..7, then the same an octave-brighter with variations
    std::vector<std::vector<Note>> phrases;
    Rng mel(rng.next());
    std::vector<Note> a = phrase(s, mel, 0, 9), bb = phrase(s, mel, 4, 11);
    std::vector<Note> a2 = a;
    // The answering phrase ends two degrees lower, unless that would go under degree 5.
    if (!a2.empty()) a2.back().degree = a2.back().degree - 2 >= 5 ? a2.back().degree - 2 : a2.back().degree;
    std::vector<Note> c = phrase(s, mel, 0, 8);
    // Eight entries of two bars fill the sixteen bars; repeating a gives the tune its recurring
    // theme.
    phrases = {a, a2, bb, a, a, a2, c, a};
    for (size_t p = 0; p < phrases.size(); ++p) {
        double t0 = double(p) * 2 * barSec;
        int lift = p >= 4 && p != 6 ? 7 : 0;   // the second half climbs a fifth on its repeats
        for (const Note& n : phrases[p]) {
            int midi = scaleNote(s, n.degree + (lift && (p == 4 || p == 7) ? 0 : 0)) + (p >= 4 && p % 2 == 1 ? 12 : 0);
            playLead(b, s, t0 + beatTime(n.beat), n.len * beatSec, midi, rng, calm ? 0.26 : 0.22);
        }
        (void)lift;
    }

    // a sparkle arpeggio in the second half
    for (int bar = 8; bar < bars; ++bar) {
        int deg = s.chords[size_t(bar % 4)];
        for (int k = 0; k < 8; ++k) {
            // The offsets run 0, 2, 4, 6 and repeat: root, third, fifth and seventh of the bar's
            // chord, an octave up.
            int note = scaleNote(s, deg + (k % 4) * 2 % 7) + 12;
            bell(b, bar * barSec + beatTime(k * 0.5), midiHz(note), 0.25, calm ? 0.05 : 0.04, (k % 2 ? 0.5 : -0.5), 3.0, 1.0);
        }
    }

    // drums
    Rng dr(rng.next());
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * barSec;
        for (int step = 0; step < 8; ++step) {
            double beat = step * 0.5;
            double at = t0 + beatTime(beat);
            switch (s.groove) {
            case Groove::Calm:
                hat(b, at, step % 2 ? 0.05 : 0.08, dr, 0.3);
                if (step == 0) kick(b, at, 0.35);
                break;
            case Groove::Disco:
                if (step % 2 == 0) kick(b, at, 0.7);
                if (step == 2 || step == 6) snare(b, at, 0.45, dr);
                // Off-beat hats are loud. Those on the beat are delayed by a quarter beat and
                // played softer, giving two hats per beat, neither on the kick.
                hat(b, at + (step % 2 ? 0 : beatSec * 0.25), step % 2 ? 0.2 : 0.1, dr, 0.3);
                break;
            case Groove::March:
                if (step == 0 || step == 4) kick(b, at, 0.7);
                // A soft roll on every half-beat, with accents on the second and fourth beats.
                snare(b, at, step == 2 || step == 6 ? 0.45 : 0.12, dr);
                break;
            default:
                // Every second bar gets an extra kick just after the third beat, so the pattern is
                // two bars long.
                if (step == 0 || step == 4 || (step == 5 && bar % 2)) kick(b, at, 0.7);
                if (step == 2 || step == 6) snare(b, at, 0.45, dr);
                hat(b, at, step % 2 ? 0.18 : 0.1, dr, -0.3);
                break;
            }
        }
        // The last bar of every four ends in a fill of four snares rising from 0.2 to 0.38.
        if (bar % 4 == 3 && !calm) {
            for (int k = 0; k < 4; ++k) snare(b, t0 + beatTime(3 + k * 0.25), 0.2 + k * 0.06, dr);
        }
    }

    lowpass(b, calm ? 7000 : 11000);
    // The reverb has to run before wrapLoop, or its tail would be missing from the start of the
    // loop. Normalising comes last, because the folded tail adds to the level there.
    reverb(b, calm ? 0.3 : 0.18, calm ? 0.9 : 0.7);
    wrapLoop(b, size_t(total * kRate));
    normalise(b, -1.5);
    return b;
}

} // namespace

void registerMusic()
{
    // Capturing the song by reference is sound because kSongs has static storage and outlives the
    // jobs.
    for (const Song& s : kSongs)
        addJob(s.file, 1, 40.0, [&s] { saveMp3(compose(s), s.file, 128); });
}

} // namespace gen
