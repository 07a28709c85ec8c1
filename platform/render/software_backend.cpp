// Our own software rasteriser. SDL's software renderer scales, tints and turns each sprite on
// every draw (about 45 ms for a field of 1,600 balls at 720 x 1280); here each texture is
// prepared once per drawn size, turn and flip (premultiplied, resampled with an area filter,
// with the opaque run of every row noted), so a frame is mostly row copies.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unordered_map>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/memory.hpp"
#include "platform/render/backend.hpp"
#include "platform/render/blit_clip.hpp"

namespace pf {

namespace {

// Pixels are premultiplied ARGB in a uint32 (0xAARRGGBB).
inline uint32_t PackPremul(float r, float g, float b, float a) {
    auto q = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}
inline uint32_t PremulColor(Color c) {
    float a = Mathf::Clamp01(c.a);
    return PackPremul(c.r * a, c.g * a, c.b * a, a);
}
// d * k / 255 for all four channels, two at a time, rounded.
inline uint32_t ScalePixel(uint32_t d, uint32_t k) {
    uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}
inline uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    return s + ScalePixel(d, 255 - a);
}
// Blends a run of premultiplied pixels over the destination, four at a time where SSE2 is
// there (the same rounding as ScalePixel); the browser build takes the plain loop.
inline void OverRun(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255),
                  c128 = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        __m128i ialo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
        __m128i iahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
        ialo = _mm_sub_epi16(c255, ialo);
        iahi = _mm_sub_epi16(c255, iahi);
        __m128i tlo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), ialo), c128);
        __m128i thi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iahi), c128);
        tlo = _mm_srli_epi16(_mm_add_epi16(tlo, _mm_srli_epi16(tlo, 8)), 8);
        thi = _mm_srli_epi16(_mm_add_epi16(thi, _mm_srli_epi16(thi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_add_epi8(sv, _mm_packus_epi16(tlo, thi)));
    }
#endif
    for (; i < n; ++i) d[i] = Over(s[i], d[i]);
}

// A coordinate that converts to int without overflow; NaN is not one. Anything this far out is
// off the target anyway.
inline bool Near(float v) {
    return std::fabs(v) < 1e7f;
}

// Channel multipliers 0..256, alpha last.
struct Tint {
    uint32_t r, g, b, a;
    bool plain() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};
inline Tint MakeTint(Color c) {
    auto m = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 256.0f + 0.5f); };
    float a = Mathf::Clamp01(c.a);
    return {m(c.r * a), m(c.g * a), m(c.b * a), m(a)};
}
inline uint32_t Modulate(uint32_t s, const Tint& t) {
    uint32_t a = ((s >> 24) * t.a) >> 8;
    uint32_t r = (((s >> 16) & 255) * t.r) >> 8;
    uint32_t g = (((s >> 8) & 255) * t.g) >> 8;
    uint32_t b = ((s & 255) * t.b) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct RowSpan {
    int l = 0, r = 0;    // pixels with any alpha
    int sl = 0, sr = 0;  // the longest opaque run inside
};

struct Prepared {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::vector<RowSpan> rows;
    uint64_t lastUsed = 0;
    bool forHidden = false;  // made ready for a part not shown yet
    size_t bytes() const { return px.size() * 4 + rows.size() * sizeof(RowSpan) + 64; }
};

struct Key {
    uint64_t tex;
    uint32_t version;
    int sx, sy, sw, sh;
    int w, h;
    int angle;
    int flip;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = k.tex * 0x9E3779B97F4A7C15ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
        mix(k.version);
        mix(static_cast<uint64_t>(k.sx) | (static_cast<uint64_t>(k.sy) << 32));
        mix(static_cast<uint64_t>(k.sw) | (static_cast<uint64_t>(k.sh) << 32));
        mix(static_cast<uint64_t>(k.w) | (static_cast<uint64_t>(k.h) << 32));
        mix(static_cast<uint64_t>(k.angle) | (static_cast<uint64_t>(k.flip) << 32));
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Weights of a 1D resampling from n source samples to m: an area filter when shrinking,
// linear when growing.
struct Taps {
    int first;
    std::vector<float> w;
};
std::vector<Taps> MakeTaps(int n, int m) {
    std::vector<Taps> out(static_cast<size_t>(m));
    const double scale = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        Taps& t = out[static_cast<size_t>(i)];
        if (scale > 1.0) {
            double a = i * scale, b = (i + 1) * scale;
            int s0 = static_cast<int>(std::floor(a)),
                s1 = std::min(n, static_cast<int>(std::ceil(b)));
            t.first = s0;
            for (int s = s0; s < s1; ++s) {
                double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
                t.w.push_back(static_cast<float>(cover / scale));
            }
        } else {
            double c = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - s0);
            int a = std::clamp(s0, 0, n - 1), b = std::clamp(s0 + 1, 0, n - 1);
            if (a == b) {
                t.first = a;
                t.w = {1.0f};
            } else {
                t.first = a;
                t.w = {1.0f - f, f};
            }
        }
    }
    return out;
}

class SoftwareBackend final : public RenderBackend, public TextureObserver {
  public:
    SoftwareBackend(int w, int h) : w_(std::max(w, 1)), h_(std::max(h, 1)) {
        px_.assign(static_cast<size_t>(w_) * h_, 0xFF000000u);
        AddTextureObserver(this);
    }
    ~SoftwareBackend() override { RemoveTextureObserver(this); }

    const char* name() const override { return "software"; }
    int width() const override { return w_; }
    int height() const override { return h_; }

    void Begin(Color clear) override {
        ++frame_;
        Trim();
        std::fill(px_.begin(), px_.end(), PremulColor(clear));
    }

    void DrawQuad(const QuadCmd& q) override { Quad(q, Mode::Draw); }

    void PrepareQuad(const QuadCmd& q, bool onlyKeep) override {
        if (q.texture) Quad(q, onlyKeep ? Mode::Keep : Mode::Prepare);
    }
    bool Prepares() const override { return true; }
    size_t preparedBytes() const override { return bytes_; }

    void DrawTriangles(const Vertex2D* v, int n) override {
        for (int i = 0; i + 2 < n; i += 3) FillTriangle(v[i], v[i + 1], v[i + 2]);
    }

  private:
    // Draw; make the picture without drawing it; only mark a picture already made as in use.
    enum class Mode { Draw, Prepare, Keep };

    void Quad(const QuadCmd& q, Mode mode) {
        if (!Near(q.x) || !Near(q.y) || !Near(q.w) || !Near(q.h) || !std::isfinite(q.angle)) return;
        if (!q.texture) {
            DrawSolidQuad(q);
            return;
        }
        const Image& img = q.texture->image();
        if (img.empty() || q.texture->pixelsTaken()) return;
        // Whole-degree turns; small pictures (particles) in steps of 10, which nobody can tell
        // apart.
        const int step = std::max(q.w, q.h) < 48 ? 10 : 1;
        int angle = static_cast<int>(std::lround(q.angle / step)) * step % 360;
        if (angle < 0) angle += 360;
        // Unturned quads take their edges from rounding, so touching quads (nine-slices) meet
        // without a gap or an overlap.
        const int ex0 = static_cast<int>(std::lround(q.x)),
                  ey0 = static_cast<int>(std::lround(q.y));
        int dw = angle == 0 ? static_cast<int>(std::lround(q.x + q.w)) - ex0
                            : static_cast<int>(std::lround(q.w));
        int dh = angle == 0 ? static_cast<int>(std::lround(q.y + q.h)) - ey0
                            : static_cast<int>(std::lround(q.h));
        if (dw <= 0 || dh <= 0) return;
        if (dw > kMaxSide || dh > kMaxSide) {
            if (!warnedHuge_)
                Log("render", "software renderer skips a quad larger than 4096 pixels");
            warnedHuge_ = true;
            return;
        }
        const float cx = q.x + q.w * 0.5f, cy = q.y + q.h * 0.5f;
        const float radius =
            0.5f * std::sqrt(static_cast<float>(dw) * dw + static_cast<float>(dh) * dh) + 1;
        if (cx + radius < 0 || cy + radius < 0 || cx - radius > w_ || cy - radius > h_) return;

        Key key{q.texture->id(),
                q.texture->version(),
                0,
                0,
                0,
                0,
                dw,
                dh,
                angle,
                (q.flipX ? 1 : 0) | (q.flipY ? 2 : 0)};
        key.sx = std::clamp(static_cast<int>(std::lround(q.src.x)), 0, img.width - 1);
        key.sy = std::clamp(static_cast<int>(std::lround(q.src.y)), 0, img.height - 1);
        key.sw = std::clamp(static_cast<int>(std::lround(q.src.width)), 1, img.width - key.sx);
        key.sh = std::clamp(static_cast<int>(std::lround(q.src.height)), 1, img.height - key.sy);

        if (mode == Mode::Keep) {
            if (auto it = cache_.find(key); it != cache_.end()) {
                it->second.lastUsed = frame_;
                it->second.forHidden = true;
            }
            return;
        }
        Prepared* p = Lookup(key, img);
        p->lastUsed = frame_;
        if (mode == Mode::Prepare) {
            p->forHidden = true;
            return;
        }
        int ox = angle == 0 ? ex0 : static_cast<int>(std::floor(cx - p->w * 0.5f + 0.5f));
        int oy = angle == 0 ? ey0 : static_cast<int>(std::floor(cy - p->h * 0.5f + 0.5f));
        Blit(*p, ox, oy, MakeTint(q.tint));
    }

  public:
    bool ReadPixels(Image& out) override {
        out = Image(w_, h_);
        for (size_t i = 0; i < px_.size(); ++i) {
            uint32_t p = px_[i];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            uint8_t* o = &out.rgba[i * 4];
            o[0] = static_cast<uint8_t>(r);
            o[1] = static_cast<uint8_t>(g);
            o[2] = static_cast<uint8_t>(b);
            o[3] = static_cast<uint8_t>(a);
        }
        return true;
    }

    const uint32_t* FramePixels() const override { return px_.data(); }

    void OnTextureDestroyed(uint64_t id) override {
        for (auto it = cache_.begin(); it != cache_.end();) {
            it = it->first.tex == id ? Forget(it) : std::next(it);
        }
        for (auto it = families_.begin(); it != families_.end();)
            it = it->first.tex == id ? families_.erase(it) : std::next(it);
        memoValid_ = false;
    }

  private:
    static constexpr int kMaxSide = 4096;
    // Past this, copies neither drawn in the last frame nor made for hidden parts go at once
    // (a win's animations leave hundreds).
    static constexpr size_t kBudget = 12u << 20;
    static constexpr uint64_t kMaxIdleFrames = 600;
    // What one picture may hold in copies at other sizes and turns.
    static constexpr size_t kFamilyBudget = 1u << 20;
    static constexpr uint64_t kSupersededFrames = 60;

    Prepared* Lookup(const Key& key, const Image& img) {
        // Runs of the same sprite (a field of balls) skip the hash.
        if (memoValid_ && memoKey_ == key) return memo_;
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            it = cache_.emplace(key, Prepare(key, img)).first;
            bytes_ += it->second.bytes();
            Crowd(key);
        }
        memoKey_ = key;
        memo_ = &it->second;
        memoValid_ = true;
        return memo_;
    }

    using Cache = std::unordered_map<Key, Prepared, KeyHash>;
    Cache::iterator Forget(Cache::iterator it) {
        bytes_ -= it->second.bytes();
        return cache_.erase(it);
    }

    // A picture that keeps turning (a wheel) or growing (a popup opening) would leave a copy
    // behind at every angle and size it passed; past a megabyte a picture's copies go,
    // the least recently drawn first. Those made for hidden parts stay: they are there so that
    // a popup's first frame has them.
    void Crowd(const Key& key) {
        Key family = key;
        family.w = family.h = family.angle = -1;
        std::vector<Key>& variants = families_[family];
        variants.push_back(key);
        size_t total = 0;
        for (auto v = variants.begin(); v != variants.end();) {
            auto it = cache_.find(*v);
            if (it == cache_.end()) {
                v = variants.erase(v);  // trimmed since
                continue;
            }
            total += it->second.bytes();
            ++v;
        }
        while (total > kFamilyBudget) {
            auto victim = cache_.end();
            size_t at = 0;
            for (size_t i = 0; i < variants.size(); ++i) {
                auto it = cache_.find(variants[i]);
                if (variants[i] == key || it->second.forHidden || it->second.lastUsed >= frame_)
                    continue;
                if (victim == cache_.end() || it->second.lastUsed < victim->second.lastUsed) {
                    victim = it;
                    at = i;
                }
            }
            if (victim == cache_.end()) break;
            total -= victim->second.bytes();
            Forget(victim);
            variants.erase(variants.begin() + static_cast<std::ptrdiff_t>(at));
            memoValid_ = false;
        }
    }

    void Trim() {
        const bool periodic = frame_ % 60 == 0;
        if (bytes_ <= kBudget && !periodic) return;
        // A copy its picture has since been drawn past (a size an opening popup went through)
        // goes after a second; only what is drawn, or made ready for a hidden part, stays.
        for (auto f = families_.begin(); periodic && f != families_.end();) {
            std::vector<Key>& variants = f->second;
            uint64_t latest = 0;
            for (const Key& k : variants)
                if (auto it = cache_.find(k); it != cache_.end())
                    latest = std::max(latest, it->second.lastUsed);
            for (auto v = variants.begin(); v != variants.end();) {
                auto it = cache_.find(*v);
                if (it != cache_.end() && (it->second.forHidden || it->second.lastUsed >= latest ||
                                           it->second.lastUsed + kSupersededFrames >= frame_)) {
                    ++v;
                    continue;
                }
                if (it != cache_.end()) Forget(it);
                v = variants.erase(v);
            }
            f = variants.empty() ? families_.erase(f) : std::next(f);
        }
        for (auto it = cache_.begin(); it != cache_.end();) {
            bool idle = it->second.lastUsed + kMaxIdleFrames < frame_;
            bool overBudget =
                bytes_ > kBudget && it->second.lastUsed + 1 < frame_ && !it->second.forHidden;
            it = idle || overBudget ? Forget(it) : std::next(it);
        }
        // What went (here and elsewhere) is handed back to the system, else the process keeps
        // its largest size for good.
        if (periodic) ReleaseFreeMemory();
        memoValid_ = false;
    }

    static Prepared Prepare(const Key& k, const Image& img) {
        // Unscaled and unturned (a backdrop drawn at its own size): the resampling would give
        // back each texel as it is, so the texels are packed straight from the source.
        if (k.angle == 0 && k.sw == k.w && k.sh == k.h) return PrepareUnscaled(k, img);
        if (k.angle == 0 && k.sw == k.w) return PrepareColumns(k, img);
        // Resample: rows, then columns, a source row at a time, so that no float copy of the
        // whole picture is made (a full-screen picture's would take tens of megabytes). A pass
        // along an axis whose size stays would only give back its input, so it is skipped.
        const int sw = k.sw, sh = k.sh, dw = k.w, dh = k.h;
        const auto tx = sw == dw ? std::vector<Taps>() : MakeTaps(sw, dw);
        const auto ty = sh == dh ? std::vector<Taps>() : MakeTaps(sh, dh);
        // Source row j (premultiplied), resampled to dw pixels of four floats.
        auto rowAt = [&](int j, std::vector<float>& out) {
            out.resize(static_cast<size_t>(dw) * 4);
            auto texel = [&](int x, float v[4]) {
                const uint8_t* s = img.at(k.sx + x, k.sy + j);
                const float a = FromByte(s[3]);
                v[0] = FromByte(s[0]) * a;
                v[1] = FromByte(s[1]) * a;
                v[2] = FromByte(s[2]) * a;
                v[3] = a;
            };
            for (int x = 0; x < dw; ++x) {
                float* acc = &out[static_cast<size_t>(x) * 4];
                if (sw == dw) {
                    texel(x, acc);
                    continue;
                }
                const Taps& t = tx[static_cast<size_t>(x)];
                acc[0] = acc[1] = acc[2] = acc[3] = 0;
                for (size_t i = 0; i < t.w.size(); ++i) {
                    float v[4];
                    texel(t.first + static_cast<int>(i), v);
                    for (int c = 0; c < 4; ++c) acc[c] += v[c] * t.w[i];
                }
            }
        };
        // The resampled rows the output rows in reach need, by source row.
        std::map<int, std::vector<float>> rows;
        auto row = [&](int j) -> const std::vector<float>& {
            auto it = rows.find(j);
            if (it == rows.end()) {
                it = rows.emplace(j, std::vector<float>()).first;
                rowAt(j, it->second);
            }
            return it->second;
        };

        Prepared p;
        const bool fx = k.flip & 1, fy = k.flip & 2;
        std::vector<float> scaled;  // a turned picture is turned from floats
        if (k.angle == 0) {
            p.w = dw;
            p.h = dh;
            p.px.resize(static_cast<size_t>(dw) * dh);
        } else {
            scaled.resize(static_cast<size_t>(dw) * dh * 4);
        }
        for (int y = 0; y < dh; ++y) {
            const int first = sh == dh ? y : ty[static_cast<size_t>(y)].first;
            rows.erase(rows.begin(), rows.lower_bound(first));
            const int oyRow = fy ? dh - 1 - y : y;
            for (int x = 0; x < dw; ++x) {
                float acc[4] = {0, 0, 0, 0};
                if (sh == dh) {
                    std::memcpy(acc, &row(y)[static_cast<size_t>(x) * 4], sizeof acc);
                } else {
                    const Taps& t = ty[static_cast<size_t>(y)];
                    for (size_t i = 0; i < t.w.size(); ++i) {
                        const float* s =
                            &row(t.first + static_cast<int>(i))[static_cast<size_t>(x) * 4];
                        for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.w[i];
                    }
                }
                const int oxCol = fx ? dw - 1 - x : x;
                const size_t at = static_cast<size_t>(oyRow) * dw + oxCol;
                if (k.angle == 0)
                    p.px[at] = PackPremul(acc[0], acc[1], acc[2], acc[3]);
                else
                    std::memcpy(&scaled[at * 4], acc, sizeof acc);
            }
        }
        if (k.angle != 0) Rotate(scaled, dw, dh, k.angle, p);
        ComputeSpans(p);
        return p;
    }

    static Prepared PrepareUnscaled(const Key& k, const Image& img) {
        const bool fx = k.flip & 1, fy = k.flip & 2;
        Prepared p;
        p.w = k.w;
        p.h = k.h;
        p.px.resize(static_cast<size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y) {
            uint32_t* row = &p.px[static_cast<size_t>(fy ? p.h - 1 - y : y) * p.w];
            for (int x = 0; x < p.w; ++x) {
                const uint8_t* s = img.at(k.sx + x, k.sy + y);
                const float a = FromByte(s[3]);
                row[fx ? p.w - 1 - x : x] =
                    PackPremul(FromByte(s[0]) * a, FromByte(s[1]) * a, FromByte(s[2]) * a, a);
            }
        }
        ComputeSpans(p);
        return p;
    }

    // Only the height changes (a panel drawn shorter or taller): the same sums as the general
    // path, straight from the source's bytes, without its full-size float copies.
    static Prepared PrepareColumns(const Key& k, const Image& img) {
        const bool fx = k.flip & 1, fy = k.flip & 2;
        const auto ty = MakeTaps(k.sh, k.h);
        Prepared p;
        p.w = k.w;
        p.h = k.h;
        p.px.resize(static_cast<size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y) {
            const Taps& t = ty[static_cast<size_t>(y)];
            uint32_t* row = &p.px[static_cast<size_t>(fy ? p.h - 1 - y : y) * p.w];
            for (int x = 0; x < p.w; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < t.w.size(); ++i) {
                    const uint8_t* s = img.at(k.sx + x, k.sy + t.first + static_cast<int>(i));
                    const float a = FromByte(s[3]);
                    const float v[4] = {FromByte(s[0]) * a, FromByte(s[1]) * a, FromByte(s[2]) * a,
                                        a};
                    for (int c = 0; c < 4; ++c) acc[c] += v[c] * t.w[i];
                }
                row[fx ? p.w - 1 - x : x] = PackPremul(acc[0], acc[1], acc[2], acc[3]);
            }
        }
        ComputeSpans(p);
        return p;
    }

    // Turns the picture clockwise (on screen, y down) by `angle` degrees into its bounding box.
    static void Rotate(const std::vector<float>& s, int w, int h, int angle, Prepared& p) {
        const double rad = angle * Mathf::Deg2Rad;
        const float c = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
        p.w = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * sn) - 1e-3f));
        p.h = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * c) - 1e-3f));
        // Same parity as the source keeps the centre on the same pixel grid.
        if ((p.w - w) % 2) ++p.w;
        if ((p.h - h) % 2) ++p.h;
        p.px.assign(static_cast<size_t>(p.w) * p.h, 0);
        auto at = [&](int x, int y, int ch) -> float {
            if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
            return s[(static_cast<size_t>(y) * w + x) * 4 + ch];
        };
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                float dx = x + 0.5f - p.w * 0.5f, dy = y + 0.5f - p.h * 0.5f;
                // Inverse turn back into the source.
                float sx = c * dx + sn * dy + w * 0.5f - 0.5f;
                float sy = -sn * dx + c * dy + h * 0.5f - 0.5f;
                int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                float ax = sx - x0, ay = sy - y0;
                float out[4];
                for (int ch = 0; ch < 4; ++ch) {
                    float top = at(x0, y0, ch) * (1 - ax) + at(x0 + 1, y0, ch) * ax;
                    float bot = at(x0, y0 + 1, ch) * (1 - ax) + at(x0 + 1, y0 + 1, ch) * ax;
                    out[ch] = top * (1 - ay) + bot * ay;
                }
                p.px[static_cast<size_t>(y) * p.w + x] = PackPremul(out[0], out[1], out[2], out[3]);
            }
    }

    static void ComputeSpans(Prepared& p) {
        p.rows.resize(static_cast<size_t>(p.h));
        for (int y = 0; y < p.h; ++y) {
            const uint32_t* row = &p.px[static_cast<size_t>(y) * p.w];
            RowSpan sp;
            int l = 0, r = p.w;
            while (l < r && (row[l] >> 24) == 0) ++l;
            while (r > l && (row[r - 1] >> 24) == 0) --r;
            sp.l = l;
            sp.r = r;
            int best = 0, bestL = l;
            for (int x = l; x < r;) {
                if ((row[x] >> 24) != 255) {
                    ++x;
                    continue;
                }
                int s = x;
                while (x < r && (row[x] >> 24) == 255) ++x;
                if (x - s > best) {
                    best = x - s;
                    bestL = s;
                }
            }
            sp.sl = bestL;
            sp.sr = bestL + best;
            p.rows[static_cast<size_t>(y)] = sp;
        }
    }

    void Blit(const Prepared& p, int ox, int oy, const Tint& tint) {
        const BlitClip clip = ClipBlit(p.w, p.h, ox, oy, w_, h_);
        if (clip.empty()) return;
        const bool plain = tint.plain();
        for (int y = clip.y0; y < clip.y1; ++y) {
            const RowSpan& sp = p.rows[static_cast<size_t>(y)];
            const int l = std::max(sp.l, clip.x0), r = std::min(sp.r, clip.x1);
            if (l >= r) continue;
            // Source and target both from the first drawn column: with the picture cut at the
            // left edge, the target row's "column 0 of the picture" lies before the buffer.
            const uint32_t* s = &p.px[static_cast<size_t>(y) * p.w + static_cast<size_t>(l)];
            uint32_t* d = &px_[static_cast<size_t>(TargetIndex(ox, oy, l, y, w_))];
            if (plain) {
                const int sl = std::clamp(sp.sl, l, r), sr = std::clamp(sp.sr, sl, r);
                OverRun(s, d, sl - l);
                if (sr > sl)
                    std::memcpy(d + (sl - l), s + (sl - l), static_cast<size_t>(sr - sl) * 4);
                OverRun(s + (sr - l), d + (sr - l), r - sr);
            } else {
                // Tinted in chunks on the stack, then blended like the rest.
                uint32_t buf[256];
                for (int x = 0; x < r - l; x += 256) {
                    const int n = std::min(256, r - l - x);
                    for (int i = 0; i < n; ++i) buf[i] = Modulate(s[x + i], tint);
                    OverRun(buf, d + x, n);
                }
            }
        }
    }

    void DrawSolidQuad(const QuadCmd& q) {
        if (std::fabs(std::remainder(q.angle, 360.0f)) < 0.01f) {
            FillRect(q.x, q.y, q.w, q.h, q.tint);
            return;
        }
        const float cx = q.x + q.w * 0.5f, cy = q.y + q.h * 0.5f;
        const float rad = q.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
        Vertex2D v[4];
        const float hx[4] = {-1, 1, 1, -1}, hy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            float dx = hx[i] * q.w * 0.5f, dy = hy[i] * q.h * 0.5f;
            v[i] = {cx + c * dx - s * dy, cy + s * dx + c * dy, q.tint};
        }
        FillTriangle(v[0], v[1], v[2]);
        FillTriangle(v[0], v[2], v[3]);
    }

    void FillRect(float x, float y, float w, float h, Color color) {
        int x0 = std::max(0, static_cast<int>(std::lround(x))),
            x1 = std::min(w_, static_cast<int>(std::lround(x + w)));
        int y0 = std::max(0, static_cast<int>(std::lround(y))),
            y1 = std::min(h_, static_cast<int>(std::lround(y + h)));
        if (x0 >= x1 || y0 >= y1) return;
        const uint32_t c = PremulColor(color);
        const uint32_t a = c >> 24;
        if (a == 0) return;
        uint32_t run[256];
        std::fill(run, run + 256, c);
        for (int yy = y0; yy < y1; ++yy) {
            uint32_t* d = &px_[static_cast<size_t>(yy) * w_];
            if (a == 255) {
                std::fill(d + x0, d + x1, c);
            } else {
                for (int xx = x0; xx < x1; xx += 256) OverRun(run, d + xx, std::min(256, x1 - xx));
            }
        }
    }

    // Pixel centres inside the triangle, one colour (the first vertex's).
    void FillTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        if (!Near(a.x) || !Near(a.y) || !Near(b.x) || !Near(b.y) || !Near(c.x) || !Near(c.y))
            return;
        const uint32_t col = PremulColor(a.color);
        const uint32_t alpha = col >> 24;
        if (alpha == 0) return;
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-6f) return;
        const Vertex2D* p[3] = {&a, &b, &c};
        if (area < 0) std::swap(p[1], p[2]);
        int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int maxX = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int maxY = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        if (minX > maxX || minY > maxY) return;
        auto edge = [](const Vertex2D& u, const Vertex2D& v, float px, float py) {
            return (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x);
        };
        // Top-left rule: a pixel centre on an edge shared by two triangles is filled once.
        auto topLeft = [](const Vertex2D& u, const Vertex2D& v) {
            return v.y < u.y || (v.y == u.y && v.x > u.x);
        };
        const bool tl[3] = {topLeft(*p[0], *p[1]), topLeft(*p[1], *p[2]), topLeft(*p[2], *p[0])};
        auto in = [](float e, bool t) { return e > 0 || (e == 0 && t); };
        for (int y = minY; y <= maxY; ++y) {
            const float py = y + 0.5f;
            uint32_t* row = &px_[static_cast<size_t>(y) * w_];
            for (int x = minX; x <= maxX; ++x) {
                const float px = x + 0.5f;
                if (!in(edge(*p[0], *p[1], px, py), tl[0]) ||
                    !in(edge(*p[1], *p[2], px, py), tl[1]) ||
                    !in(edge(*p[2], *p[0], px, py), tl[2]))
                    continue;
                row[x] = alpha == 255 ? col : col + ScalePixel(row[x], 255 - alpha);
            }
        }
    }

    int w_, h_;
    std::vector<uint32_t> px_;
    Cache cache_;
    // Each picture's copies in the cache, by the picture (its key without size and turn).
    std::unordered_map<Key, std::vector<Key>, KeyHash> families_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    bool memoValid_ = false;
    Key memoKey_{};
    Prepared* memo_ = nullptr;
    bool warnedHuge_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height) {
    return std::make_unique<SoftwareBackend>(width, height);
}

}  // namespace pf
