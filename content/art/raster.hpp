#pragma once
// The drawing kit behind every picture: a float canvas, signed-distance shapes with analytic
// anti-aliasing (coverage from the distance in pixels), gradients, blur for shadows and noise.
// Coordinates are pixels, x right, y DOWN (rows top to bottom), pixel centres at +0.5.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/image.hpp"

namespace popfield::art {

inline constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 Rotate(V2 p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// Pixel coverage of a shape whose signed distance (in pixels) at the pixel centre is d.
inline float Cover(float d) {
    return Clamp01(0.5f - d);
}
// Same with a wider soft edge of w pixels (w >= 1).
inline float CoverSoft(float d, float w) {
    return Clamp01(0.5f - d / w);
}

// ---- colour (straight alpha, 0..1, sRGB values as the artist picks them) ----
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Rgba WithAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
inline Rgba Lighter(Rgba c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Rgba Darker(Rgba c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
Rgba Hsv(float h, float s, float v, float a = 1.0f);  // h in turns

struct Stop {
    float t;
    Rgba c;
};
template <size_t N>
Rgba Ramp(const Stop (&s)[N], float t) {
    if (t <= s[0].t) return s[0].c;
    for (size_t i = 1; i < N; ++i)
        if (t <= s[i].t) return Mix(s[i - 1].c, s[i].c, (t - s[i - 1].t) / (s[i].t - s[i - 1].t));
    return s[N - 1].c;
}

// ---- signed distances (negative inside), in whatever units p is in ----
inline float SdCircle(V2 p, float r) {
    return Length(p) - r;
}
inline float SdBox(V2 p, V2 half, float round = 0) {
    float qx = std::fabs(p.x) - half.x + round, qy = std::fabs(p.y) - half.y + round;
    return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) -
           round;
}
inline float SdSegment(V2 p, V2 a, V2 b) {
    V2 pa = p - a, ba = b - a;
    float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Length(pa - ba * h);
}
// Close approximation, good enough for antialiased edges.
inline float SdEllipse(V2 p, V2 r) {
    float k0 = Length({p.x / r.x, p.y / r.y});
    float k1 = Length({p.x / (r.x * r.x), p.y / (r.y * r.y)});
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
}
float SdPolygon(const V2* v, int n, V2 p);
// Star with n points of outer radius r pointing up (y down); m in [2, n]: 2 is spiky, n is a
// polygon.
float SdStar(V2 p, float r, int n, float m);
// Shape built by offsetting a star's outline: a chubby star with rounded points.
inline float SdRoundStar(V2 p, float r, float round, int n = 5, float m = 2.6f) {
    return SdStar(p, r - round, n, m) - round;
}
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Inter(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float SmoothUnion(float a, float b, float k) {
    float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return Lerp(b, a, h) - k * h * (1.0f - h);
}

// ---- noise ----
uint32_t Hash(uint32_t x);
inline uint32_t Hash2(int x, int y, uint32_t seed) {
    return Hash(static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                seed * 0xcb1ab31fu);
}
inline float HashUnit(int x, int y, uint32_t seed) {
    return (Hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}
// Smooth value noise in 0..1; period > 0 makes it tile with that period (in lattice cells).
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

// Tiny deterministic generator for scattering things.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// ---- canvas ----
enum class Blend { Over, Atop, Erase, Add };

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
    int w() const { return w_; }
    int h() const { return h_; }
    float* at(int x, int y) { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }

    // Paints colour paint(x, y) with weight coverage(x, y) into the box [x0,x1) x [y0,y1).
    template <class Cov, class Paint>
    void Draw(float bx0, float by0, float bx1, float by1, Cov&& coverage, Paint&& paint,
              Blend mode = Blend::Over) {
        int x0 = std::max(0, static_cast<int>(std::floor(bx0)));
        int y0 = std::max(0, static_cast<int>(std::floor(by0)));
        int x1 = std::min(w_, static_cast<int>(std::ceil(bx1)));
        int y1 = std::min(h_, static_cast<int>(std::ceil(by1)));
        for (int y = y0; y < y1; ++y) {
            float fy = y + 0.5f;
            float* d = at(x0, y);
            for (int x = x0; x < x1; ++x, d += 4) {
                float fx = x + 0.5f;
                float c = coverage(fx, fy);
                if (c <= 0.0f) continue;
                Rgba s = paint(fx, fy);
                Put(d, s, std::min(c, 1.0f) * s.a, mode);
            }
        }
    }
    template <class Cov, class Paint>
    void Draw(Cov&& coverage, Paint&& paint, Blend mode = Blend::Over) {
        Draw(0.0f, 0.0f, static_cast<float>(w_), static_cast<float>(h_), coverage, paint, mode);
    }
    // Shape given by a pixel-space signed distance, filled with paint.
    template <class Sdf, class Paint>
    void Fill(float bx0, float by0, float bx1, float by1, Sdf&& sdf, Paint&& paint,
              Blend mode = Blend::Over) {
        Draw(
            bx0, by0, bx1, by1, [&](float x, float y) { return Cover(sdf(x, y)); }, paint, mode);
    }

    // Lays other (same size) over this canvas.
    void Over(const Canvas& other, float opacity = 1.0f);
    // Paints a blurred, offset copy of other's alpha in colour c (a drop shadow or glow).
    void ShadowOf(const Canvas& other, float dx, float dy, float blur, Rgba c);
    void Blur(float radius);
    pf::Image ToImage(float pixelsPerUnit, float pivotX = 0.5f, float pivotY = 0.5f) const;

  private:
    static void Put(float* d, const Rgba& s, float a, Blend mode) {
        switch (mode) {
            case Blend::Over: {
                float ia = 1.0f - a;
                d[0] = s.r * a + d[0] * ia;
                d[1] = s.g * a + d[1] * ia;
                d[2] = s.b * a + d[2] * ia;
                d[3] = a + d[3] * ia;
                break;
            }
            case Blend::Atop: {
                float ia = 1.0f - a, da = d[3];
                d[0] = s.r * a * da + d[0] * ia;
                d[1] = s.g * a * da + d[1] * ia;
                d[2] = s.b * a * da + d[2] * ia;
                break;
            }
            case Blend::Erase: {
                float ia = 1.0f - a;
                d[0] *= ia, d[1] *= ia, d[2] *= ia, d[3] *= ia;
                break;
            }
            case Blend::Add:
                d[0] += s.r * a, d[1] += s.g * a, d[2] += s.b * a;
                d[3] = std::min(1.0f, d[3] + a);
                break;
        }
    }
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

// Three box passes, close to a Gaussian of sigma about radius.
void BlurPlane(std::vector<float>& v, int w, int h, int radius);

}  // namespace popfield::art
