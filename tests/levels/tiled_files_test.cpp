// Level files as Tiled saves them: every layer data encoding, embedded and external tilesets,
// extra tilesets and layers, and the files that do not fit a field.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/levels/level_test_util.hpp"

#ifndef POPFIELD_SOURCE_DIR_DEFAULT
// Used when the build defines no directory of its own. "." makes the paths below relative to the
// directory the tests are started from.
#define POPFIELD_SOURCE_DIR_DEFAULT "."
#endif

namespace levels_test {
namespace {

// The environment wins over the compiled-in directory. A variable that is set but empty counts as
// unset, since it would otherwise turn the paths into absolute ones starting with "/content" or
// "/tests".
std::string SourceDir() {
    const char* env = std::getenv("POPFIELD_SOURCE_DIR");
    return env && *env ? env : POPFIELD_SOURCE_DIR_DEFAULT;
}

// Opened in binary so the bytes reach the parser unchanged, line endings included. A file that
// cannot be opened gives an empty string and no error, so callers have to check for that
// themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A by-value snapshot of what one load leaves in the static LevelData, so the result of one file
// can outlive the reset and load of the next.
struct Level {
    std::array<int, kMapCells> map;
    ModeGame mode;
    float moves;
    int colors, star1, star2, star3;
    std::map<int, BallColor> dict;
    // The defaulted comparison covers each field, the float exactly, and takes in a field added
    // later without further work.
    bool operator==(const Level&) const = default;
};

// The values are matched to Level's fields by position. colors and the three stars are all int, so
// two of them swapped here would still compile.
Level Taken() {
    return {LevelData::map,   LevelData::mode,  LevelData::limitAmount, LevelData::colors,
            LevelData::star1, LevelData::star2, LevelData::star3,       LevelData::colorsDict};
}

class TiledFilesTest : public LevelsTest {};

// Level 3 saved by Tiled 1.8 in each of its encodings (several cells with flip bits set), with
// its tileset embedded, and with a second tileset, a second tile layer, objects and an image.
TEST_F(TiledFilesTest, EveryEncodingTiledSavesReadsBackToTheShippedField) {
    // The shipped file goes through the same reader as the variants below, so this compares one
    // reading with another and needs no expected table.
    ASSERT_TRUE(LevelData::ProcessGameDataFromXML(ReadFile(SourceDir() + "/content/Levels/3.tmx"),
                                                  "shipped"));
    const Level shipped = Taken();
    // Row 8, column 5 is index 8 * 11 + 5 = 93. Finding the centre ball there shows that a real
    // field was read, so the comparisons below cannot pass on two empty maps.
    ASSERT_EQ(shipped.map[8 * kColumns + 5], static_cast<int>(BallColor::centerball));
    for (const char* kind :
         {"xml", "csv", "base64", "zlib", "gzip", "zstd", "embedded", "layers"}) {
        SCOPED_TRACE(kind);
        const std::string file = SourceDir() + "/tests/levels/tiled/level3_" + kind + ".tmx";
        const std::string text = ReadFile(file);
        ASSERT_FALSE(text.empty()) << file;
        // Without the reset, a variant that left some value unset would still hold it from the
        // load before and compare equal.
        LevelData::ResetToStartValues();
        ASSERT_TRUE(LevelData::ProcessGameDataFromXML(text, file));
        EXPECT_TRUE(Taken() == shipped);
    }
    // Checked once after all the variants: the extra tileset, layer, objects and image must be
    // passed over without a message too.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// A Tiled-style map around the given layers and tilesets.
std::string Map(const std::string& inside) {
    // LMT is the one property given, so the tests using this map say nothing about the others. The
    // fragment lands after the properties in the order the caller built it, which lets a case put
    // tilesets in either order.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"hexagonal\" "
           "width=\"11\" height=\"70\" staggeraxis=\"y\" staggerindex=\"odd\">\n"
           " <properties><property name=\"LMT\" type=\"int\" value=\"20\"/></properties>\n" +
           inside + "</map>\n";
}

// Writes the given cells first and pads with "0" up to the count, so Csv({"4", "8"}) starts
// "4,8,0". Cells are strings so that a case can hold "x" or a gid too large for an int; another
// count makes a layer of the wrong length.
std::string Csv(const std::vector<std::string>& first, int cells = kMapCells) {
    std::string s;
    for (int i = 0; i < cells; ++i) {
        s += i < static_cast<int>(first.size()) ? first[i] : "0";
        // The separator goes between cells only: a comma after the last one would add an empty
        // cell. After every 11th cell a line break follows, so i = 10 ends the first row.
        if (i + 1 < cells) s += (i + 1) % kColumns ? "," : ",\n";
    }
    return s;
}

// The size is raw attribute text, independent of the data, so a case can declare dimensions the
// field does not accept.
std::string Layer(const std::string& name, const std::string& data,
                  const std::string& size = "width=\"11\" height=\"70\"") {
    return " <layer name=\"" + name + "\" " + size + ">\n  <data encoding=\"csv\">\n" + data +
           "\n</data>\n </layer>\n";
}

// With firstgid 1 a gid equals its map value, so cases using this tileset can write values
// directly.
const std::string kBalls = " <tileset firstgid=\"1\" source=\"balls.tsx\"/>\n";

TEST_F(TiledFilesTest, GidsBecomeValuesThroughTheBallTileset) {
    // Claims gids 1 to 3, which is why the ball tileset next to it has to start at 4 or later.
    const std::string notes =
        " <tileset firstgid=\"1\" name=\"notes\" tilecount=\"3\" columns=\"0\"/>\n";
    // The directory in front of the file name must not keep it from being recognised as the ball
    // tileset.
    const std::string balls = " <tileset firstgid=\"4\" source=\"../Levels/balls.tsx\"/>\n";
    struct Case {
        std::string name, text;
        std::vector<int> want;  // the first cells of the map
    };
    // A gid inside the ball tileset becomes gid - firstgid + 1, and one from another tileset
    // becomes 0. With firstgid 4, gid 8 gives 5 and gid 2, a note, gives 0. The four flagged gids
    // are 2^31 + 3, 2^30 + 2, 2^29 + 5 and 2^28 + 1: one high bit each, leaving 3, 2, 5 and 1.
    const std::vector<Case> cases = {
        {"ball tileset after another",
         Map(notes + balls + Layer("Field", Csv({"4", "8", "2", "10"}))),
         {1, 5, 0, 7}},
        {"flip and turn bits cleared",
         Map(kBalls + Layer("Field", Csv({"2147483651", "1073741826", "536870917", "268435457"}))),
         {3, 2, 5, 1}},
        {"the only tile layer, whatever its name",
         Map(kBalls + Layer("Tile Layer 1", Csv({"3"}))),
         {3}},
        {"the layer named Field among others",
         Map(kBalls + Layer("Notes", Csv({"1"})) + Layer("Field", Csv({"2"}))),
         {2}},
        {"embedded tileset named balls",
         Map(" <tileset firstgid=\"5\" name=\"balls\" tilecount=\"11\" columns=\"0\"/>\n" + notes +
             Layer("Field", Csv({"5", "15", "1"}))),
         {1, 11, 0}},
        {"one tileset of any name",
         Map(" <tileset firstgid=\"2\" source=\"mine.tsx\"/>\n" + Layer("Field", Csv({"2", "8"}))),
         {1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(1, c.text)) << (logs.empty() ? "" : logs.back());
        for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(LevelData::map[i], c.want[i]) << i;
        // The first cell after the listed ones is padding, so it must be empty.
        EXPECT_EQ(LevelData::map[c.want.size()], 0);
    }
    // Dropping a cell that belongs to another tileset is normal and must not be logged.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(TiledFilesTest, FilesThatDoNotFitAFieldAreRefusedSayingWhy) {
    // Two nonzero cells, so that an untouched map can be told from one that a refused load
    // cleared.
    const std::string good = Map(kBalls + Layer("Field", Csv({"1", "2"})));
    ASSERT_TRUE(Load(2, good));
    const std::array<int, kMapCells> before = LevelData::map;
    // The body goes in as it stands. An empty compression leaves the attribute out altogether,
    // which is how plain base64 is written.
    auto base64 = [](const std::string& compression, const std::string& body) {
        return Map(
            kBalls +
            " <layer name=\"Field\" width=\"11\" height=\"70\">\n  <data encoding=\"base64\"" +
            (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">" + body +
            "</data>\n </layer>\n");
    };
    struct Case {
        std::string name, text, fault;
    };
    // Each fault is a part of the expected message. Cells are counted from 0, so tile 1 is row 0,
    // column 1. The gap case has 1 + 1 + 768 = 770 cells, so the count is right and the empty cell
    // itself is reported. 770 cells of 4 bytes make the 3080 bytes needed. The infinite map lacks
    // tilesets and sizes as well, yet its message must name the infinite map.
    const std::vector<Case> cases = {
        {"two tile layers, none named Field",
         Map(kBalls + Layer("Back", Csv({})) + Layer("Front", Csv({}))),
         "2 tile layers and none named \"Field\""},
        {"gid below every tileset",
         Map(" <tileset firstgid=\"3\" source=\"balls.tsx\"/>\n" + Layer("Field", Csv({"0", "2"}))),
         "tile 1 (row 0, column 1): gid 2 belongs to no tileset"},
        {"gid past an embedded tileset",
         Map(" <tileset firstgid=\"1\" name=\"balls\" tilecount=\"7\"/>\n" +
             Layer("Field", Csv({"8"}))),
         "tile 0 (row 0, column 0): gid 8 belongs to no tileset"},
        {"layer too wide",
         Map(kBalls + Layer("Field", Csv({}, 12 * 70), "width=\"12\" height=\"70\"")),
         "layer \"Field\" is \"12\" x \"70\" cells, the field needs 11 x 70"},
        {"CSV short of cells", Map(kBalls + Layer("Field", Csv({}, kMapCells - 1))),
         "CSV data holds 769 cells, the layer needs 770"},
        {"CSV cell not a number", Map(kBalls + Layer("Field", Csv({"1", "x"}))),
         "tile 1 (row 0, column 1): gid \"x\" is not a decimal integer"},
        {"CSV gap", Map(kBalls + Layer("Field", "1,," + Csv({}, kMapCells - 2))),
         "tile 1 (row 0, column 1): gid \"\""},
        {"not base64", base64("", "AAAA*AAA"), "not base64"},
        {"base64 too short", base64("", "AQAAAA=="),
         "layer data holds 4 bytes, the layer needs 3080"},
        {"zlib that does not unpack", base64("zlib", "AQAAAA=="), "zlib data does not unpack"},
        {"gzip that does not unpack", base64("gzip", "AQAAAA=="), "gzip data does not unpack"},
        {"zstd that does not unpack", base64("zstd", "AQAAAA=="), "zstd data does not unpack"},
        {"unknown compression", base64("lz4", "AQAAAA=="), "compression \"lz4\""},
        {"unknown encoding",
         Map(kBalls + " <layer name=\"Field\"><data encoding=\"hex\">00</data></layer>\n"),
         "layer encoding \"hex\""},
        {"two ball tilesets",
         Map(" <tileset firstgid=\"1\" source=\"balls.tsx\"/>\n <tileset firstgid=\"20\" "
             "name=\"balls\"/>\n" +
             Layer("Field", Csv({}))),
         "two tilesets named \"balls\""},
        {"no ball tileset among two",
         Map(" <tileset firstgid=\"1\" source=\"a.tsx\"/>\n <tileset firstgid=\"20\" "
             "source=\"b.tsx\"/>\n" +
             Layer("Field", Csv({}))),
         "no tileset named \"balls\""},
        {"infinite map",
         "<map infinite=\"1\"><layer name=\"Field\"><data "
         "encoding=\"csv\"><chunk/></data></layer></map>",
         "an infinite map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the single message counted below belongs to this file.
        logs.clear();
        EXPECT_FALSE(Load(3, c.text));
        ASSERT_EQ(logs.size(), 1u);
        // rfind from position 0 can match only at the start, so this checks a prefix: the message
        // has to open with the level it is about.
        EXPECT_EQ(logs[0].rfind("levels: Levels/3: ", 0), 0u) << logs[0];
        EXPECT_NE(logs[0].find(c.fault), std::string::npos) << logs[0];
        // A refused file must leave the field of the last good load as it was, not half
        // overwritten.
        EXPECT_EQ(LevelData::map, before);
    }
}

// Base64 and CSV hold whole layers: a layer of a packed 3080-byte field decodes; one byte more
// is refused rather than read past.
TEST_F(TiledFilesTest, PackedDataOfTheWrongSizeIsRefused) {
    // 770 cells and one more, 3084 bytes. Gids are stored low byte first, so setting byte 0 makes
    // the first cell 3.
    std::string raw(kMapCells * 4 + 4, '\0');
    raw[0] = 3;
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Packs three bytes into 24 bits and writes them as four digits of six bits; the bytes 3, 0, 0
    // become "AwAA". The 3084 bytes divide evenly and need no padding, while 3080 leaves two bytes
    // over and ends in one "=".
    auto encode = [&](const std::string& bytes) {
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            // The cast keeps a byte of 128 or more from being sign-extended over the upper bits
            // where char is signed.
            uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
            if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
            if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
            out += digits[v >> 18 & 63];
            out += digits[v >> 12 & 63];
            out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
            out += i + 2 < bytes.size() ? digits[v & 63] : '=';
        }
        return out;
    };
    // The line breaks and spaces around the data are deliberate: the decoder has to skip them, or
    // the good load below would fail.
    auto file = [&](const std::string& bytes) {
        return Map(kBalls +
                   " <layer name=\"Field\" width=\"11\" height=\"70\">\n  <data "
                   "encoding=\"base64\">\n   " +
                   encode(bytes) + "\n  </data>\n </layer>\n");
    };
    EXPECT_FALSE(Load(4, file(raw)));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("3084 bytes, the layer needs 3080"), std::string::npos) << logs[0];
    // Drops the extra cell and keeps the first, so the two loads differ in length alone.
    raw.resize(kMapCells * 4);
    ASSERT_TRUE(Load(4, file(raw)));
    EXPECT_EQ(LevelData::map[0], 3);
}

}  // namespace
}  // namespace levels_test
