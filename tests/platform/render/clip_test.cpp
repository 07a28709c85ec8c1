// Our software renderer against pictures that stick out past the edges of its target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/backend.hpp"
#include "platform/render/blit_clip.hpp"

namespace pf {
namespace {

// Draws a small picture whose colours encode texel positions into a 16 x 8 target, then reads the
// target back and compares it pixel by pixel with what the placement, flip or stretch should give.
// The drawing tests make a new backend for each case, so no pixels carry over, and go through
// Begin, the draw calls and ReadPixels in that order. The last test draws nothing: it checks the
// clipping arithmetic directly, over many sizes and offsets, including those where the picture
// misses the target.
constexpr int kW = 16, kH = 8;

// Each pixel tells where it is: red from the column, green from the row.
Image Numbered(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            // The offset of 20 keeps column 0 apart from the black background. Columns and rows up
            // to 7 fit a byte (20 + 30 * 7 = 230); an 8 would give 260 and wrap round.
            p[0] = static_cast<uint8_t>(20 + 30 * x);
            p[1] = static_cast<uint8_t>(20 + 30 * y);
            // Constant blue marks a pixel as covered whichever texel landed there, and full alpha
            // keeps the background from mixing in.
            p[2] = 200;
            p[3] = 255;
        }
    return img;
}

TEST(SoftwareClip, PictureCutAtAnyEdgeDrawsExactlyItsVisiblePart) {
    auto tex = Texture::Create(Numbered(6, 4), "numbered");
    // Top left corners of the 6 x 4 picture. At (-5, -3) only texel (5, 3) remains; at (-6, 0),
    // (16, 0), (3, -4) and (3, 8) the picture just touches an edge from outside and must show
    // nothing.
    struct Place {
        int x, y;
    } places[] = {
        {-3, 0}, {-3, -1}, {-5, -3}, {-1, 2}, {0, 0},  {5, 2}, {13, 1},
        {12, 6}, {-2, 6},  {-6, 0},  {16, 0}, {3, -4}, {3, 8}, {-5, 7},
    };
    for (bool tinted : {false, true}) {
        for (const Place& at : places) {
            SCOPED_TRACE("at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")" +
                         (tinted ? " tinted" : ""));
            auto b = CreateSoftwareBackend(kW, kH);
            b->Begin(Color::black());
            QuadCmd q;
            q.texture = tex.get();
            // The source is as large as the quad, so one texel covers one pixel and cutting is the
            // only thing that changes the picture.
            q.src = Rect(0, 0, 6, 4);
            q.x = static_cast<float>(at.x);
            q.y = static_cast<float>(at.y);
            q.w = 6;
            q.h = 4;
            // Only green is halved, so red and blue must come out as they do without a tint.
            if (tinted) q.tint = Color(1, 0.5f, 1, 1);
            b->DrawQuad(q);
            Image out;
            ASSERT_TRUE(b->ReadPixels(out));
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    // The texel expected at this pixel. With the picture at x = -3, pixel 0 shows
                    // texel 3, so red is 20 + 30 * 3 = 110. Pixels outside the picture are checked
                    // too and must stay black.
                    const int px = x - at.x, py = y - at.y;
                    const bool inside = px >= 0 && px < 6 && py >= 0 && py < 4;
                    const uint8_t* got = out.at(x, y);
                    const int wantR = inside ? 20 + 30 * px : 0;
                    const int wantG = inside ? (20 + 30 * py) / (tinted ? 2 : 1) : 0;
                    const int wantB = inside ? 200 : 0;
                    // Two levels of slack leave room for rounding when the tint is multiplied in.
                    ASSERT_LE(std::abs(got[0] - wantR), 2) << "red at " << x << ", " << y;
                    ASSERT_LE(std::abs(got[1] - wantG), 2) << "green at " << x << ", " << y;
                    ASSERT_LE(std::abs(got[2] - wantB), 2) << "blue at " << x << ", " << y;
                }
        }
    }
}

// Drawn at its own size, a picture is not resampled: each texel lands on its pixel exactly,
// mirrored as asked.
TEST(SoftwareDraw, PictureAtItsOwnSizeShowsEveryTexelExactlyFlippedEitherWay) {
    auto tex = Texture::Create(Numbered(6, 4), "numbered");
    // The two low bits choose the flips, so 0 to 3 cover none, X, Y and both.
    for (int flip = 0; flip < 4; ++flip) {
        SCOPED_TRACE("flip " + std::to_string(flip));
        auto b = CreateSoftwareBackend(kW, kH);
        b->Begin(Color::black());
        QuadCmd q;
        q.texture = tex.get();
        q.src = Rect(0, 0, 6, 4);
        // At (5, 2) the picture fills columns 5 to 10 and rows 2 to 5, clear of every edge, so
        // clipping plays no part.
        q.x = 5;
        q.y = 2;
        q.w = 6;
        q.h = 4;
        q.flipX = flip & 1;
        q.flipY = flip & 2;
        b->DrawQuad(q);
        Image out;
        ASSERT_TRUE(b->ReadPixels(out));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // Mirroring counts from the far side: with flipX, pixel 0 shows texel 5, whose red
                // is 170.
                const int sx = q.flipX ? 5 - x : x, sy = q.flipY ? 3 - y : y;
                const uint8_t* got = out.at(5 + x, 2 + y);
                ASSERT_EQ(got[0], 20 + 30 * sx) << x << ", " << y;
                ASSERT_EQ(got[1], 20 + 30 * sy) << x << ", " << y;
                ASSERT_EQ(got[2], 200);
            }
    }
}

// Stretched along one axis only, the other axis keeps its texels exactly, mirrored as asked.
TEST(SoftwareDraw, StretchAlongOneAxisKeepsTheOtherExactly) {
    auto tex = Texture::Create(Numbered(6, 4), "numbered");
    struct Case {
        int w, h;
        bool flipX, flipY;
    };
    // Each case doubles one axis and still fits the target from its corner. Where there is a flip,
    // it is on the axis that keeps its size, the one compared exactly.
    for (const Case c : {Case{12, 4, false, false}, Case{12, 4, false, true},
                         Case{6, 8, false, false}, Case{6, 8, true, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.flipX ? " flipX" : "") +
                     (c.flipY ? " flipY" : ""));
        auto b = CreateSoftwareBackend(kW, kH);
        b->Begin(Color::black());
        QuadCmd q;
        q.texture = tex.get();
        q.src = Rect(0, 0, 6, 4);
        q.w = static_cast<float>(c.w);
        q.h = static_cast<float>(c.h);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        b->DrawQuad(q);
        Image out;
        ASSERT_TRUE(b->ReadPixels(out));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint8_t* got = out.at(x, y);
                // An unchanged height means the width was stretched, so only green, which encodes
                // the row, has exact values to compare. Red may hold blends of neighbouring
                // columns.
                if (c.h == 4) {
                    const int sy = c.flipY ? 3 - y : y;
                    ASSERT_EQ(got[1], 20 + 30 * sy) << x << ", " << y;
                } else {
                    const int sx = c.flipX ? 5 - x : x;
                    ASSERT_EQ(got[0], 20 + 30 * sx) << x << ", " << y;
                }
                // Blue is the same in all texels, so blending can't change it; any other value
                // means a pixel was not fully covered.
                ASSERT_EQ(got[2], 200);
            }
    }
}

// Coordinates from a broken transform (NaN, or far beyond any int) draw nothing, and are never
// converted to int on the way.
TEST(SoftwareClip, FarOffOrNotANumberDrawsNothing) {
    auto tex = Texture::Create(Numbered(6, 4), "numbered");
    // Converting NaN or an out of range float to int is undefined in C++. 3e9 is just past the
    // 32-bit limit of about 2.147e9, while 1e30 is past the 64-bit one as well.
    const float nan = std::nanf(""), far = 1e30f;
    const float xs[] = {nan, far, -far, 3e9f, -3e9f};
    for (float v : xs) {
        SCOPED_TRACE(v);
        auto b = CreateSoftwareBackend(kW, kH);
        b->Begin(Color::black());
        for (bool textured : {true, false})
            for (float angle : {0.0f, 30.0f, nan}) {
                QuadCmd q;
                q.texture = textured ? tex.get() : nullptr;
                q.src = Rect(0, 0, 6, 4);
                q.w = 6;
                q.h = 4;
                q.angle = angle;
                q.x = v;
                b->DrawQuad(q);
                // Each broken value is put back to 2 before the next field is tried, so x, y and
                // width are each tested alone.
                q.x = 2;
                q.y = v;
                b->DrawQuad(q);
                q.y = 2;
                q.w = v;
                b->DrawQuad(q);
            }
        // Each of the two triangles has one broken corner and two good ones; a single bad corner
        // must be enough to drop the whole triangle.
        const Vertex2D tri[] = {{v, 0, Color::white()}, {8, 8, Color::white()},
                                {0, 8, Color::white()}, {0, 0, Color::white()},
                                {v, v, Color::white()}, {4, 0, Color::white()}};
        b->DrawTriangles(tri, 6);
        Image out;
        ASSERT_TRUE(b->ReadPixels(out));
        // Red alone is enough to notice the picture or a triangle: every texel has a red of at
        // least 20 and the triangles are white.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) ASSERT_EQ(out.at(x, y)[0], 0) << x << ", " << y;
    }
}

// Whatever the placement, every pixel the blit touches is inside the target: the first index
// of each row is never negative (so no pointer is formed before the buffer) and the last is
// before its end.
TEST(SoftwareClip, EveryRowStartsInsideTheTarget) {
    // An ordinary picture, a single pixel, one wider than the target, one of exactly its size and
    // one taller than it.
    const int sizes[][2] = {{6, 4}, {1, 1}, {40, 3}, {16, 8}, {3, 30}};
    for (const auto& s : sizes) {
        const int w = s[0], h = s[1];
        // The offsets begin and end two pixels beyond the point where the picture leaves the
        // target, so the step from touching to overlapping is crossed on all sides.
        for (int oy = -h - 2; oy <= kH + 2; ++oy)
            for (int ox = -w - 2; ox <= kW + 2; ++ox) {
                // The result is in picture coordinates, with x1 and y1 one past the end. A picture
                // 6 wide at ox = -3 keeps columns 3 to 5, so x0 = 3 and x1 = 6.
                const BlitClip c = ClipBlit(w, h, ox, oy, kW, kH);
                // Strict comparisons: a picture 6 wide at ox = -6 ends exactly at the edge and
                // doesn't count as visible.
                const bool visible = ox < kW && oy < kH && ox + w > 0 && oy + h > 0;
                ASSERT_EQ(!c.empty(), visible) << w << "x" << h << " at " << ox << ", " << oy;
                // An empty range has no first or last pixel, so the checks below would mean
                // nothing for it.
                if (c.empty()) continue;
                ASSERT_GE(c.x0, 0);
                ASSERT_LE(c.x1, w);
                ASSERT_GE(c.y0, 0);
                ASSERT_LE(c.y1, h);
                for (int y = c.y0; y < c.y1; ++y) {
                    const long long first = TargetIndex(ox, oy, c.x0, y, kW);
                    const long long last = TargetIndex(ox, oy, c.x1 - 1, y, kW);
                    ASSERT_GE(first, 0) << w << "x" << h << " at " << ox << ", " << oy;
                    ASSERT_LT(last, static_cast<long long>(kW) * kH);
                    // The row stays on one target row.
                    ASSERT_EQ(first / kW, last / kW);
                    // The bounds above are not enough: an index running off the right edge could
                    // still lie inside the buffer, but on the next row.
                    ASSERT_EQ(first / kW, oy + y);
                }
                // Exactly the visible columns and rows.
                EXPECT_EQ(c.x1 - c.x0, std::min(ox + w, kW) - std::max(ox, 0));
                // For a picture 30 high at oy = -25 this gives min(5, 8) - 0 = 5 rows. Without
                // this check, a clip that cut away too much would still pass the bounds above.
                EXPECT_EQ(c.y1 - c.y0, std::min(oy + h, kH) - std::max(oy, 0));
            }
    }
}

}  // namespace
}  // namespace pf
