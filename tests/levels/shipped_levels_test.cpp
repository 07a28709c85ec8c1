// The level files that ship in content/Levels: each loads, stands on its own and can be played.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/xml/xml.hpp"
#include "tests/levels/level_test_util.hpp"

#ifndef POPFIELD_SOURCE_DIR_DEFAULT
#define POPFIELD_SOURCE_DIR_DEFAULT "."
#endif

namespace levels_test {
namespace {

std::string ContentDir() {
    const char* env = std::getenv("POPFIELD_SOURCE_DIR");
    return std::string(env && *env ? env : POPFIELD_SOURCE_DIR_DEFAULT) + "/content";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Balls that no chain of neighbours links to an anchor would fall at the first check.
int CountUnanchored(const std::array<int, kMapCells>& map, bool rounded) {
    std::vector<bool> seen(kMapCells, false);
    std::vector<int> todo;
    for (int i = 0; i < kMapCells; ++i) {
        bool anchor = rounded ? map[i] == static_cast<int>(BallColor::centerball)
                              : i < kColumns && map[i] > 0;
        if (anchor) {
            seen[i] = true;
            todo.push_back(i);
        }
    }
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        int r = i / kColumns, c = i % kColumns;
        // Odd rows sit half a cell right: their neighbours above and below are c and c + 1.
        int lo = r % 2 ? c : c - 1;
        const int around[6][2] = {{r, c - 1},      {r, c + 1},  {r - 1, lo},
                                  {r - 1, lo + 1}, {r + 1, lo}, {r + 1, lo + 1}};
        for (const auto& [nr, nc] : around) {
            if (nr < 0 || nr >= kRows || nc < 0 || nc >= kColumns) continue;
            int n = nr * kColumns + nc;
            if (!seen[n] && map[n] > 0) {
                seen[n] = true;
                todo.push_back(n);
            }
        }
    }
    int loose = 0;
    for (int i = 0; i < kMapCells; ++i) loose += map[i] > 0 && !seen[i];
    return loose;
}

class ShippedLevelsTest : public LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        oldRoot = pf::Resources::root();
        pf::Resources::SetRoot(ContentDir());
    }
    void TearDown() override {
        pf::Resources::SetRoot(oldRoot);
        LevelsTest::TearDown();
    }
    std::string oldRoot;
};

TEST_F(ShippedLevelsTest, EveryLevelIsWellFormedAndPlayable) {
    int vertical = 0, rounded = 0, animals = 0, n = 1;
    // The level each special piece first comes in (its tutorial page is shown there); none
    // appears before it, and it keeps coming back in every stretch of ten levels after it.
    struct Piece {
        int value, first;
        std::vector<int> levels;
    };
    std::vector<Piece> pieces = {{9, 11, {}}, {10, 15, {}}, {11, 17, {}}, {8, 26, {}}};
    std::vector<int> animalsLevels;
    for (;; ++n) {
        const std::string file = pf::Resources::ResolveText(LevelData::LevelPath(n));
        if (file.empty()) break;
        SCOPED_TRACE(file);

        // Every file names all six values itself, so none is carried over from another level.
        pf::XmlDocument doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(ReadFile(file), &error)) << error;
        std::multiset<std::string> names;
        for (const pf::XmlElement& p : doc.GetElementsByTagName("property")) {
            names.insert(p.Attribute("name"));
            EXPECT_EQ(p.Attribute("type"), "int") << p.Attribute("name");
        }
        EXPECT_EQ(names,
                  (std::multiset<std::string>{"COLORS", "GM", "LMT", "STAR1", "STAR2", "STAR3"}));
        // As Tiled draws the field: hexagons, odd rows shifted; CSV cells, one field layer.
        const pf::XmlElement root = doc.Root();
        EXPECT_EQ(root.Attribute("orientation"), "hexagonal");
        EXPECT_EQ(root.Attribute("staggeraxis"), "y");
        EXPECT_EQ(root.Attribute("staggerindex"), "odd");
        const std::vector<pf::XmlElement> layers = doc.GetElementsByTagName("layer");
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].Attribute("name"), "Field");
        EXPECT_EQ(layers[0].Child("data").Attribute("encoding"), "csv");
        const std::vector<pf::XmlElement> sets = doc.GetElementsByTagName("tileset");
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].Attribute("source"), "balls.tsx");
        EXPECT_EQ(sets[0].Attribute("firstgid"), "1");

        LevelData::ResetToStartValues();
        ASSERT_TRUE(LevelData::LoadDataFromXML(n));
        EXPECT_TRUE(logs.empty()) << logs.front();

        const bool isRounded = LevelData::mode == ModeGame::Rounded;
        const bool isAnimals = LevelData::mode == ModeGame::Animals;
        EXPECT_TRUE(LevelData::mode == ModeGame::Vertical || isRounded || isAnimals);
        (isRounded ? rounded : isAnimals ? animals : vertical)++;
        if (isAnimals) animalsLevels.push_back(n);
        for (Piece& p : pieces)
            if (std::count(LevelData::map.begin(), LevelData::map.end(), p.value) > 0)
                p.levels.push_back(n);
        EXPECT_GE(LevelData::colors, 1);
        EXPECT_LE(LevelData::colors, 5);
        EXPECT_EQ(static_cast<int>(LevelData::colorsDict.size()), LevelData::colors);
        EXPECT_GT(LevelData::LimitAmount(), 0.0f);
        EXPECT_LT(0, LevelData::star1);
        EXPECT_LT(LevelData::star1, LevelData::star2);
        EXPECT_LT(LevelData::star2, LevelData::star3);

        int centres = 0, balls = 0, emptyTop = 0;
        for (int i = 0; i < kMapCells; ++i) {
            const int v = LevelData::map[i];
            // 0 empty, 1-7 the colour table, 8-11 the special pieces.
            EXPECT_TRUE(v >= 0 && v <= 11) << "cell " << i << " holds " << v;
            centres += v == static_cast<int>(BallColor::centerball);
            balls += v > 0;
            emptyTop += i < kColumns && v == 0;
        }
        EXPECT_EQ(centres, isRounded ? 1 : 0);
        EXPECT_GT(balls, centres);
        // Six freed top cells win a Vertical level: it must not start already won.
        if (!isRounded) {
            EXPECT_LT(emptyTop, 6);
        }
        EXPECT_EQ(CountUnanchored(LevelData::map, isRounded), 0);
    }
    EXPECT_EQ(n - 1, 60);
    EXPECT_GE(vertical, 8);
    EXPECT_GE(rounded, 4);
    EXPECT_GE(animals, 4);
    // Creatures only where they are the goal; the Animals mode starts at level 26.
    EXPECT_EQ(animalsLevels, pieces.back().levels);
    for (const Piece& p : pieces) {
        SCOPED_TRACE("map value " + std::to_string(p.value));
        ASSERT_FALSE(p.levels.empty());
        EXPECT_EQ(p.levels.front(), p.first);
        for (int from = p.first; from + 9 <= n - 1; from += 10)
            EXPECT_TRUE(std::any_of(p.levels.begin(), p.levels.end(),
                                    [&](int l) { return l >= from && l < from + 10; }))
                << "none in levels " << from << "-" << from + 9;
    }
}

// Width and height from a PNG's header, or 0 x 0 if it is not a PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(ShippedLevelsTest, TilesetShowsEveryMapValueWithItsPicture) {
    const std::string dir = ContentDir() + "/Levels";
    pf::XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(ReadFile(dir + "/balls.tsx"), &error)) << error;
    const std::vector<pf::XmlElement> tiles = doc.GetElementsByTagName("tile");
    // Tile id + firstgid 1 is the map value, so tile id names that colour or piece.
    std::vector<std::pair<int, std::string>> want;
    for (int id = 0; id < 7; ++id)
        want.emplace_back(id, std::string(BallColorName(static_cast<BallColor>(id + 1))));
    want.emplace_back(7, "animal");
    want.emplace_back(8, "light");
    want.emplace_back(9, "cloud");
    want.emplace_back(10, "black_hole");
    ASSERT_EQ(tiles.size(), want.size());
    for (const auto& [id, name] : want) {
        SCOPED_TRACE(name);
        const pf::XmlElement* tile = nullptr;
        for (const pf::XmlElement& t : tiles)
            if (t.Attribute("id") == std::to_string(id)) tile = &t;
        ASSERT_TRUE(tile) << "no tile " << id;
        EXPECT_EQ(tile->Attribute("type"), name);
        const pf::XmlElement image = tile->Child("image");
        ASSERT_TRUE(image);
        EXPECT_EQ(image.Attribute("source"), "tiles/ball_" + name + ".png");
        EXPECT_EQ(PngSize(ReadFile(dir + "/" + image.Attribute("source"))),
                  (std::pair<int, int>{64, 64}));
    }
}

}  // namespace
}  // namespace levels_test
