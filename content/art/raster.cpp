/*
 * Turns shapes and noise into pixels: distance functions and hashed noise give the values that
 * pictures are drawn from, and the canvas methods stack, shade, blur and export the result. A
 * canvas holds four floats a pixel with the colour already multiplied by alpha, which is what lets
 * layers be added and blurred channel by channel. Pictures are usually built on one canvas, laid
 * with ShadowOf and then Over onto a second, and converted by ToImage, which divides the alpha
 * back out. Nothing here depends on time or global state, so equal input gives equal pictures.
 */
#include "content/art/raster.hpp"

namespace popfield::art {

// Hue is in turns and wraps, so 1.25 equals 0.25. A hue of 0.5 gives hh = 3 and f = 0, hence {p,
// v, v}, a cyan.
Rgba Hsv(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float hh = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 after the wrap, making hh 6; the remainder
    // sends it back to sector 0.
    int i = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

// Signed distance to a closed polygon, negative inside, with the vertices in either winding. It
// keeps the smallest squared distance to an edge and takes one root at the end. Neighbouring
// vertices must differ, since the projection divides by the edge's squared length.
float SdPolygon(const V2* v, int n, V2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        V2 e = v[j] - v[i];
        V2 w = p - v[i];
        V2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        // Each edge crossed by a horizontal ray from p flips the sign. The mix of >= and < makes
        // the edge's y range half-open, so a ray through a shared vertex is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Signed distance to a star of n points with outer radius r; m sets the slant of the edges and
// must be above 1, or ecs.y is zero. Symmetry folds the plane into half of one point, leaving a
// single edge to measure.
float SdStar(V2 p, float r, int n, float m) {
    float an = kPi / n, en = kPi / m;
    V2 acs{std::cos(an), std::sin(an)}, ecs{std::cos(en), std::sin(en)};
    p.y = -p.y;  // points up on a y-down canvas
    p.x = std::fabs(p.x);
    float bn = std::atan2(p.x, p.y);
    bn = std::fmod(bn, 2.0f * an);
    if (bn < 0) bn += 2.0f * an;
    bn -= an;
    float len = Length(p);
    // After the fold the tip lies at acs * r and the valley on the x axis. For r = 16, n = 4, m =
    // 3 the edge is about 13.1 long and its valley about 4.8 from the centre.
    p = {len * std::cos(bn), len * std::fabs(std::sin(bn))};
    p = p - acs * r;
    p = p + ecs * std::min(std::max(-Dot(p, ecs), 0.0f), r * acs.y / ecs.y);
    return Length(p) * (p.x < 0 ? -1.0f : 1.0f);
}

// Every step can be undone, so different inputs never share an output. Unsigned overflow in the
// products is intended.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Blends the hashed values of the four surrounding lattice points with a smooth curve, so no
// creases show at cell borders. A positive period makes the noise repeat after that many cells;
// zero or less leaves it unbounded.
float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto wrap = [](int v, int period) {
        if (period <= 0) return v;
        v %= period;
        // The remainder of a negative number is negative in C++: with a period of 8, -1 must
        // become 7 for the tiles to meet.
        return v < 0 ? v + period : v;
    };
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = HashUnit(x0, y0, seed), b = HashUnit(x1, y0, seed);
    float c = HashUnit(x0, y1, seed), d = HashUnit(x1, y1, seed);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + o * 101u, periodX, periodY);
        norm += amp;
        x *= 2, y *= 2;
        // The periods double along with the coordinates, so every octave still repeats over the
        // same stretch of the picture.
        periodX *= 2, periodY *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Three box blurs in a row come close to a Gaussian, and running sums keep the cost independent of
// the radius. Samples outside the plane count as zero while the divisor stays full, so edges fade:
// with radius 2, the end of a row of ones becomes 3/5 after one horizontal step.
void BlurPlane(std::vector<float>& v, int w, int h, int radius) {
    if (radius <= 0 || w <= 0 || h <= 0) return;
    std::vector<float> tmp(v.size());
    float inv = 1.0f / (2 * radius + 1);
    std::vector<float> acc(w);
    for (int pass = 0; pass < 3; ++pass) {
        // Horizontal: v -> tmp.
        for (int y = 0; y < h; ++y) {
            const float* src = &v[static_cast<size_t>(y) * w];
            float* dst = &tmp[static_cast<size_t>(y) * w];
            float s = 0;
            for (int j = 0; j <= radius && j < w; ++j) s += src[j];
            for (int i = 0; i < w; ++i) {
                // Written before the window slides; s then gains the sample entering on the right
                // and loses the one leaving on the left.
                dst[i] = s * inv;
                if (i + radius + 1 < w) s += src[i + radius + 1];
                if (i - radius >= 0) s -= src[i - radius];
            }
        }
        // Vertical: tmp -> v, a whole row of running sums at a time.
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int j = 0; j <= radius && j < h; ++j)
            for (int x = 0; x < w; ++x) acc[x] += tmp[static_cast<size_t>(j) * w + x];
        for (int i = 0; i < h; ++i) {
            float* dst = &v[static_cast<size_t>(i) * w];
            // Adding and subtracting floats can leave a sum slightly below zero, which must not
            // reach the alpha.
            for (int x = 0; x < w; ++x) dst[x] = std::max(0.0f, acc[x] * inv);
            if (i + radius + 1 < h) {
                const float* add = &tmp[static_cast<size_t>(i + radius + 1) * w];
                for (int x = 0; x < w; ++x) acc[x] += add[x];
            }
            if (i - radius >= 0) {
                const float* sub = &tmp[static_cast<size_t>(i - radius) * w];
                for (int x = 0; x < w; ++x) acc[x] -= sub[x];
            }
        }
    }
}

// Both canvases must have the same size, as they are walked by one index. Opacity scales colour
// and alpha alike because the colour is premultiplied; half alpha over half alpha gives 0.75.
void Canvas::Over(const Canvas& other, float opacity) {
    const size_t n = px_.size();
    for (size_t i = 0; i < n; i += 4) {
        const float* s = &other.px_[i];
        float a = s[3] * opacity;
        if (a <= 0) continue;
        float ia = 1.0f - a;
        float* d = &px_[i];
        d[0] = s[0] * opacity + d[0] * ia;
        d[1] = s[1] * opacity + d[1] * ia;
        d[2] = s[2] * opacity + d[2] * ia;
        d[3] = a + d[3] * ia;
    }
}

// Paints the shadow onto this canvas, so call it before laying the shape itself with Over. The
// other canvas is read with this one's width and height and must match. Offsets and blur round to
// whole pixels, and what is shifted past the border is lost.
void Canvas::ShadowOf(const Canvas& other, float dx, float dy, float blur, Rgba c) {
    std::vector<float> a(static_cast<size_t>(w_) * h_, 0.0f);
    int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < h_; ++y) {
        int sy = y - oy;
        if (sy < 0 || sy >= h_) continue;
        for (int x = 0; x < w_; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= w_) continue;
            a[static_cast<size_t>(y) * w_ + x] = other.at(sx, sy)[3];
        }
    }
    BlurPlane(a, w_, h_, static_cast<int>(std::lround(blur)));
    for (size_t i = 0; i < a.size(); ++i) {
        float k = std::min(1.0f, a[i]) * c.a;
        if (k <= 0) continue;
        Put(&px_[i * 4], c, k, Blend::Over);
    }
}

// Blurring the channels separately is right only for premultiplied colour, where clear pixels add
// no tint. A radius below 0.5 rounds to zero and changes nothing.
void Canvas::Blur(float radius) {
    const size_t n = static_cast<size_t>(w_) * h_;
    std::vector<float> plane(n);
    for (int ch = 0; ch < 4; ++ch) {
        for (size_t i = 0; i < n; ++i) plane[i] = px_[i * 4 + ch];
        BlurPlane(plane, w_, h_, static_cast<int>(std::lround(radius)));
        for (size_t i = 0; i < n; ++i) px_[i * 4 + ch] = plane[i];
    }
}

pf::Image Canvas::ToImage(float pixelsPerUnit, float pivotX, float pivotY) const {
    pf::Image img(w_, h_);
    img.pixelsPerUnit = pixelsPerUnit;
    img.pivotX = pivotX;
    img.pivotY = pivotY;
    bool anyClear = false;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const float* s = at(x, y);
            uint8_t* d = img.at(x, y);
            float a = Clamp01(s[3]);
            int a8 = static_cast<int>(a * 255.0f + 0.5f);
            if (a8 == 0) {
                anyClear = true;
                continue;
            }
            // Half-step dither keeps the long soft gradients free of bands.
            float dither = (HashUnit(x, y, 7u) - 0.5f);
            for (int ch = 0; ch < 3; ++ch) {
                float v = Clamp01(s[ch] / s[3]) * 255.0f + dither;
                d[ch] = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, v + 0.5f)));
            }
            d[3] = static_cast<uint8_t>(a8);
        }
    }
    if (!anyClear) return img;
    // Clear pixels take their neighbours' colour so filtering does not pull in black fringes.
    std::vector<uint8_t> done(static_cast<size_t>(w_) * h_);
    for (size_t i = 0; i < done.size(); ++i) done[i] = img.rgba[i * 4 + 3] != 0;
    // Each pass widens the coloured border by one pixel, three in all; alpha stays zero, so the
    // picture looks the same unfiltered.
    for (int pass = 0; pass < 3; ++pass) {
        // Pixels filled in this pass are marked only in the copy, so they do not feed their
        // neighbours until the next one.
        std::vector<uint8_t> next = done;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                size_t i = static_cast<size_t>(y) * w_ + x;
                if (done[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int oy = -1; oy <= 1; ++oy) {
                    for (int ox = -1; ox <= 1; ++ox) {
                        int nx = x + ox, ny = y + oy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        size_t j = static_cast<size_t>(ny) * w_ + nx;
                        if (!done[j]) continue;
                        for (int ch = 0; ch < 3; ++ch) sum[ch] += img.rgba[j * 4 + ch];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int ch = 0; ch < 3; ++ch)
                    img.rgba[i * 4 + ch] = static_cast<uint8_t>(sum[ch] / count);
                next[i] = 1;
            }
        }
        done.swap(next);
    }
    return img;
}

}  // namespace popfield::art
