// Draws the level editor's tile pictures (content/Levels/tiles/ball_<name>.png, 64 x 64):
// glossy balls in the five colours, each with its own white mark so colours are told apart
// without hue, a multicolour "?" for random cells, the cherry-faced centre piece and the
// special pieces: a light, a cloud and a black hole.
//   make_ball_tiles <out-dir>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kSize = 64;
constexpr double kCentre = 32.0, kRadius = 30.0;
// A pixel is tested at 4 x 4 = 16 points, so edge coverage comes in steps of 1/16.
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Rgb {
    double r, g, b;
};

// Starts fully transparent, and each Paint call blends over what is already there, so the order of
// calls is the stacking order. With 8-byte doubles a canvas takes 128 KiB, and main keeps its
// canvases on the stack.
struct Canvas {
    // Straight (not premultiplied) colour and alpha per pixel.
    double px[kSize][kSize][4] = {};

    // Paints colour(x, y) where inside(x, y) holds, weighted by the share of covered samples.
    void Paint(const std::function<bool(double, double)>& inside,
               const std::function<Rgb(double, double)>& colour, double opacity = 1.0) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                // Besides saving work, this keeps untouched pixels out of the division by outA,
                // which would be 0 / 0 on a transparent canvas. For the same reason opacity must
                // be above zero.
                if (!hits) continue;
                // 8 of 16 samples at opacity 0.85 give 0.85 * 8 / 16 = 0.425.
                double a = opacity * hits / (kSamples * kSamples);
                // The colour is taken once, at the pixel's centre. On an edge pixel that point may
                // lie outside the shape, so colour functions must cope with positions slightly
                // beyond it.
                Rgb c = colour(x + 0.5, y + 0.5);
                double* p = px[y][x];
                // Source-over blending for straight alpha. White at 0.5 over black at 0.5 gives
                // alpha 0.5 + 0.5 * 0.5 = 0.75 and colour 0.5 / 0.75 = 0.67.
                double outA = a + p[3] * (1 - a);
                double src[3] = {c.r, c.g, c.b};
                for (int i = 0; i < 3; ++i) p[i] = (src[i] * a + p[i] * p[3] * (1 - a)) / outA;
                // Stored last, because the colour loop above still needs the old alpha.
                p[3] = outA;
            }
    }

    bool Save(const std::string& file) const {
        // RGBA32 means the bytes lie in the order R, G, B, A on any byte order of the machine,
        // which matches the channel index i below.
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        auto* bytes = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (int i = 0; i < 4; ++i) {
                    double v = std::clamp(px[y][x][i], 0.0, 1.0);
                    // Rows are stepped by pitch, which is in bytes and may be larger than 64 * 4.
                    // The clamp above keeps the rounded value within 0 to 255, so the cast cannot
                    // wrap.
                    bytes[y * s->pitch + x * 4 + i] = static_cast<Uint8>(std::lround(v * 255));
                }
        bool ok = IMG_SavePNG(s, file.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
};

bool InCircle(double x, double y, double cx, double cy, double r) {
    // Compares squared lengths, which avoids a root for every sample; the edge itself counts as
    // inside.
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A lit sphere: soft diffuse light from the upper left, a dark rim and a sharp highlight.
Rgb Shade(Rgb base, double x, double y) {
    double nx = (x - kCentre) / kRadius, ny = (y - kCentre) / kRadius;
    // nz is the height of the unit sphere above this point, so (nx, ny, nz) is the surface normal.
    // The cap at 1 keeps the root real for edge pixels whose centre is just outside the circle.
    double d2 = std::min(1.0, nx * nx + ny * ny), nz = std::sqrt(1 - d2);
    // y grows downwards, so the negative ly points up. The vector is almost of unit length and is
    // used without normalising.
    const double lx = -0.50, ly = -0.62, lz = 0.60;
    double diffuse = 0.30 + 0.75 * std::max(0.0, nx * lx + ny * ly + nz * lz);
    // The half vector between the light and a viewer looking straight on, (0, 0, 1). The highlight
    // peaks where the normal matches it, near pixel (23.6, 21.6).
    double hx = lx, hy = ly, hz = lz + 1.0, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    double highlight = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 60.0);
    // A smoothstep on the squared radius: no darkening up to d2 = 0.7, about 25 px out, and a
    // factor of 0.65 at the edge. At d2 = 0.85, t is 0.5 and the factor 0.825.
    double t = std::clamp((d2 - 0.7) / 0.3, 0.0, 1.0);
    double rim = 1.0 - 0.35 * t * t * (3 - 2 * t);
    // The highlight is added equally to all channels after the rim factor, so it pulls any base
    // colour towards white; the cap stops overflow.
    auto ch = [&](double v) { return std::min(1.0, v * diffuse * rim + highlight * 0.85); };
    return {ch(base.r), ch(base.g), ch(base.b)};
}

void Ball(Canvas& cv, const std::function<Rgb(double, double)>& base) {
    cv.Paint([](double x, double y) { return InCircle(x, y, kCentre, kCentre, kRadius); },
             [&](double x, double y) { return Shade(base(x, y), x, y); });
}

const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.12, 0.10, 0.16};

// The colour marks, centred on the ball, about 22 px across.
bool MarkRing(double x, double y) {
    double d = std::hypot(x - kCentre, y - kCentre);
    return d >= 6.5 && d <= 11.0;
}
bool MarkTriangle(double x, double y) {
    double u = x - kCentre, v = y - kCentre;  // apex up
    // The half width grows by 0.6 per pixel from 0 at the apex (v = -11) to 12 at the base (v =
    // 9).
    return v <= 9.0 && v >= -11.0 && std::fabs(u) <= (v + 11.0) * 0.6;
}
bool MarkSquare(double x, double y) {
    return std::fabs(x - kCentre) <= 8.5 && std::fabs(y - kCentre) <= 8.5;
}
bool MarkDiamond(double x, double y) {
    return std::fabs(x - kCentre) + std::fabs(y - kCentre) <= 12.0;
}
bool MarkCross(double x, double y) {
    double u = std::fabs(x - kCentre), v = std::fabs(y - kCentre);
    return (u <= 3.2 && v <= 11.0) || (v <= 3.2 && u <= 11.0);
}

// A 5 x 7 "?" scaled by 4, centred.
bool Question(double x, double y, double grow) {
    static const char* rows[] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
    // Puts the glyph at x 22 to 42 and y 18 to 46. A positive grow widens each filled cell on all
    // four sides, which gives an outline.
    const double cell = 4.0, left = kCentre - 2.5 * cell, top = kCentre - 3.5 * cell;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == '#' && x >= left + c * cell - grow &&
                x < left + (c + 1) * cell + grow && y >= top + r * cell - grow &&
                y < top + (r + 1) * cell + grow)
                return true;
    return false;
}

struct Plain {
    const char* name;
    Rgb colour;
    bool (*mark)(double, double);
};
// The random ball also indexes this table for its wedges, so its 5s must follow the number of
// entries and reordering moves the wedge colours.
const Plain kPlain[] = {
    {"blue", {0.18, 0.45, 0.95}, MarkRing},    {"green", {0.22, 0.78, 0.30}, MarkTriangle},
    {"red", {0.92, 0.20, 0.18}, MarkSquare},   {"violet", {0.62, 0.30, 0.90}, MarkDiamond},
    {"yellow", {0.98, 0.82, 0.15}, MarkCross},
};

bool SaveTo(const Canvas& cv, const std::string& dir, const std::string& name) {
    std::string file = dir + "/ball_" + name + ".png";
    if (cv.Save(file)) return true;
    std::fprintf(stderr, "make_ball_tiles: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ball_tiles <out-dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;

    for (const Plain& p : kPlain) {
        Canvas cv;
        Ball(cv, [&](double, double) { return p.colour; });
        cv.Paint(
            p.mark, [](double, double) { return kWhite; }, 0.85);
        // SaveTo stands before ok, so a failed file does not stop the later ones from being
        // written.
        ok = SaveTo(cv, dir, p.name) && ok;
    }

    {  // random: five wedges of the plain colours and a "?"
        Canvas cv;
        Ball(cv, [](double x, double y) {
            double a = std::atan2(y - kCentre, x - kCentre) + M_PI;
            // The angle is now 0 to 2 pi, and the modulo folds a full turn back to wedge 0. Pixel
            // centre (40.5, 40.5) has a = 1.25 pi, which gives 3.125 and so entry 3, violet.
            int i = static_cast<int>(a / (2 * M_PI) * 5) % 5;
            return kPlain[i].colour;
        });
        // The enlarged dark glyph goes first; the white one on top leaves a 1.5 px outline
        // showing.
        cv.Paint([](double x, double y) { return Question(x, y, 1.5); },
                 [](double, double) { return kInk; });
        cv.Paint([](double x, double y) { return Question(x, y, 0.0); },
                 [](double, double) { return kWhite; });
        ok = SaveTo(cv, dir, "random") && ok;
    }

    {  // centerball: a pink cherry with a face and a leaf, unlike any plain ball
        Canvas cv;
        Ball(cv, [](double, double) { return Rgb{0.95, 0.30, 0.62}; });
        for (double ex : {23.0, 41.0}) {
            cv.Paint([=](double x, double y) { return InCircle(x, y, ex, 28, 7.0); },
                     [](double, double) { return kWhite; });
            // Pupils sit 1.5 px inwards and 2 px below the eye centres, at x 24.5 and 39.5. That
            // offset of 2.5 plus the radius 3.5 stays within the white's 7.
            cv.Paint([=](double x,
                         double y) { return InCircle(x, y, ex + (ex < 32 ? 1.5 : -1.5), 30, 3.5); },
                     [](double, double) { return kInk; });
        }
        cv.Paint(
            [](double x, double y) {
                double d = std::hypot(x - kCentre, y - 34.0);
                // Only the part of the ring below y = 40 is kept, which makes the smile.
                return d >= 10.5 && d <= 13.5 && y > 40.0;
            },
            [](double, double) { return kInk; });
        cv.Paint(
            [](double x, double y) {
                // A leaf: an ellipse tilted up to the right, over the top edge.
                double u = x - 43.0, v = y - 10.0, c = std::cos(-0.6), s = std::sin(-0.6);
                double a = u * c - v * s, b = u * s + v * c;
                return a * a / 49.0 + b * b / 10.0 <= 1.0;
            },
            [](double, double) {
                return Rgb{0.20, 0.62, 0.22};
            });
        ok = SaveTo(cv, dir, "centerball") && ok;
    }

    {  // light: a warm bulb with a dark bolt
        Canvas cv;
        Ball(cv, [](double, double) { return Rgb{1.0, 0.85, 0.30}; });
        cv.Paint(
            [](double x, double y) {
                // Two slanted bars meeting in the middle: a lightning bolt.
                double u = x - kCentre, v = y - kCentre;
                // Both bars lean by 0.45 px per row and are 7 px wide. They are set 4 px apart
                // sideways and share the rows from -2 to 2, where they overlap by 3 px and join.
                bool upper = v <= 2 && v >= -16 && std::fabs(u + v * 0.45 - 2) <= 3.5;
                bool lower = v >= -2 && v <= 16 && std::fabs(u + v * 0.45 + 2) <= 3.5;
                return upper || lower;
            },
            [](double, double) { return Rgb{0.48, 0.25, 0.03}; });
        ok = SaveTo(cv, dir, "light") && ok;
    }

    {  // cloud: white puffs and a "?" in grey
        Canvas cv;
        cv.Paint(
            [](double x, double y) {
                return InCircle(x, y, 32, 36, 19) || InCircle(x, y, 17, 38, 13) ||
                       InCircle(x, y, 47, 38, 13) || InCircle(x, y, 24, 22, 13) ||
                       InCircle(x, y, 41, 23, 14);
            },
            [](double, double y) {
                // Runs from the top of the puffs to their bottom at y = 55, fading from white to a
                // bluish grey.
                double t = std::clamp((y - 10) / 45.0, 0.0, 1.0);
                return Rgb{1 - 0.27 * t, 1 - 0.23 * t, 1 - 0.15 * t};
            });
        // Adding 2 to y before the test draws the glyph 2 px higher.
        cv.Paint([](double x, double y) { return Question(x, y + 2, 0.0); },
                 [](double, double) { return Rgb{0.31, 0.35, 0.47}; });
        ok = SaveTo(cv, dir, "cloud") && ok;
    }

    {  // black_hole: a dark swirl with a violet rim
        Canvas cv;
        cv.Paint([](double x, double y) { return InCircle(x, y, kCentre, kCentre, kRadius); },
                 [](double x, double y) {
                     double u = x - kCentre, v = y - kCentre, r = std::hypot(u, v) / kRadius;
                     // Three arms, twisted by the 9 * r term. The factor on the angle must be a
                     // whole number, or a seam would show where atan2 jumps from pi to -pi.
                     double arms = 0.5 + 0.5 * std::sin(std::atan2(v, u) * 3 + 9 * r);
                     double k = arms * std::clamp((r - 0.15) / 0.75, 0.0, 1.0);
                     double rim = std::clamp((r - 0.86) / 0.14, 0.0, 1.0) * 0.8;
                     Rgb base{0.02 + 0.40 * k, 0.01 + 0.18 * k, 0.04 + 0.65 * k};
                     // Blends towards violet by rim, which is 0 up to r = 0.86, 0.4 at r = 0.93
                     // and at most 0.8.
                     return Rgb{base.r + (0.84 - base.r) * rim, base.g + (0.61 - base.g) * rim,
                                base.b + (1.0 - base.b) * rim};
                 });
        cv.Paint([](double x, double y) { return InCircle(x, y, kCentre, kCentre, 7); },
                 [](double, double) { return Rgb{0, 0, 0}; });
        ok = SaveTo(cv, dir, "black_hole") && ok;
    }
    return ok ? 0 : 1;
}
