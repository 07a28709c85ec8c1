// The background tune: 16 bars at 144 bpm in C major, marimba melody over ukulele-like chord
// stabs, a bouncy bass, a soft pad and light drums. Everything is written into a circular
// buffer (tails wrap to the start) so the loop point is seamless.
#include <algorithm>

#include "content/sound/clips.hpp"

namespace popfield::sound {

namespace {

// A beat lasts 0.41667 s, an eighth 0.20833 s and a bar 1.66667 s. Start times in Music are built
// from these, so a tempo change moves the whole arrangement.
constexpr double kBeat = 60.0 / 144.0;
constexpr double kEighth = kBeat / 2;
constexpr double kBar = kBeat * 4;
constexpr int kBars = 16;

struct Loop {
    Buf b;
    // 16 bars come to 1,176,000 samples. The length has to stay a whole number of bars, or the
    // beat would stumble at the wrap.
    Loop() : b(static_cast<size_t>(std::lround(kBar * kBars * kRate)), 0.0f) {}
    void Add(double at, const Buf& note, float gain) {
        size_t start = static_cast<size_t>(std::lround(at * kRate));
        // The modulo folds a tail that runs past the end back onto the first samples. The last
        // melody note starts at 26.458 s and its buffer lasts 0.7875 s, so its final 0.579 s
        // sounds at the top of the loop.
        for (size_t i = 0; i < note.size(); ++i) b[(start + i) % b.size()] += note[i] * gain;
    }
};

Buf Marimba(double hz, double len) {
    Buf b = Silence(len + 0.6);
    Osc o1, o2, o3, vib;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The partials at 3.93 and 9.2 times the pitch fade with time constants of 0.05 and 0.015
        // s, so they colour only the strike.
        float v = Pluck(t, 0.002, 0.32) * o1.Sine(hz) +
                  0.22f * Pluck(t, 0.001, 0.05) * o2.Sine(hz * 3.93) +
                  0.05f * Pluck(t, 0.0005, 0.015) * o3.Sine(hz * 9.2);
        // A quiet whistle carries the long notes.
        float whistle =
            0.12f * Gate(t, 0.04, len, 0.08) * o1.Sine(hz * 2.0 * (1 + 0.004 * vib.Sine(5.5)));
        b[i] = v + whistle;
    }
    return b;
}

// Karplus-Strong string: a burst of filtered noise circulating in a damped delay line.
Buf String(double hz, double len, Noise& rng) {
    Buf b = Silence(len + 0.1);
    // The delay line holds about one period, which sets the pitch. Middle C at 261.63 Hz gives 168
    // samples, and the averaging below adds half a sample of delay, so the string sounds at about
    // 261.7 Hz.
    size_t n = static_cast<size_t>(kRate / hz);
    Buf line(n);
    float prev = 0;
    for (float& v : line) {
        prev = prev * 0.5f + rng.White() * 0.5f;
        v = prev;
    }
    size_t idx = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        size_t next = (idx + 1) % n;
        float out = line[idx];
        // Averaging neighbours dulls the high harmonics first, and 0.997 takes a little more off
        // on each trip round the line. Higher notes make more trips per second and so die sooner.
        line[idx] = 0.5f * (line[idx] + line[next]) * 0.997f;
        idx = next;
        b[i] = out * Gate(t, 0.002, len, 0.08);
    }
    return b;
}

Buf Bass(double hz, double len) {
    Buf b = Silence(len + 0.1);
    Osc o, o2;
    Svf f;
    f.Set(900, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The note starts 4 % sharp, about two thirds of a semitone, and settles within a few
        // hundredths of a second. Both oscillators take the same bend so they stay in tune.
        double bend = 1.0 + 0.04 * std::exp(-t / 0.015);
        f.Run(o.Saw(hz * bend));
        b[i] = (0.6f * f.lp + 0.5f * o2.Sine(hz * bend)) * Gate(t, 0.004, len, 0.06) *
               Pluck(t, 0.0, 0.5);
    }
    return b;
}

Buf Pad(const double* midi, int n, double len) {
    Buf b = Silence(len + 0.4);
    for (int k = 0; k < n; ++k) {
        // Oscillators and filter start afresh for each chord tone, because every tone is rendered
        // over the whole buffer from t = 0.
        Osc a, c;
        Svf f;
        f.Set(1100, 0.7);
        double hz = Mtof(midi[k]);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // The two saws sit 0.3 % either side of the pitch and beat slowly against each other,
            // about 1.6 times a second at middle C.
            f.Run(0.5f * (a.Saw(hz * 1.003) + c.Saw(hz * 0.997)));
            b[i] += f.lp * Gate(t, 0.25, len, 0.4);
        }
    }
    return b;
}

Buf Kick() {
    Buf b = Silence(0.25);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 135 Hz towards 45 Hz and passes 78 Hz after 30 ms. Osc accumulates
        // phase, so the sweep has no jumps.
        double hz = 45 + 90 * std::exp(-t / 0.03);
        b[i] = o.Sine(hz) * Pluck(t, 0.002, 0.08);
    }
    return b;
}

Buf Snare(Noise& rng) {
    Buf b = Silence(0.2);
    Svf f;
    f.Set(1900, 0.8);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        f.Run(rng.White());
        b[i] = (f.bp * 0.9f + 0.3f * o.Sine(210)) * Pluck(t, 0.001, 0.045);
    }
    return b;
}

Buf Hat(Noise& rng) {
    Buf b = Silence(0.06);
    Svf f;
    f.Set(8000, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        f.Run(rng.White());
        b[i] = f.hp * Pluck(t, 0.0005, 0.012);
    }
    return b;
}

// MIDI note numbers: the root feeds the bass, the three tones feed both the pad and the stabs.
struct Chord {
    double root;
    double tones[3];
};

struct Note {
    int bar;
    double start, len;  // eighths
    double midi;
};

// Circular echo: run twice round the loop so the echoes at the start come from its end.
void Echo(Buf& b, size_t delay, float feedback, float wet) {
    // The first pass finds silence before the start; the second reads the tail the first left
    // behind. With the tune's delay there are over 42 repeats in a loop, so feedback of 0.32 has
    // died away and a third pass would add nothing audible. The delay must lie between 1 and n, or
    // the index goes wrong.
    const size_t n = b.size();
    Buf y(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) y[i] = b[i] + feedback * y[(i + n - delay) % n];
    for (size_t i = 0; i < n; ++i) b[i] += (y[i] - b[i]) * wet;
}

}  // namespace

pf::ClipData Music() {
    static const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}},
        F{41, {57, 60, 65}}, Em{40, {59, 64, 67}}, Dm{38, {57, 62, 65}};
    const Chord* bars[kBars] = {&C, &G, &Am, &F, &C, &G, &F, &G, &Am, &Em, &F, &C, &Dm, &G, &C, &G};
    static const Note melody[] = {
        {0, 0, 1, 76},  {0, 1, 1, 79},  {0, 2, 2, 84},  {0, 4, 1, 83},  {0, 5, 1, 81},
        {0, 6, 2, 79},  {1, 0, 2, 74},  {1, 2, 2, 79},  {1, 4, 3, 83},  {1, 7, 1, 81},
        {2, 0, 1, 81},  {2, 1, 1, 79},  {2, 2, 2, 76},  {2, 4, 2, 72},  {2, 6, 2, 76},
        {3, 0, 3, 77},  {3, 3, 1, 76},  {3, 4, 2, 74},  {3, 6, 2, 72},  {4, 0, 1, 76},
        {4, 1, 1, 79},  {4, 2, 2, 84},  {4, 4, 1, 83},  {4, 5, 1, 84},  {4, 6, 2, 86},
        {5, 0, 2, 88},  {5, 2, 2, 86},  {5, 4, 2, 83},  {5, 6, 2, 79},  {6, 0, 2, 81},
        {6, 2, 2, 77},  {6, 4, 2, 81},  {6, 6, 2, 84},  {7, 0, 4, 83},  {7, 4, 2, 79},
        {7, 6, 2, 74},  {8, 0, 2, 72},  {8, 2, 1, 76},  {8, 3, 3, 81},  {8, 6, 2, 79},
        {9, 0, 2, 79},  {9, 2, 1, 76},  {9, 3, 3, 71},  {9, 6, 2, 74},  {10, 0, 2, 77},
        {10, 2, 2, 81}, {10, 4, 3, 84}, {10, 7, 1, 81}, {11, 0, 3, 79}, {11, 3, 1, 76},
        {11, 4, 4, 72}, {12, 0, 2, 74}, {12, 2, 2, 77}, {12, 4, 2, 81}, {12, 6, 2, 77},
        {13, 0, 1, 79}, {13, 1, 1, 81}, {13, 2, 2, 83}, {13, 4, 4, 86}, {14, 0, 2, 84},
        {14, 2, 2, 79}, {14, 4, 2, 76}, {14, 6, 2, 79}, {15, 0, 2, 74}, {15, 2, 2, 77},
        {15, 4, 2, 79}, {15, 6, 1, 71}, {15, 7, 1, 74},
    };
    // The melody gets its own loop so that the echo touches it alone and leaves bass and drums
    // dry.
    Loop lead, band;
    // One generator serves strings, snare and hats in turn, so adding or reordering any of those
    // calls changes the noise in all later ones.
    Noise rng(2025);
    for (const Note& n : melody)
        lead.Add(n.bar * kBar + n.start * kEighth, Marimba(Mtof(n.midi), n.len * kEighth * 0.9),
                 0.34f);
    Echo(lead.b, static_cast<size_t>(std::lround(kEighth * 3 * kRate)), 0.32f, 0.3f);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = *bars[bar];
        double t0 = bar * kBar;
        band.Add(t0, Pad(ch.tones, 3, kBar - 0.1), 0.035f);
        // Off-beat stabs, strummed a hair apart.
        for (int e = 1; e < 8; e += 2)
            for (int k = 0; k < 3; ++k)
                band.Add(t0 + e * kEighth + k * 0.008,
                         String(Mtof(ch.tones[k]), kEighth * 0.8, rng), 0.16f);
        // Bouncy bass: root, root, fifth, octave.
        const double steps[4][2] = {{0, 0}, {3, 0}, {4, 7}, {6, 12}};
        // Each step is a start in eighths and an offset in semitones. Over C (48) the bass plays
        // 48, 48, 55 and 60 on eighths 0, 3, 4 and 6.
        for (const auto& s : steps)
            band.Add(t0 + s[0] * kEighth, Bass(Mtof(ch.root + s[1]), kEighth * 1.1), 0.3f);
        for (int beat = 0; beat < 4; ++beat) {
            double tb = t0 + beat * kBeat;
            if (beat % 2 == 0) band.Add(tb, Kick(), 0.55f);
            if (beat % 2 == 1) band.Add(tb, Snare(rng), 0.16f);
            band.Add(tb, Hat(rng), 0.035f);
            band.Add(tb + kEighth, Hat(rng), 0.07f);
        }
    }
    Buf& mix = band.b;
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += lead.b[i];
    // Gentle tape-like saturation rounds off drum peaks before the level is set.
    float peak = 0;
    // Dividing by the peak drives the loudest sample into tanh at 1.3 whatever the raw sum was.
    // That sample comes out at 0.862 and a half-level one at 0.572, so quiet parts gain on the
    // peaks.
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    for (float& v : mix) v = std::tanh(v / peak * 1.3f);
    peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    pf::ClipData clip;
    clip.sampleRate = kRate;
    clip.samples.resize(mix.size());
    // The peak is measured again because tanh changed it. Finish is not used here, since its fades
    // would leave a dip at the loop point.
    const float gain = 0.7079f * 32767.0f / peak;
    for (size_t i = 0; i < mix.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(mix[i] * gain));
    return clip;
}

}  // namespace popfield::sound
