// The sound effects, one function each. Times in seconds, frequencies in Hz.
#include <algorithm>

#include "content/sound/clips.hpp"
#include "content/sound/synth.hpp"

namespace popfield::sound {

namespace {

double T(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A struck bell or glass: a few partials, each ringing down at its own speed.
void Bell(Buf& b, double at, double hz, double len, float gain, double bright = 1.0) {
    static const double ratios[5] = {1.0, 2.0, 3.01, 4.2, 5.43};
    static const double amps[5] = {1.0, 0.45, 0.25, 0.16, 0.08};
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(len * kRate);
    for (int p = 0; p < 5; ++p) {
        if (hz * ratios[p] > 18000) continue;
        Osc o;
        double tau = len * 0.35 / (1.0 + p * 0.8);
        float a = static_cast<float>(amps[p] * (p == 0 ? 1.0 : bright));
        for (size_t i = 0; i < n && start + i < b.size(); ++i) {
            double t = T(i);
            b[start + i] += gain * a * Pluck(t, 0.002, tau) * o.Sine(hz * ratios[p]);
        }
    }
}

// Short burst of band-passed noise (claps, ticks, crackle).
void NoiseHit(Buf& b, Noise& rng, double at, double len, double hz, double q, float gain) {
    Svf f;
    f.Set(hz, q);
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < b.size(); ++i) {
        f.Run(rng.White());
        b[start + i] += gain * Pluck(T(i), 0.001, len * 0.3) * f.bp;
    }
}

// Tone gliding from f0 to f1 (exponentially) with a shaped envelope.
template <class Wave>
void Glide(Buf& b, double at, double len, double f0, double f1, float gain, double attack,
           double tau, Wave wave) {
    Osc o;
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < b.size(); ++i) {
        double t = T(i);
        double hz = f0 * std::pow(f1 / f0, t / len);
        b[start + i] += gain * Pluck(t, attack, tau) * wave(o, hz);
    }
}
auto kSine = [](Osc& o, double hz) { return o.Sine(hz); };
auto kTri = [](Osc& o, double hz) { return o.Tri(hz); };

}  // namespace

Buf Click() {
    Buf b = Silence(0.07);
    Noise rng(1);
    Glide(b, 0, 0.06, 2100, 1500, 0.8f, 0.0005, 0.009, kSine);
    Glide(b, 0, 0.03, 4200, 3000, 0.2f, 0.0005, 0.004, kSine);
    NoiseHit(b, rng, 0, 0.01, 5000, 1.0, 0.4f);
    return b;
}

// Whoosh: noise through a band-pass that sweeps, swelling and fading.
Buf Swish(double f0, double f1, double len, uint32_t seed) {
    Buf b = Silence(len);
    Noise rng(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = T(i) / len;
        f.Set(f0 * std::pow(f1 / f0, t), 1.4);
        f.Run(rng.White());
        float env = static_cast<float>(std::pow(std::sin(3.14159265 * std::pow(t, 0.7)), 2.0));
        b[i] = env * f.bp;
    }
    return b;
}

Buf Hit() {
    Buf b = Silence(0.18);
    Noise rng(3);
    Glide(b, 0, 0.16, 240, 80, 1.0f, 0.001, 0.045, kSine);
    Glide(b, 0, 0.05, 950, 700, 0.35f, 0.0005, 0.012, kTri);
    NoiseHit(b, rng, 0, 0.03, 1800, 0.9, 0.6f);
    return b;
}

// Sad trombone: four falling notes, each with a wah from a filter that opens and closes.
Buf GameOver() {
    Buf b = Silence(2.3);
    const double notes[4] = {67, 66, 65, 64};
    const double starts[4] = {0.0, 0.38, 0.76, 1.14};
    const double lens[4] = {0.34, 0.34, 0.34, 1.0};
    for (int k = 0; k < 4; ++k) {
        Osc o;
        Svf f;
        size_t s0 = static_cast<size_t>(starts[k] * kRate);
        size_t n = static_cast<size_t>((lens[k] + 0.12) * kRate);
        for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
            double t = T(i);
            double wobble = k == 3 ? 0.25 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3) : 0.0;
            double hz = Mtof(notes[k] - 12 + wobble - (k == 3 ? 0.6 * t : 0.15 * t));
            double wah = std::sin(3.14159265 * std::min(1.0, t / lens[k]));
            f.Set(300 + 1500 * wah, 2.0);
            f.Run(o.Saw(hz));
            b[s0 + i] += 0.6f * Gate(t, 0.03, lens[k], 0.12) * f.lp;
        }
    }
    return b;
}

// Two warning beeps, the second lower.
Buf Alert() {
    Buf b = Silence(0.62);
    const double hz[2] = {988, 784};
    for (int k = 0; k < 2; ++k) {
        Osc o, o2;
        size_t s0 = static_cast<size_t>(k * 0.24 * kRate);
        size_t n = static_cast<size_t>(0.3 * kRate);
        for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
            double t = T(i);
            float env = Gate(t, 0.008, 0.16, 0.08);
            b[s0 + i] += env * (0.7f * o.Tri(hz[k]) + 0.3f * o2.Sine(hz[k] * 2));
        }
    }
    return b;
}

// Coin pickup: the classic short-long pair, with a second coin for a jingle.
Buf Coins() {
    Buf b = Silence(0.85);
    Bell(b, 0.0, Mtof(83), 0.1, 0.5f, 0.6);
    Bell(b, 0.07, Mtof(88), 0.7, 0.7f, 0.6);
    Bell(b, 0.16, Mtof(90), 0.6, 0.35f, 0.5);
    Bell(b, 0.24, Mtof(95), 0.55, 0.25f, 0.4);
    return b;
}

// Level won: a rising arpeggio into a bright held chord, with glitter on top.
Buf WinSound() {
    Buf b = Silence(2.4);
    const double arp[5] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) Bell(b, k * 0.09, Mtof(arp[k]), 0.6, 0.45f, 0.8);
    for (double m : {72.0, 76.0, 79.0, 84.0}) {
        Osc o, o2;
        size_t s0 = static_cast<size_t>(0.45 * kRate);
        for (size_t i = 0; s0 + i < b.size(); ++i) {
            double t = T(i);
            float env = Gate(t, 0.05, 1.2, 0.7);
            b[s0 + i] += 0.16f * env * (o.Tri(Mtof(m)) + 0.3f * o2.Sine(Mtof(m) * 2.003));
        }
    }
    Noise rng(9);
    for (int k = 0; k < 14; ++k) {
        double at = 0.45 + rng.Range(0.0f, 1.3f);
        Bell(b, at, Mtof(96 + std::floor(rng.Range(0, 8))), 0.3, 0.12f, 0.3);
    }
    return b;
}

// Applause: many random claps (noise bursts at varied pitches) over a soft crowd wash.
Buf Applause() {
    const double len = 2.2;
    Buf b = Silence(len);
    Noise rng(11);
    for (int k = 0; k < 260; ++k) {
        double at = rng.Range(0.0f, 1.85f);
        // Fewer claps as it dies away.
        if (at > 1.2 && rng.Unit() < (at - 1.2) / 0.7) continue;
        NoiseHit(b, rng, at, 0.03, rng.Range(800, 2400), 1.3, rng.Range(0.3f, 1.0f));
    }
    Svf wash;
    wash.Set(1500, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        wash.Run(rng.White());
        b[i] += 0.08f * wash.bp;
        b[i] *= Gate(T(i), 0.12, len - 0.6, 0.55);
    }
    return b;
}

// "Uh-oh": two falling sung notes through vowel formants.
Buf OutOfMoves() {
    Buf b = Silence(1.1);
    const double notes[2] = {76, 69};
    const double starts[2] = {0.0, 0.3};
    const double lens[2] = {0.22, 0.5};
    for (int k = 0; k < 2; ++k) {
        Osc o;
        Svf f1, f2;
        f1.Set(600, 5);
        f2.Set(1000, 6);
        size_t s0 = static_cast<size_t>(starts[k] * kRate);
        size_t n = static_cast<size_t>((lens[k] + 0.2) * kRate);
        for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
            double t = T(i);
            double hz = Mtof(notes[k] - 12 - 1.2 * t / lens[k] + 0.15 * std::sin(kTau * 6 * t));
            float x = o.Saw(hz);
            f1.Run(x);
            f2.Run(x);
            b[s0 + i] += Gate(t, 0.02, lens[k], 0.18) * (f1.bp + 0.6f * f2.bp);
        }
    }
    return b;
}

// Combo n of 7: a chirp up into a bell note that climbs a pentatonic ladder.
Buf Combo(int n) {
    static const double ladder[7] = {72, 74, 76, 79, 81, 84, 86};
    double m = ladder[std::min(std::max(n, 1), 7) - 1];
    Buf b = Silence(0.55);
    Glide(b, 0, 0.04, Mtof(m - 5), Mtof(m), 0.35f, 0.002, 0.03, kTri);
    Bell(b, 0.02, Mtof(m), 0.5, 0.7f, 0.5 + n * 0.07);
    Bell(b, 0.02, Mtof(m + 7), 0.4, 0.1f + n * 0.035f, 0.4);
    if (n >= 5) Bell(b, 0.08, Mtof(m + 12), 0.35, 0.15f, 0.3);
    return b;
}

// Spider shows up: a quick chitter of frequency-modulated chirps.
Buf Bug() {
    Buf b = Silence(0.6);
    Noise rng(13);
    for (int k = 0; k < 9; ++k) {
        double at = k * 0.055 + rng.Range(0.0f, 0.01f);
        double f = rng.Range(2000, 3200);
        Osc car, mod;
        size_t s0 = static_cast<size_t>(at * kRate);
        size_t n = static_cast<size_t>(0.04 * kRate);
        for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
            double t = T(i);
            double hz = f * (1.0 + 0.3 * t / 0.04) + 400 * mod.Sine(90);
            b[s0 + i] += 0.5f * Pluck(t, 0.003, 0.012) * car.Sine(hz);
        }
    }
    Glide(b, 0.48, 0.11, 1800, 2600, 0.4f, 0.01, 0.04, kSine);
    return b;
}

// Spider leaves: a puff of falling noise, a dropping squeak and a last twinkle.
Buf BugGone() {
    Buf b = Silence(0.75);
    Noise rng(17);
    Svf f;
    for (size_t i = 0; i < static_cast<size_t>(0.35 * kRate); ++i) {
        double t = T(i);
        f.Set(3500 * std::pow(400.0 / 3500.0, t / 0.35), 1.2);
        f.Run(rng.White());
        b[i] += 0.7f * Pluck(t, 0.005, 0.09) * f.bp;
    }
    Osc o, vib;
    for (size_t i = 0; i < static_cast<size_t>(0.4 * kRate); ++i) {
        double t = T(i);
        double hz = 1300 * std::pow(300.0 / 1300.0, t / 0.4) * (1 + 0.03 * vib.Sine(22));
        b[i] += 0.35f * Gate(t, 0.01, 0.3, 0.09) * o.Sine(hz);
    }
    Bell(b, 0.38, Mtof(96), 0.35, 0.3f, 0.4);
    return b;
}

// Ball pop: a bubble whose pitch jumps up as it bursts, plus a tiny click.
Buf Pop() {
    Buf b = Silence(0.13);
    Noise rng(19);
    Glide(b, 0, 0.06, 500, 1500, 0.9f, 0.0008, 0.02, kSine);
    NoiseHit(b, rng, 0, 0.012, 3500, 1.0, 0.35f);
    return b;
}

// Boiling: a pot of small bubbles rising through a low simmer.
Buf Boiling() {
    const double len = 2.0;
    Buf b = Silence(len);
    Noise rng(23);
    for (int k = 0; k < 55; ++k) {
        double at = rng.Range(0.0f, static_cast<float>(len - 0.1));
        double f0 = rng.Range(250, 800);
        double d = rng.Range(0.02f, 0.06f);
        Glide(b, at, d, f0, f0 * rng.Range(1.6f, 2.4f), rng.Range(0.25f, 0.6f), 0.002, d * 0.4,
              kSine);
    }
    Svf f;
    f.Set(280, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        f.Run(rng.White());
        b[i] += 0.25f * f.lp;
        b[i] *= Gate(T(i), 0.15, len - 0.45, 0.4);
    }
    return b;
}

// Creaking wheel: stick-slip pulses whose rate wanders, ringing wooden resonances.
Buf CreakWheel() {
    const double len = 1.2;
    Buf b = Silence(len);
    Noise rng(29);
    Svf r1, r2, r3;
    r1.Set(620, 14);
    r2.Set(1180, 12);
    r3.Set(2300, 10);
    double next = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = T(i);
        float x = 0;
        if (t >= next) {
            double rate = 35 + 55 * std::sin(3.14159265 * t / len) + rng.Range(-8, 8);
            next = t + 1.0 / rate;
            x = rng.Range(0.6f, 1.0f);
        }
        r1.Run(x);
        r2.Run(x);
        r3.Run(x);
        b[i] = Gate(t, 0.08, len - 0.3, 0.25) * (r1.bp + 0.7f * r2.bp + 0.35f * r3.bp);
    }
    return b;
}

// Electric spark: dense crackle thinning out, over a thin high shimmer.
Buf Spark() {
    const double len = 0.5;
    Buf b = Silence(len);
    Noise rng(31);
    Svf hp;
    hp.Set(3000, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = T(i);
        float density = static_cast<float>(0.25 * std::exp(-t / 0.12));
        float x = rng.Unit() < density ? rng.White() : 0.0f;
        hp.Run(x);
        b[i] += 1.4f * hp.hp * Gate(t, 0.002, len - 0.15, 0.14);
    }
    Glide(b, 0, 0.3, 5200, 7000, 0.12f, 0.005, 0.08, kSine);
    return b;
}

// A star earned: a sparkling rise into a bright bell fifth.
Buf ScoringStar() {
    Buf b = Silence(1.0);
    Glide(b, 0, 0.12, Mtof(79), Mtof(91), 0.25f, 0.01, 0.08, kTri);
    Bell(b, 0.08, Mtof(88), 0.9, 0.6f, 0.8);
    Bell(b, 0.08, Mtof(95), 0.8, 0.35f, 0.6);
    Bell(b, 0.2, Mtof(100), 0.5, 0.15f, 0.4);
    return b;
}

// A ball lands in a pot: one clean ding.
Buf Scoring() {
    Buf b = Silence(0.4);
    Bell(b, 0, Mtof(91), 0.38, 0.8f, 0.45);
    return b;
}

// Explosion: a sharp crack, a falling boom and a rumble whose filter closes.
Buf Boom() {
    const double len = 1.8;
    Buf b = Silence(len);
    Noise rng(37);
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = T(i);
        lp.Set(200 + 4000 * std::exp(-t / 0.12), 0.8);
        lp.Run(rng.White());
        b[i] += 0.9f * Pluck(t, 0.002, 0.35) * lp.lp;
    }
    Glide(b, 0, 0.9, 95, 32, 1.0f, 0.003, 0.25, kSine);
    NoiseHit(b, rng, 0, 0.02, 5000, 0.8, 0.5f);
    return b;
}

// Black hole: a wobbling resonant whoosh spiralling down, over a falling hum.
Buf BlackHole() {
    const double len = 2.0;
    Buf b = Silence(len);
    Noise rng(41);
    Svf bp;
    Osc lfo, tone, sub;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = T(i);
        double u = t / len;
        double wob = 1.0 + 0.25 * lfo.Sine(7.0 - 5.0 * u);
        bp.Set(2200 * std::pow(120.0 / 2200.0, u) * wob, 4.0);
        bp.Run(rng.White());
        float env = Gate(t, 0.35, len - 0.75, 0.4);
        double hz = 420 * std::pow(55.0 / 420.0, u);
        float hum = 0.3f * tone.Sine(hz) * static_cast<float>(0.6 + 0.4 * std::sin(kTau * 9 * t)) +
                    0.25f * sub.Sine(hz * 0.5);
        b[i] = env * (1.1f * bp.bp + hum);
    }
    return b;
}

}  // namespace popfield::sound
