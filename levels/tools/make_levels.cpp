// Writes the shipped levels (content/Levels/<n>.tmx) and their tileset balls.tsx.
//   make_levels <out-dir>        write the files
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

namespace {

constexpr int kCols = 11, kRows = 70;
// Map values; X is a random cell, C the centre piece, A a creature, L a light, K a cloud, H a
// black hole.
constexpr int E = 0, B = 1, G = 2, R = 3, V = 4, Y = 5, X = 6, C = 7, A = 8, L = 9, K = 10, H = 11;

// Gid order of balls.tsx; tile id = gid - 1.
const char* const kTileNames[] = {"blue",   "green",  "red",   "violet", "yellow",    "random",
                                  "centerball", "animal", "light", "cloud",  "black_hole"};
constexpr int kTiles = 11;

struct Level {
    int number = 0;
    int mode = 0;  // 0 Vertical, 1 Rounded
    int moves = 0;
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

std::vector<Level> AllLevels() {
    return {Level1(), Level2(), Level3(), Level4(),  Level5(),  Level6(),
            Level7(), Level8(), Level9(), Level10(), Level11(), Level12()};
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
    const char glyph[] = {'.', 'b', 'g', 'r', 'v', 'y', '?', 'C', 'A', 'L', 'K', 'H'};
    std::ostringstream out;
    for (int r = 0; r < UsedRows(l); ++r) {
        out << indent << (r < 10 ? " " : "") << r << (r % 2 ? "  " : " ");
        for (int c = 0; c < kCols; ++c) {
            int v = l.at(r, c);
            out << ' ' << (v >= 0 && v <= H ? glyph[v] : '#');
        }
        out << '\n';
    }
    return out.str();
}

std::string Tmx(const Level& l) {
    const int balls = Balls(l);
    const char* modes[] = {"Vertical", "Rounded"};
    std::ostringstream o;
    // Hexagonal, pointy side up, odd rows shifted right: Tiled draws the field as the game does.
    // 64 x 74 cells with 37 px sides step 55.5 px a row, the game's 0.67 x 0.58 pitch.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"hexagonal\" "
         "renderorder=\"right-down\" width=\""
      << kCols << "\" height=\"" << kRows
      << "\" tilewidth=\"64\" tileheight=\"74\" infinite=\"0\" hexsidelength=\"37\" "
         "staggeraxis=\"y\" staggerindex=\"odd\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
    o << " <!-- Level " << l.number << ": " << modes[l.mode] << ", " << l.note << ", " << balls
      << " pieces.\n"
      << "      b blue, g green, r red, v violet, y yellow, ? random, C centre piece, A creature,\n"
      << "      L light, K cloud, H black hole;\n"
      << "      odd rows sit half a cell to the right. Rows below are empty.\n"
      << Picture(l, "    ") << " -->\n";
    // Properties as Tiled writes them: sorted by name.
    o << " <properties>\n"
      << "  <property name=\"COLORS\" type=\"int\" value=\"" << Colors(l) << "\"/>\n"
      << "  <property name=\"GM\" type=\"int\" value=\"" << l.mode << "\"/>\n"
      << "  <property name=\"LMT\" type=\"int\" value=\"" << l.moves << "\"/>\n"
      << "  <property name=\"STAR1\" type=\"int\" value=\"" << RoundTo(balls * 10, 50) << "\"/>\n"
      << "  <property name=\"STAR2\" type=\"int\" value=\"" << RoundTo(balls * 20, 50) << "\"/>\n"
      << "  <property name=\"STAR3\" type=\"int\" value=\"" << RoundTo(balls * 30, 50) << "\"/>\n"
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
         "tileheight=\"64\" tilecount=\"" << kTiles << "\" columns=\"0\">\n"
      // The 64 px ball sits in the middle of its 64 x 74 hexagon.
      << " <tileoffset x=\"0\" y=\"-5\"/>\n"
      << " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n";
    for (int id = 0; id < kTiles; ++id)
        o << " <tile id=\"" << id << "\" type=\"" << kTileNames[id] << "\">\n"
          << "  <image source=\"tiles/ball_" << kTileNames[id]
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

}  // namespace

int main(int argc, char** argv) {
    const std::string arg = argc > 1 ? argv[1] : "";
    if (argc != 2) {
        std::cerr << "usage: make_levels <out-dir> | --preview\n";
        return 2;
    }
    const std::vector<Level> levels = AllLevels();
    if (arg == "--preview") {
        for (const Level& l : levels)
            std::cout << "Level " << l.number << " (" << (l.mode ? "Rounded" : "Vertical") << ", "
                      << Colors(l) << " colours, " << Balls(l) << " balls, " << l.moves
                      << " moves): " << l.note << "\n"
                      << Picture(l, "") << "\n";
        return 0;
    }
    bool ok = Write(arg + "/balls.tsx", Tileset());
    for (const Level& l : levels)
        ok = Write(arg + "/" + std::to_string(l.number) + ".tmx", Tmx(l)) && ok;
    return ok ? 0 : 1;
}
