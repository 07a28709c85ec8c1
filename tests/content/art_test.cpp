/*
 * Makes the game's pictures by name and checks their pixels in memory, with no stored reference
 * images. The tests ask Make or MakeParallaxLayer for a pf::Image and read its size, its
 * pixelsPerUnit or its RGBA bytes, where the fourth byte of a pixel is alpha. They go from the
 * list of names and the memory it costs, through world sizes and repeatability, to what a player
 * must be able to see: round balls, distinct colours and marks, seamless tiling and a path on the
 * map. They share no state but the global log sink, which two of them replace and then clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/art/art.hpp"
#include "content/art/parallax_layers.hpp"
#include "platform/core/log.hpp"

namespace {

using popfield::art::Make;
using popfield::art::Names;

// Folds a picture into 64 bits by xor and multiply, in the manner of FNV-1a, so the order of the
// bytes counts as well as their values. The pivot is not mixed in, so two pictures that differ
// just there hash alike.
uint64_t HashImage(const pf::Image& img) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // The size goes in before the bytes, so a 2 x 8 and a 4 x 4 picture with the same bytes still
    // hash differently.
    mix(static_cast<uint64_t>(img.width));
    mix(static_cast<uint64_t>(img.height));
    // The scale is a float, so it is hashed as whole thousandths: 100.0 goes in as 100000.
    mix(static_cast<uint64_t>(std::lround(img.pixelsPerUnit * 1000)));
    for (uint8_t b : img.rgba) mix(b);
    return h;
}

// The order matters: the lightness test below refers to violet as index 3 and yellow as index 4.
const char* const kBalls[5] = {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow"};

TEST(Art, EveryNameMakesAPictureOnceAndAllFitInMemory) {
    std::set<std::string> seen;
    size_t bytes = 0;
    for (const std::string& name : Names()) {
        SCOPED_TRACE(name);
        // insert gives false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        pf::Image img = Make(name);
        ASSERT_FALSE(img.empty());
        // Four bytes a pixel with no row padding; the loops that step through rgba by 4 rely on
        // it. The cast comes first so that the product is worked out in size_t.
        ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
        EXPECT_GT(img.pixelsPerUnit, 0.0f);
        bytes += img.rgba.size();
    }
    // The sum is of decoded bytes over all of Names(), about 31.5 million at most, as if every
    // picture were held at once.
    EXPECT_LT(bytes, 30u * 1024 * 1024);
}

TEST(Art, GameLooksUpTheseNames) {
    const char* required[] = {"ball_blue",
                              "ball_green",
                              "ball_red",
                              "ball_violet",
                              "ball_yellow",
                              "ball_centerball",
                              "ball_colorball",
                              "ball_fireball",
                              "launcher",
                              "wall",
                              "topbar",
                              "pot",
                              "spider",
                              "butterfly",
                              "target_star",
                              "hint_arrow",
                              "star_on",
                              "star_off",
                              "dot",
                              "cell",
                              "background",
                              "map_background",
                              "level_button",
                              "level_button_locked",
                              "ui_panel",
                              "ui_button",
                              "ui_button_blue",
                              "ui_button_red",
                              "ui_button_round",
                              "ui_close",
                              "ui_topbar",
                              "ui_icon_heart",
                              "ui_icon_gem",
                              "ui_icon_moves",
                              "ui_icon_target",
                              "ui_icon_music",
                              "ui_icon_sound",
                              "ui_icon_settings",
                              "ui_icon_pause",
                              "ui_icon_plus",
                              "ui_boost_five",
                              "ui_boost_color",
                              "ui_boost_fire",
                              "ui_star_bar_bg",
                              "ui_star_bar_fill",
                              "ui_shadow",
                              "particle_soft",
                              "particle_spark",
                              "particle_star",
                              "particle_bubble",
                              "particle_drop",
                              "particle_smoke"};
    // begin and end come from two separate calls, so Names() has to hand out the same container
    // each time. The check runs one way: extra names pass, and each missing one is reported by
    // itself.
    std::set<std::string> names(Names().begin(), Names().end());
    for (const char* n : required) EXPECT_TRUE(names.count(n)) << n;
}

TEST(Art, UnknownNameGivesEmptyPictureAndSaysSo) {
    std::string logged;
    // The sink holds a reference to the local string, so it must be cleared before the test
    // returns, or a later log line would write to a dead variable. Each line replaces the one
    // before, so the last one logged is what gets checked.
    pf::SetLogSink([&](const std::string& line) { logged = line; });
    pf::Image img = Make("ball_purple");
    pf::SetLogSink({});
    EXPECT_TRUE(img.empty());
    EXPECT_NE(logged.find("ball_purple"), std::string::npos);
}

// A bubble layer is its bubbles, each a small picture inside the layer, and the leaves are four
// corner pictures, not pictures the size of the screen that are mostly clear.
TEST(Art, ParallaxLayersAreSmallPieces) {
    const std::set<std::string> names(popfield::art::ParallaxNames().begin(),
                                      popfield::art::ParallaxNames().end());
    for (const char* layer : {"parallax_bubbles_far", "parallax_bubbles_near"}) {
        SCOPED_TRACE(layer);
        const auto pieces = popfield::art::LayerPieces(layer);
        ASSERT_FALSE(pieces.empty());
        size_t bytes = 0;
        for (const auto& piece : pieces) {
            // A piece refers to its picture by name, and that name must also be in the list of
            // parallax names.
            EXPECT_TRUE(names.count(piece.picture)) << piece.picture;
            const pf::Image img = popfield::art::MakeParallaxLayer(piece.picture);
            ASSERT_FALSE(img.empty()) << piece.picture;
            EXPECT_LE(std::max(img.width, img.height), 130) << piece.picture;
            // The layer is 8.9 x 15.6 units about its centre.
            EXPECT_LE(std::fabs(piece.x), 4.45f) << piece.picture;
            // Half of 15.6 is 7.8, so this bound is a hair tighter. It limits the piece's position
            // and says nothing of how far its picture reaches past it.
            EXPECT_LE(std::fabs(piece.y), 7.78f) << piece.picture;
            bytes += img.rgba.size();
        }
        // At four bytes a pixel this allows 375,000 pixels for all pieces of one layer together. A
        // picture used by several pieces is counted each time.
        EXPECT_LT(bytes, 1500000u);  // the layer as one picture: 4.5 MB
    }
    // The leaves: a corner picture each, with leaves in it.
    const auto corners = popfield::art::LeafCorners();
    ASSERT_EQ(corners.size(), 4u);
    for (const auto& corner : corners) {
        SCOPED_TRACE(corner.picture);
        EXPECT_TRUE(names.count(corner.picture));
        const pf::Image img = popfield::art::MakeParallaxLayer(corner.picture);
        // The corner's declared size is in pixels and must match the picture made for it; the cast
        // drops any fraction.
        ASSERT_EQ(img.width, static_cast<int>(corner.size.x));
        ASSERT_EQ(img.height, static_cast<int>(corner.size.y));
        // Counts nearly opaque pixels, so a corner that is blank or just faintly tinted fails.
        int leafy = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) leafy += img.at(x, y)[3] > 200;
        EXPECT_GT(leafy, 2000);
    }
    std::string logged;
    pf::SetLogSink([&](const std::string& line) { logged = line; });
    EXPECT_TRUE(popfield::art::LayerPieces("parallax_clouds").empty());
    pf::SetLogSink({});
    EXPECT_NE(logged.find("parallax_clouds"), std::string::npos);
}

TEST(Art, SameBytesEveryTime) {
    // Both pictures are made in the same run, so this catches state carried over from one call to
    // the next, such as a random generator that is not reseeded.
    for (const std::string& name : Names())
        EXPECT_EQ(HashImage(Make(name)), HashImage(Make(name))) << name;
}

// World (or reference-pixel) sizes the game lays things out by.
TEST(Art, PicturesHaveTheirWorldSizes) {
    struct Case {
        const char* name;
        float w, h;  // world units
    };
    const Case cases[] = {
        {"ball_blue", 0.67f, 0.67f},
        {"ball_centerball", 0.67f, 0.67f},
        {"ball_fireball", 0.67f, 0.67f},
        {"launcher", 1.6f, 1.2f},
        {"wall", 0.3f, 2.0f},
        {"topbar", 8.0f, 0.5f},
        {"pot", 1.5f, 1.0f},
        {"spider", 0.6f, 0.6f},
        {"butterfly", 0.5f, 0.5f},
        {"target_star", 0.5f, 0.5f},
        {"hint_arrow", 0.45f, 0.6f},
        {"dot", 0.15f, 0.15f},
        {"cell", 0.67f, 0.67f},
        {"background", 8.0f, 14.2f},
        {"map_background", 8.0f, 14.2f},
        {"ui_panel", 6.0f, 7.0f},
        {"ui_button", 2.8f, 1.0f},
        {"ui_button_round", 0.96f, 0.96f},
        {"ui_close", 0.8f, 0.8f},
        {"ui_topbar", 7.2f, 1.4f},
        {"ui_star_bar_bg", 4.0f, 0.36f},
        {"ui_star_bar_fill", 4.0f, 0.36f},
        {"ui_boost_fire", 0.96f, 0.96f},
    };
    for (const Case& c : cases) {
        pf::Image img = Make(c.name);
        // Pixels divided by pixels per unit give world units, so a picture may change resolution
        // as long as its scale changes with it. The 3% leaves room for whole pixels: a 0.67 ball
        // may be off by about 0.02, the 8.0 background by 0.24.
        EXPECT_NEAR(img.width / img.pixelsPerUnit, c.w, c.w * 0.03f) << c.name;
        EXPECT_NEAR(img.height / img.pixelsPerUnit, c.h, c.h * 0.03f) << c.name;
    }
}

TEST(Art, BallsAreRoundWithClearCornersAndSolidCentre) {
    for (const char* name : {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow",
                             "ball_centerball", "ball_colorball", "ball_fireball"}) {
        SCOPED_TRACE(name);
        pf::Image img = Make(name);
        const int w = img.width, h = img.height;
        // The fifth point, an eighth in from the left and top, is 0.375 of the width from the
        // centre on both axes, so about 0.53 away. That is just outside a circle of radius 0.5,
        // and a square with merely clipped corners would fail there.
        for (auto [x, y] :
             {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 8, h / 8}})
            EXPECT_EQ(img.at(x, y)[3], 0) << x << "," << y;
        EXPECT_EQ(img.at(w / 2, h / 2)[3], 255);
        // A fifth of the way down is 0.3 of the height above the centre, well inside the circle,
        // so a ball with a solid middle but a hollow body fails.
        EXPECT_EQ(img.at(w / 2, h / 5)[3], 255);
    }
}

struct Stats {
    double r = 0, g = 0, b = 0;
};
// Averages the fully opaque pixels, so soft edges do not pull the colour. With no opaque pixel the
// floating-point division gives NaN, and the comparisons made with it then fail.
Stats MeanColour(const pf::Image& img) {
    Stats s;
    double n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        if (img.rgba[i + 3] < 255) continue;
        s.r += img.rgba[i], s.g += img.rgba[i + 1], s.b += img.rgba[i + 2];
        ++n;
    }
    s.r /= n, s.g /= n, s.b /= n;
    return s;
}

TEST(Art, FiveBallsDifferInColourAndLightness) {
    Stats m[5];
    double light[5];
    for (int i = 0; i < 5; ++i) {
        m[i] = MeanColour(Make(kBalls[i]));
        // The weights add up to 1, so lightness stays on the 0 to 255 scale of the channels.
        light[i] = 0.299 * m[i].r + 0.587 * m[i].g + 0.114 * m[i].b;
    }
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            // Straight-line distance in RGB, where black to white is about 441.
            double d = std::sqrt((m[i].r - m[j].r) * (m[i].r - m[j].r) +
                                 (m[i].g - m[j].g) * (m[i].g - m[j].g) +
                                 (m[i].b - m[j].b) * (m[i].b - m[j].b));
            EXPECT_GT(d, 60.0) << kBalls[i] << " vs " << kBalls[j];
        }
    // Yellow is the lightest and violet the darkest, so they part even without hue.
    for (int i = 0; i < 5; ++i) {
        // Yellow must lead by more than 20, while violet below has to be darker by any amount.
        if (i != 4) {
            EXPECT_GT(light[4], light[i] + 20) << kBalls[i];
        }
        if (i != 3) {
            EXPECT_LT(light[3], light[i]) << kBalls[i];
        }
    }
}

// Colour-blind players tell balls apart by the mark in the middle: with colour thrown away,
// the marks' outlines (strong luminance edges) must still be there and differ in shape.
TEST(Art, BallMarksDifferInShapeWithoutColour) {
    // A window of 68 x 68 pixels, 4624 in all, the same for each ball so that the edge maps can be
    // compared position by position. The gradient reads one pixel further out, from 29 to 98, so
    // the pictures must be at least 99 pixels each way.
    const int lo = 30, hi = 98;
    std::vector<std::vector<bool>> edges;
    for (const char* name : kBalls) {
        pf::Image img = Make(name);
        auto lum = [&](int x, int y) {
            const uint8_t* p = img.at(x, y);
            return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        };
        std::vector<bool> e;
        int count = 0;
        for (int y = lo; y < hi; ++y)
            for (int x = lo; x < hi; ++x) {
                // Change across the pixel plus change down it, each taken between its two
                // neighbours. A step of 50 in lightness from left to right gives 50 and counts as
                // an edge; a soft shade of 5 a pixel gives 10 each way and does not.
                float g = std::fabs(lum(x + 1, y) - lum(x - 1, y)) +
                          std::fabs(lum(x, y + 1) - lum(x, y - 1));
                e.push_back(g > 40.0f);
                count += e.back();
            }
        EXPECT_GT(count, 150) << name << " has no mark that reads without colour";
        edges.push_back(e);
    }
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            int diff = 0;
            // Counts the positions where one ball has an edge and the other has none, so two marks
            // of the same shape in different colours come out near zero.
            for (size_t k = 0; k < edges[i].size(); ++k) diff += edges[i][k] != edges[j][k];
            EXPECT_GT(diff, 150) << kBalls[i] << " vs " << kBalls[j];
        }
}

// Tinted in game, so anything visible must be white.
TEST(Art, TintablePicturesAreWhite) {
    for (const char* name : {"dot", "particle_soft", "particle_spark", "particle_star",
                             "particle_bubble", "particle_drop", "particle_smoke"}) {
        pf::Image img = Make(name);
        int visible = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            // Pixels this faint are skipped, since their colour hardly shows.
            if (img.rgba[i + 3] < 8) continue;
            ++visible;
            for (int c = 0; c < 3; ++c) ASSERT_GE(img.rgba[i + c], 240) << name;
        }
        // More than a twentieth of the picture must show, or an empty picture would pass the white
        // check without testing a pixel.
        EXPECT_GT(visible, img.width * img.height / 20) << name;
        EXPECT_EQ(img.at(0, 0)[3], 0) << name << " has a hard square edge";
    }
}

TEST(Art, CellIsInvisibleAndShadeIsTranslucentDark) {
    pf::Image cell = Make("cell");
    // Starts at 3 and steps by 4, so it visits the alpha bytes alone; the colour under them does
    // not matter.
    for (size_t i = 3; i < cell.rgba.size(); i += 4) EXPECT_EQ(cell.rgba[i], 0);
    pf::Image shade = Make("ui_shadow");
    const uint8_t* p = shade.at(0, 0);
    EXPECT_GT(p[3], 60);
    EXPECT_LT(p[3], 230);
    // The three channels together stay under 90, so below 30 each on average.
    EXPECT_LT(p[0] + p[1] + p[2], 90);
}

// Tiling pictures: the last row must run on into the first as smoothly as rows run inside.
TEST(Art, TilingPicturesJoinTopToBottom) {
    for (const char* name : {"wall", "map_background"}) {
        pf::Image img = Make(name);
        // Sum of the channel differences, alpha included, averaged over the row's pixels, so wide
        // and narrow pictures compare alike.
        auto rowDiff = [&](int a, int b) {
            double sum = 0;
            for (int x = 0; x < img.width; ++x)
                for (int c = 0; c < 4; ++c) sum += std::abs(img.at(x, a)[c] - img.at(x, b)[c]);
            return sum / img.width;
        };
        double inside = 0;
        for (int y = 1; y < img.height; ++y) inside = std::max(inside, rowDiff(y - 1, y));
        // The limit is the largest step between neighbouring rows of the same picture, so a busy
        // picture may have a rougher join than a plain one.
        EXPECT_LE(rowDiff(img.height - 1, 0), inside) << name;
    }
}

TEST(Art, MapPathRepeatsWithThePictureAndRunsOverSand) {
    using popfield::art::MapPathX;
    pf::Image map = Make("map_background");
    const float ppu = map.pixelsPerUnit;
    for (float y = -7.0f; y <= 7.0f; y += 0.5f) {
        // 14.2 is the picture's height in world units, so the path meets itself where one copy
        // ends and the next begins.
        EXPECT_NEAR(MapPathX(y), MapPathX(y + 14.2f), 1e-3f);
        // The picture is 8.0 wide, so 4.0 is its edge from the middle; 0.6 is kept free beside the
        // path's centre.
        EXPECT_LT(std::fabs(MapPathX(y)) + 0.6f, 4.0f) << "path leaves the picture at " << y;
        int px = static_cast<int>(map.width / 2 + MapPathX(y) * ppu);
        // World y grows upwards and rows grow downwards, hence the minus.
        int py = static_cast<int>(map.height / 2 - y * ppu);
        // The size test allows a height 3% short, about 13.8 units. Half of that is 6.9, so y = -7
        // would fall below the last row without this clamp.
        py = std::min(std::max(py, 0), map.height - 1);
        const uint8_t* p = map.at(px, py);
        EXPECT_GT(p[0], 200) << "no sand at the path's centre, y "
                             << y;  // sand is light, grass green
    }
}

}  // namespace
