#pragma once
// The little synthesiser behind every clip: oscillators, envelopes, noise from our own
// generator (so every standard library gives the same bytes), filters and the final polish.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/clip_data.hpp"

namespace popfield::sound {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 6.283185307179586;
using Buf = std::vector<float>;

inline Buf Silence(double seconds) {
    return Buf(static_cast<size_t>(seconds * kRate + 0.5), 0.0f);
}
inline double Mtof(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// xorshift32: white noise in -1..1 and uniform picks.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed * 747796405u + 2891336453u) {
        if (s == 0) s = 1;
    }
    uint32_t Bits() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Unit() { return (Bits() >> 8) * (1.0f / 16777216.0f); }
    float White() { return Unit() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// Phase-accumulating oscillator; frequency may change every sample.
struct Osc {
    double phase = 0;  // turns
    float Step(double hz) {
        double p = phase;
        phase += hz / kRate;
        phase -= std::floor(phase);
        return static_cast<float>(p);
    }
    float Sine(double hz) { return static_cast<float>(std::sin(kTau * Step(hz))); }
    float Tri(double hz) {
        float p = Step(hz);
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    // Band-limited saw (polyBLEP) so bright tones do not alias into hiss.
    float Saw(double hz) {
        double dt = hz / kRate;
        double p = Step(hz);
        double v = 2.0 * p - 1.0;
        if (p < dt) {
            double t = p / dt;
            v -= t + t - t * t - 1.0;
        } else if (p > 1.0 - dt) {
            double t = (p - 1.0) / dt;
            v -= t * t + t + t + 1.0;
        }
        return static_cast<float>(v);
    }
};

// Linear attack then exponential decay (tau seconds).
inline float Pluck(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}
// Attack, hold for len, release; smooth ends.
inline float Gate(double t, double attack, double len, double release) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(3.14159265 * t / attack));
    if (t < len) return 1;
    if (t < len + release)
        return static_cast<float>(0.5 + 0.5 * std::cos(3.14159265 * (t - len) / release));
    return 0;
}

// Zero-delay state-variable filter; stable while its cutoff moves.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    float lp = 0, bp = 0, hp = 0;
    void Set(double hz, double q) {
        hz = std::fmin(std::fmax(hz, 10.0), kRate * 0.45);
        double g = std::tan(3.14159265358979 * hz / kRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Run(float x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = static_cast<float>(v2);
        bp = static_cast<float>(v1);
        hp = static_cast<float>(x - k * v1 - v2);
    }
};

// Adds src into dst starting at sample `at`, scaled.
void MixInto(Buf& dst, const Buf& src, size_t at, float gain = 1.0f);
// Removes DC, fades both ends, peaks at -3 dBFS and rounds to 16 bits.
pf::ClipData Finish(Buf b, double fadeInMs = 2.0, double fadeOutMs = 12.0);

}  // namespace popfield::sound
