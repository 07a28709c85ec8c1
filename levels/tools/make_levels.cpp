// Writes the shipped levels (content/Levels/<n>.tmx) and their tileset balls.tsx.
//   make_levels [--table FILE] <out-dir>   write the files, moves and stars from the table
//                                (levels/tools/calibration.txt, made by levels/tools/calibrate.sh)
//   make_levels --preview        print every level's field instead (odd rows shifted right)
// The tile pictures (content/Levels/tiles) come from the game's painter: popfield levels tiles.
// The .tmx files are the product; this program only makes them reproducible.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/game_modes.hpp"
#include "levels/piece_kinds.hpp"

namespace {

constexpr int kCols = 11, kRows = 70;
// Map values; X is a random cell, C the centre piece, A a creature, L a light, K a cloud, H a
// black hole.
constexpr int E = ValueOfKind(PieceKind::Empty), B = 1, G = 2, R = 3, V = 4, Y = 5,
              X = ValueOfKind(PieceKind::Random), C = ValueOfKind(PieceKind::Centre),
              A = ValueOfKind(PieceKind::Creature), L = ValueOfKind(PieceKind::Light),
              K = ValueOfKind(PieceKind::Cloud), H = ValueOfKind(PieceKind::BlackHole);
static_assert(kPieceKinds[B].name == "blue" && kPieceKinds[G].name == "green" &&
                  kPieceKinds[R].name == "red" && kPieceKinds[V].name == "violet" &&
                  kPieceKinds[Y].name == "yellow",
              "the colours' map values");

// Gid order of balls.tsx is the order of map values; tile id = gid - 1.
constexpr int kTiles = kPieceKindCount - 1;

struct Level {
    int number = 0;
    int mode = 0;  // 0 Vertical, 1 Rounded, 2 Animals
    int moves = 0;
    int stars[3] = {};  // from the calibration table; 0: balls x 10, 20, 30
    std::string note;
    std::vector<int> cells = std::vector<int>(kCols * kRows, E);
    int& at(int r, int c) { return cells[r * kCols + c]; }
    int at(int r, int c) const { return cells[r * kCols + c]; }
};

// Horizontal place of a cell in half-cells from the middle of an even row: odd rows sit half a
// cell to the right, so mirror images are taken about this value.
double Dx(int r, int c) {
    return c + (r % 2 ? 0.5 : 0.0) - 5.0;
}

// World distance of a cell from the cell (r0, c0), with the field's pitch.
double Dist(int r, int c, int r0, int c0) {
    double dx = (Dx(r, c) - Dx(r0, c0)) * 0.67, dy = (r - r0) * 0.58;
    return std::sqrt(dx * dx + dy * dy);
}

// Odd rows end half a cell further right; leaving their last cell empty keeps a field symmetric.
bool InBlock(int r, int c) {
    return !(r % 2 == 1 && c == kCols - 1);
}

int Balls(const Level& l) {
    int n = 0;
    for (int v : l.cells) n += v >= B && v <= X;
    return n;
}

int Colors(const Level& l) {
    std::set<int> s;
    for (int v : l.cells)
        if (v >= B && v <= Y) s.insert(v);
    return static_cast<int>(s.size());
}

int RoundTo(int v, int step) {
    return (v + step / 2) / step * step;
}

// ---- Vertical levels: rows hanging from row 0, the top row always full.

Level Fill(int number, int moves, int rows, const std::function<int(int, int)>& colour,
           std::string note) {
    Level l;
    l.number = number;
    l.mode = 0;
    l.moves = moves;
    l.note = std::move(note);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (InBlock(r, c)) l.at(r, c) = colour(r, c);
    return l;
}

// Level 1: two colours in vertical stripes; a matching shot opens a stripe to the top.
Level Level1() {
    return Fill(
        1, 30, 6,
        [](int r, int c) {
            int band = static_cast<int>(std::floor((std::fabs(Dx(r, c)) + 0.5) / 2.0));
            return band % 2 ? Y : B;
        },
        "vertical stripes, 2 colours");
}

// Level 2: three colours in horizontal bands of two rows.
Level Level2() {
    const int bands[] = {R, G, B};
    return Fill(
        2, 30, 7, [&](int r, int) { return bands[(r / 2) % 3]; }, "horizontal bands, 3 colours");
}

// Level 4: a green field with a red diamond and blue centre.
Level Level4() {
    return Fill(
        4, 28, 8,
        [](int r, int c) {
            double d = std::fabs(Dx(r, c)) + std::fabs(r - 3.5) * 0.9;
            if (d < 1.6) return B;
            if (d < 3.3) return R;
            return G;
        },
        "diamond, 3 colours");
}

// Level 5: chevrons pointing down, four colours; the bottom narrows to a point.
Level Level5() {
    const int bands[] = {Y, V, G, R};
    Level l = Fill(
        5, 27, 9,
        [&](int r, int c) {
            int band = static_cast<int>(std::floor((r - std::fabs(Dx(r, c)) * 0.5 + 3.0) / 2.0));
            return bands[((band % 4) + 4) % 4];
        },
        "chevrons, 4 colours, narrowing bottom");
    for (int r = 5; r < 9; ++r)
        for (int c = 0; c < kCols; ++c)
            if (std::fabs(Dx(r, c)) > 5.0 - (r - 4) * 1.0) l.at(r, c) = E;
    l.at(2, 5) = X;
    return l;
}

// Level 7: small pyramids on a blue ground, the field narrowing to a point; random cells.
Level Level7() {
    struct Pyramid {
        double x;
        int apex, colour;
    };
    const Pyramid pyramids[] = {{-3.5, 0, R},  {0.0, 0, Y},  {3.5, 0, R},
                                {-1.75, 4, G}, {1.75, 4, G}, {0.0, 7, Y}};
    Level l = Fill(
        7, 26, 10,
        [&](int r, int c) {
            for (const Pyramid& p : pyramids)
                if (r >= p.apex && r < p.apex + 3 &&
                    std::fabs(Dx(r, c) - p.x) <= (r - p.apex) * 0.5 + 0.5)
                    return p.colour;
            return B;
        },
        "pyramids, 4 colours, narrowing bottom, random cells");
    for (int r = 4; r < 10; ++r)
        for (int c = 0; c < kCols; ++c)
            if (std::fabs(Dx(r, c)) > 5.0 - (r - 3) * 0.75) l.at(r, c) = E;
    for (auto [r, c] : {std::pair{3, 0}, {3, 9}, {6, 5}}) l.at(r, c) = X;
    return l;
}

// Level 8: crossing diagonal stripes (an X), four colours, random cells along the middle.
Level Level8() {
    const int bands[] = {V, B, G, Y};
    Level l = Fill(
        8, 26, 11,
        [&](int r, int c) {
            double d = std::fabs(std::fabs(Dx(r, c)) - r * 0.5);
            return bands[static_cast<int>(std::floor(d / 1.5)) % 4];
        },
        "crossing diagonals, 4 colours, random cells");
    for (auto [r, c] : {std::pair{1, 4}, {1, 5}, {5, 2}, {5, 7}, {9, 0}, {9, 9}}) l.at(r, c) = X;
    return l;
}

// Level 10: a lattice of diamonds, five colours, random cells between them.
Level Level10() {
    struct Diamond {
        double x;
        int row, colour;
    };
    const Diamond diamonds[] = {{0.0, 1, R},  {-3.5, 1, B},  {3.5, 1, B},  {-1.75, 5, V},
                                {1.75, 5, V}, {-5.25, 5, G}, {5.25, 5, G}, {0.0, 9, B},
                                {-3.5, 9, R}, {3.5, 9, R}};
    Level l = Fill(
        10, 25, 12,
        [&](int r, int c) {
            for (const Diamond& d : diamonds)
                if (std::fabs(Dx(r, c) - d.x) + std::fabs(r - d.row) * 0.5 <= 1.25) return d.colour;
            return Y;
        },
        "diamond lattice, 5 colours, random cells");
    for (auto [r, c] : {std::pair{3, 2}, {3, 7}, {7, 5}, {11, 0}, {11, 9}}) l.at(r, c) = X;
    return l;
}

// Level 11: zigzag bands, five colours, random cells and two notches in the bottom edge.
Level Level11() {
    const int bands[] = {G, R, V, Y, B};
    Level l = Fill(
        11, 34, 14,
        [&](int r, int c) {
            double zig = std::fabs(std::fmod(std::fabs(Dx(r, c)) + 1.0, 4.0) - 2.0);
            return bands[static_cast<int>(std::floor((r + zig) / 2.0)) % 5];
        },
        "zigzag bands, 5 colours, random cells, three lights");
    for (int r = 11; r < 14; ++r)
        for (int c = 0; c < kCols; ++c)
            if (InBlock(r, c) && std::fabs(std::fabs(Dx(r, c)) - 2.5) < (r - 10) * 0.6)
                l.at(r, c) = E;
    for (auto [r, c] : {std::pair{2, 3}, {2, 7}, {6, 1}, {6, 9}, {9, 4}, {12, 0}, {12, 10}})
        if (l.at(r, c) != E) l.at(r, c) = X;
    // The level that brings lights: a landed ball pops a light and its whole row falls.
    for (auto [r, c] : {std::pair{8, 5}, {10, 2}, {10, 8}}) l.at(r, c) = L;
    return l;
}

// ---- Rounded levels: a cluster around the centre piece at row 8, column 5 (the turning point).

constexpr int kCentreRow = 8, kCentreCol = 5;

Level Cluster(int number, int moves, double radius,
              const std::function<int(int, int, double)>& colour, std::string note) {
    Level l;
    l.number = number;
    l.mode = 1;
    l.moves = moves;
    l.note = std::move(note);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            double d = Dist(r, c, kCentreRow, kCentreCol);
            if (d <= radius && d > 0) l.at(r, c) = colour(r, c, d);
        }
    l.at(kCentreRow, kCentreCol) = C;
    return l;
}

double Angle(int r, int c) {
    double dx = (Dx(r, c) - Dx(kCentreRow, kCentreCol)) * 0.67;
    double dy = (kCentreRow - r) * 0.58;
    return std::atan2(dy, dx);
}

// Level 3: three rings of three colours.
Level Level3() {
    return Cluster(
        3, 30, 2.05, [](int, int, double d) { return d < 0.8    ? R
                                                     : d < 1.45 ? B
                                                                : Y; },
        "rings, 3 colours");
}

// Level 6: four colours in wedges.
Level Level6() {
    const int wedges[] = {G, V, R, Y};
    return Cluster(
        6, 28, 2.3,
        [&](int r, int c, double) {
            double a = Angle(r, c) + M_PI / 4;
            int w = static_cast<int>(std::floor(a / (M_PI / 2) + 4)) % 4;
            return wedges[w];
        },
        "wedges, 4 colours");
}

// Level 9: rings split into halves, four colours, random cells on the rim.
Level Level9() {
    Level l = Cluster(
        9, 27, 2.45,
        [](int r, int c, double d) {
            bool left = Dx(r, c) < Dx(kCentreRow, kCentreCol);
            if (d < 1.0) return left ? Y : B;
            if (d < 1.8) return left ? V : R;
            return left ? B : Y;
        },
        "split rings, 4 colours, random cells");
    // Rows below are counted from the cluster's top, four rows above the centre.
    for (auto [r, c] : {std::pair{1, 3}, {1, 6}, {7, 3}, {7, 6}, {4, 1}, {4, 9}})
        if (l.at(r + kCentreRow - 4, c) != E) l.at(r + kCentreRow - 4, c) = X;
    return l;
}

// Level 12: a five-colour spiral, the widest cluster, random cells.
Level Level12() {
    const int arms[] = {R, G, B, Y, V};
    Level l = Cluster(
        12, 26, 2.65,
        [&](int r, int c, double d) {
            double a = Angle(r, c) + M_PI;
            int arm = static_cast<int>(std::floor(a / (2 * M_PI) * 5 + d * 1.4)) % 5;
            return arms[arm];
        },
        "spiral, 5 colours, random cells");
    for (auto [r, c] : {std::pair{2, 2}, {2, 8}, {6, 2}, {6, 8}, {0, 5}, {8, 5}})
        if (l.at(r + kCentreRow - 4, c) != E) l.at(r + kCentreRow - 4, c) = X;
    return l;
}

// ---- Levels 13 on: the same kinds of pattern, made from a few numbers each ------------------

// The mirror image of a cell about the field's middle (odd rows use their first ten cells).
int Mirror(int r, int c) {
    return (r % 2 ? kCols - 2 : kCols - 1) - c;
}

// A small fixed random stream per level, so a level never changes when others do.
struct Dice {
    unsigned state;
    explicit Dice(int seed) : state(static_cast<unsigned>(seed) * 2654435761u + 12345u) {}
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
    }
};

// The colours of a level: `count` of the five, starting at a place that changes with the level.
std::vector<int> Palette(int number, int count) {
    const int all[] = {R, G, B, Y, V};
    std::vector<int> out;
    for (int k = 0; k < count; ++k) out.push_back(all[(number * 2 + k) % 5]);
    return out;
}

// Vertical patterns: each gives a band number for a cell; the band picks the colour.
enum class Pattern { Stripes, Bands, Diamond, Chevrons, Zigzag, Checker, Waves, Diagonals, Rings };

int Band(Pattern p, int r, int c, int rows) {
    const double x = Dx(r, c), ax = std::fabs(x);
    switch (p) {
        case Pattern::Stripes:
            return static_cast<int>(std::floor((ax + 0.5) / 1.5));
        case Pattern::Bands:
            return r / 2;
        case Pattern::Diamond:
            return static_cast<int>((ax + std::fabs(r - (rows - 1) / 2.0) * 0.9) / 1.6);
        case Pattern::Chevrons:
            return static_cast<int>(std::floor((r - ax * 0.5 + 6.0) / 2.0));
        case Pattern::Zigzag:
            return static_cast<int>(
                std::floor((r + std::fabs(std::fmod(ax + 1.0, 4.0) - 2.0)) / 2.0));
        case Pattern::Checker:
            return static_cast<int>(std::floor((x + 5.5) / 2.2)) + r / 2;
        case Pattern::Waves:
            return static_cast<int>(std::floor((r + 1.2 * std::sin(ax * 1.1)) / 2.0 + 1.0));
        case Pattern::Diagonals:
            return static_cast<int>(std::floor(std::fabs(ax - r * 0.5) / 1.5));
        case Pattern::Rings:
            return static_cast<int>(std::sqrt(x * x * 0.45 + r * r * 0.34) / 1.1);
    }
    return 0;
}

const char* PatternName(Pattern p) {
    const char* names[] = {"stripes",  "bands", "diamonds",  "chevrons", "zigzags",
                           "checkers", "waves", "diagonals", "arches"};
    return names[static_cast<int>(p)];
}

// What a later level adds to its field.
struct Pieces {
    int random = 0, lights = 0, clouds = 0, holes = 0, creatures = 0;
};

// Puts `count` pieces of `value` on cells of plain balls, in mirrored pairs (and one on the
// middle line when the count is odd), between rows `from` and `to`.
void Scatter(Level& l, Dice& dice, int value, int count, int from, int to) {
    for (int tries = 0; count > 0 && tries < 400; ++tries) {
        const int r = from + dice.Next(std::max(1, to - from));
        const bool middle = count % 2 == 1;
        const int c = middle ? (r % 2 ? -1 : 5) : dice.Next(kCols);
        if (c < 0 || !InBlock(r, c) || l.at(r, c) < B || l.at(r, c) > Y) continue;
        const int m = Mirror(r, c);
        if (!middle && (m == c || l.at(r, m) < B || l.at(r, m) > Y)) continue;
        l.at(r, c) = value;
        if (!middle) l.at(r, m) = value;
        count -= middle ? 1 : 2;
    }
}

void AddPieces(Level& l, const Pieces& p, int firstRow, int rows) {
    Dice dice(l.number);
    // Lights sit low enough that the row they clear is worth it; creatures low so that they fall.
    Scatter(l, dice, L, p.lights, firstRow + rows / 3, firstRow + rows - 1);
    Scatter(l, dice, K, p.clouds, firstRow + 1, firstRow + rows);
    Scatter(l, dice, H, p.holes, firstRow + rows / 2, firstRow + rows);
    Scatter(l, dice, A, p.creatures, firstRow + rows / 2, firstRow + rows);
    Scatter(l, dice, X, p.random, firstRow, firstRow + rows);
}

std::string PiecesNote(const Pieces& p) {
    std::string out;
    auto add = [&](int n, const char* one, const char* many) {
        if (n) out += ", " + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    add(p.random, "random cell", "random cells");
    add(p.lights, "light", "lights");
    add(p.clouds, "cloud", "clouds");
    add(p.holes, "black hole", "black holes");
    add(p.creatures, "creature", "creatures");
    return out;
}

// A Vertical (or Animals) level: `rows` rows of the pattern; `narrow` cuts the bottom to a point.
Level Hanging(int number, int mode, int colours, int rows, Pattern pattern, bool narrow,
              const Pieces& pieces) {
    const std::vector<int> palette = Palette(number, colours);
    Level l = Fill(
        number, 30, rows,
        [&](int r, int c) {
            const int b = Band(pattern, r, c, rows);
            return palette[((b % colours) + colours) % colours];
        },
        std::string(PatternName(pattern)) + ", " + std::to_string(colours) + " colours" +
            (narrow ? ", narrowing bottom" : "") + PiecesNote(pieces));
    l.mode = mode;
    if (narrow)
        for (int r = rows / 2; r < rows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (std::fabs(Dx(r, c)) > 5.2 - (r - rows / 2 + 1) * 0.8) l.at(r, c) = E;
    AddPieces(l, pieces, 0, rows);
    // The colours the field really shows: a pattern may leave one out.
    l.note = std::string(PatternName(pattern)) + ", " + std::to_string(Colors(l)) + " colours" +
             (narrow ? ", narrowing bottom" : "") + PiecesNote(pieces);
    return l;
}

// Rounded patterns around the centre piece. A cluster wider than 2.8 no longer fits under the
// top bar, so the turning levels grow harder by their pieces and colours rather than size.
enum class Wheel { Rings, Wedges, Spiral, Halves, Petals };

Level Turning(int number, int colours, double radius, Wheel wheel, const Pieces& pieces) {
    const std::vector<int> palette = Palette(number, colours);
    const char* names[] = {"rings", "wedges", "spiral", "split rings", "petals"};
    Level l = Cluster(
        number, 30, radius,
        [&](int r, int c, double d) {
            const double a = Angle(r, c) + M_PI;
            int b = 0;
            switch (wheel) {
                case Wheel::Rings:
                    b = static_cast<int>(d / 0.62);
                    break;
                case Wheel::Wedges:
                    b = static_cast<int>(a / (2 * M_PI) * colours);
                    break;
                case Wheel::Spiral:
                    b = static_cast<int>(a / (2 * M_PI) * colours + d * 1.3);
                    break;
                case Wheel::Halves:
                    b = static_cast<int>(d / 0.8) * 2 + (Dx(r, c) < Dx(kCentreRow, kCentreCol));
                    break;
                case Wheel::Petals:
                    b = static_cast<int>(std::fabs(std::sin(a * 3)) * 1.6 + d / 1.1);
                    break;
            }
            return palette[b % colours];
        },
        std::string(names[static_cast<int>(wheel)]) + ", " + std::to_string(colours) + " colours" +
            PiecesNote(pieces));
    const int top = kCentreRow - static_cast<int>(std::ceil(radius / 0.58));
    AddPieces(l, pieces, top, kCentreRow - top + 1);
    l.note = std::string(names[static_cast<int>(wheel)]) + ", " + std::to_string(Colors(l)) +
             " colours" + PiecesNote(pieces);
    return l;
}

// Levels 13 to 60, one line each. Lights from 11, clouds from 15, black holes from 17,
// creatures (and the Animals mode) from 26; each keeps coming back once it has been shown.
std::vector<Level> LaterLevels() {
    using P = Pattern;
    using W = Wheel;
    const int V0 = 0, AN = 2;
    return {
        Hanging(13, V0, 4, 10, P::Waves, false, {.random = 2, .lights = 2}),
        Turning(14, 4, 2.5, W::Petals, {.random = 2}),
        Hanging(15, V0, 4, 11, P::Checker, false, {.clouds = 4}),
        Hanging(16, V0, 5, 11, P::Stripes, true, {.random = 2, .lights = 1, .clouds = 2}),
        Hanging(17, V0, 4, 11, P::Diamond, false, {.holes = 1}),
        Turning(18, 4, 2.6, W::Wedges, {.clouds = 2}),
        Hanging(19, V0, 5, 12, P::Diagonals, false, {.random = 2, .lights = 2, .holes = 1}),
        Hanging(20, V0, 5, 12, P::Rings, true, {.clouds = 4, .holes = 1}),
        Turning(21, 5, 2.6, W::Rings, {.random = 2, .clouds = 2}),
        Hanging(22, V0, 4, 13, P::Diagonals, false, {.lights = 2, .clouds = 2, .holes = 2}),
        Hanging(23, V0, 5, 12, P::Zigzag, false, {.random = 3, .lights = 1, .clouds = 2}),
        Turning(24, 5, 2.7, W::Halves, {.clouds = 2, .holes = 1}),
        Hanging(25, V0, 5, 13, P::Waves, true, {.random = 2, .lights = 2, .clouds = 2, .holes = 1}),
        Hanging(26, AN, 4, 10, P::Bands, false, {.creatures = 2}),
        Hanging(27, V0, 5, 13, P::Checker, false, {.random = 2, .lights = 2, .clouds = 4}),
        Turning(28, 4, 2.8, W::Spiral, {.random = 2, .clouds = 2}),
        Hanging(29, V0, 5, 14, P::Stripes, false, {.lights = 2, .holes = 2}),
        Hanging(30, AN, 4, 11, P::Chevrons, false, {.clouds = 2, .creatures = 3}),
        Hanging(31, V0, 5, 14, P::Diamond, true,
                {.random = 3, .lights = 1, .clouds = 2, .holes = 1}),
        Turning(32, 5, 2.8, W::Petals, {.random = 2, .holes = 1}),
        Hanging(33, V0, 5, 14, P::Rings, false, {.lights = 2, .clouds = 4}),
        Hanging(34, AN, 5, 12, P::Waves, false, {.lights = 1, .creatures = 3}),
        Hanging(35, V0, 5, 15, P::Diagonals, false, {.random = 2, .clouds = 4, .holes = 1}),
        Turning(36, 5, 2.7, W::Wedges, {.clouds = 3, .holes = 1}),
        Hanging(37, V0, 5, 15, P::Zigzag, true, {.random = 2, .lights = 2, .holes = 2}),
        Hanging(38, AN, 5, 12, P::Bands, false, {.clouds = 2, .creatures = 2}),
        Hanging(39, V0, 5, 15, P::Chevrons, false, {.random = 3, .lights = 2, .clouds = 2}),
        Turning(40, 5, 2.8, W::Rings, {.random = 2, .clouds = 2, .holes = 1}),
        Hanging(41, V0, 5, 15, P::Waves, false, {.random = 2, .lights = 1, .clouds = 2}),
        Hanging(42, AN, 5, 13, P::Stripes, false, {.holes = 1, .creatures = 4}),
        Hanging(43, V0, 5, 16, P::Bands, false, {.lights = 3, .clouds = 4, .holes = 1}),
        Turning(44, 5, 2.7, W::Halves, {.random = 3, .clouds = 2}),
        Hanging(45, V0, 5, 16, P::Diamond, false, {.random = 2, .lights = 2, .holes = 2}),
        Hanging(46, AN, 5, 13, P::Waves, false, {.clouds = 2, .creatures = 3}),
        Hanging(47, V0, 5, 16, P::Checker, true, {.random = 3, .lights = 2, .clouds = 4}),
        Turning(48, 5, 2.8, W::Spiral, {.clouds = 2, .holes = 2}),
        Hanging(49, V0, 5, 17, P::Zigzag, false,
                {.random = 2, .lights = 2, .clouds = 2, .holes = 1}),
        Hanging(50, AN, 5, 14, P::Diagonals, false, {.lights = 1, .creatures = 5}),
        Hanging(51, V0, 5, 17, P::Chevrons, true, {.random = 3, .clouds = 4, .holes = 2}),
        Turning(52, 5, 2.8, W::Petals, {.random = 2, .clouds = 3, .holes = 1}),
        Hanging(53, V0, 5, 17, P::Stripes, false, {.lights = 3, .clouds = 4, .holes = 1}),
        Hanging(54, AN, 5, 14, P::Waves, false, {.clouds = 2, .holes = 1, .creatures = 5}),
        Hanging(55, V0, 5, 18, P::Rings, false,
                {.random = 3, .lights = 2, .clouds = 4, .holes = 1}),
        Turning(56, 5, 2.8, W::Wedges, {.random = 3, .clouds = 2, .holes = 2}),
        Hanging(57, V0, 5, 18, P::Diamond, true,
                {.random = 2, .lights = 2, .clouds = 4, .holes = 2}),
        Hanging(58, AN, 5, 15, P::Checker, false, {.lights = 1, .clouds = 2, .creatures = 6}),
        Hanging(59, V0, 5, 18, P::Bands, false,
                {.random = 4, .lights = 2, .clouds = 6, .holes = 2}),
        Turning(60, 5, 2.8, W::Spiral, {.random = 3, .clouds = 4, .holes = 2}),
    };
}

std::vector<Level> AllLevels() {
    std::vector<Level> out = {Level1(), Level2(), Level3(), Level4(),  Level5(),  Level6(),
                              Level7(), Level8(), Level9(), Level10(), Level11(), Level12()};
    for (Level& l : LaterLevels()) out.push_back(std::move(l));
    return out;
}

int UsedRows(const Level& l) {
    int last = -1;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (l.at(r, c) != E) last = r;
    return last + 1;
}

// One line per used row, odd rows half a cell to the right, "." for an empty cell.
std::string Picture(const Level& l, const std::string& indent) {
    std::ostringstream out;
    for (int r = 0; r < UsedRows(l); ++r) {
        out << indent << (r < 10 ? " " : "") << r << (r % 2 ? "  " : " ");
        for (int c = 0; c < kCols; ++c) {
            int v = l.at(r, c);
            out << ' ' << (v >= 0 && v < kPieceKindCount ? kPieceKinds[v].glyph : '#');
        }
        out << '\n';
    }
    return out.str();
}

std::string Tmx(const Level& l) {
    const int balls = Balls(l);
    std::ostringstream o;
    // Hexagonal, pointy side up, odd rows shifted right: Tiled draws the field as the game does.
    // 64 x 74 cells with 37 px sides step 55.5 px a row, the game's 0.67 x 0.58 pitch.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"hexagonal\" "
         "renderorder=\"right-down\" width=\""
      << kCols << "\" height=\"" << kRows
      << "\" tilewidth=\"64\" tileheight=\"74\" infinite=\"0\" hexsidelength=\"37\" "
         "staggeraxis=\"y\" staggerindex=\"odd\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
    o << " <!-- Level " << l.number << ": " << ModeGameName(kGameModes[l.mode].mode) << ", "
      << l.note << ", " << balls << " pieces.\n"
      << "      b blue, g green, r red, v violet, y yellow, ? random, C centre piece, A creature,\n"
      << "      L light, K cloud, H black hole;\n"
      << "      odd rows sit half a cell to the right. Rows below are empty.\n"
      << Picture(l, "    ") << " -->\n";
    // Properties as Tiled writes them: sorted by name.
    o << " <properties>\n"
      << "  <property name=\"COLORS\" type=\"int\" value=\"" << Colors(l) << "\"/>\n"
      << "  <property name=\"GM\" type=\"int\" value=\"" << l.mode << "\"/>\n"
      << "  <property name=\"LMT\" type=\"int\" value=\"" << l.moves << "\"/>\n"
      << "  <property name=\"STAR1\" type=\"int\" value=\""
      << (l.stars[0] ? l.stars[0] : RoundTo(balls * 10, 50)) << "\"/>\n"
      << "  <property name=\"STAR2\" type=\"int\" value=\""
      << (l.stars[1] ? l.stars[1] : RoundTo(balls * 20, 50)) << "\"/>\n"
      << "  <property name=\"STAR3\" type=\"int\" value=\""
      << (l.stars[2] ? l.stars[2] : RoundTo(balls * 30, 50)) << "\"/>\n"
      << " </properties>\n"
      << " <tileset firstgid=\"1\" source=\"balls.tsx\"/>\n"
      << " <layer id=\"1\" name=\"Field\" width=\"" << kCols << "\" height=\"" << kRows << "\">\n"
      << "  <data encoding=\"csv\">\n";
    // CSV as Tiled writes it: a row a line, every line but the last ends with a comma.
    for (int i = 0; i < kCols * kRows; ++i)
        o << l.cells[i] << (i + 1 == kCols * kRows ? "\n" : (i + 1) % kCols == 0 ? ",\n" : ",");
    o << "  </data>\n </layer>\n</map>\n";
    return o.str();
}

std::string Tileset() {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<tileset version=\"1.10\" tiledversion=\"1.10.2\" name=\"balls\" tilewidth=\"64\" "
         "tileheight=\"64\" tilecount=\""
      << kTiles
      << "\" columns=\"0\">\n"
      // The 64 px ball sits in the middle of its 64 x 74 hexagon.
      << " <tileoffset x=\"0\" y=\"-5\"/>\n"
      << " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n";
    for (int id = 0; id < kTiles; ++id)
        o << " <tile id=\"" << id << "\" type=\"" << kPieceKinds[id + 1].name << "\">\n"
          << "  <image source=\"tiles/" << kPieceKinds[id + 1].tile
          << ".png\" width=\"64\" height=\"64\"/>\n"
          << " </tile>\n";
    o << "</tileset>\n";
    return o.str();
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::cerr << "make_levels: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

// The calibration table: "N LMT STAR1 STAR2 STAR3 # what the bot did", one level a line, as
// `popfield levels calibrate N` prints it. A level not in it keeps its own moves.
bool ApplyTable(const std::string& path, std::vector<Level>& levels) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "make_levels: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        int level = 0, moves = 0, s1 = 0, s2 = 0, s3 = 0;
        if (!(words >> level)) continue;  // blank or a comment
        std::string rest;
        if (!(words >> moves >> s1 >> s2 >> s3) || (words >> rest) || level < 1 ||
            level > static_cast<int>(levels.size()) || moves < 1 ||
            !(0 < s1 && s1 < s2 && s2 < s3)) {
            std::cerr << "make_levels: " << path << ":" << n
                      << ": not \"N LMT STAR1 STAR2 STAR3\" of a level we make\n";
            return false;
        }
        Level& l = levels[level - 1];
        l.moves = moves;
        l.stars[0] = s1;
        l.stars[1] = s2;
        l.stars[2] = s3;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<Level> levels = AllLevels();
    if (args.size() == 3 && args[0] == "--table") {
        if (!ApplyTable(args[1], levels)) return 1;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1) {
        std::cerr << "usage: make_levels [--table FILE] <out-dir> | --preview\n";
        return 2;
    }
    const std::string arg = args[0];
    if (arg == "--preview") {
        for (const Level& l : levels)
            std::cout << "Level " << l.number << " (" << ModeGameName(kGameModes[l.mode].mode)
                      << ", " << Colors(l) << " colours, " << Balls(l) << " balls, " << l.moves
                      << " moves): " << l.note << "\n"
                      << Picture(l, "") << "\n";
        return 0;
    }
    bool ok = Write(arg + "/balls.tsx", Tileset());
    for (const Level& l : levels)
        ok = Write(arg + "/" + std::to_string(l.number) + ".tmx", Tmx(l)) && ok;
    return ok ? 0 : 1;
}
