#pragma once
// The pieces a map cell can hold, one row each. The level reader, the field builder, the level
// check, the level maker, the tileset painter, the bot and the scene's sprites read this table, so
// a new piece is a row here, its behaviour, its picture and a test.
#include <string_view>

#include "levels/game_types.hpp"

// The kind of a piece. `Centre` is the piece the game also calls `centerball` (its colour and
// tag), `Cherry` (its goal on the map), `chicken` (the check that it is free) and `CircleEntity`
// (its goal type): one piece, one kind here.
enum class PieceKind { Empty, Colour, Random, Centre, Creature, Light, Cloud, BlackHole };

// What a piece does when a shot lands in a cell around it.
enum class OnLanding {
    Nothing,
    PopsWithShot,  // the piece and the shot pop, and the piece takes its row down
    ShowsColour,   // the piece takes one of the colours still in play
};
// What a piece does when it pops.
enum class OnPopping { Nothing, TakesRowDown };
// What a piece does when a ball pops near it.
enum class OnNearPop { Nothing, ShowsColour };
// What a piece does to a shot in flight that touches it.
enum class OnTouch { Holds, Swallows };

struct PieceRow {
    int value = 0;  // the map value (tile gid - firstgid + 1)
    PieceKind kind = PieceKind::Empty;
    // The tag of the field ball and the type of its tile in the tileset: the colour's name for a
    // colour, "random" for a random cell (its ball takes the tag of the colour drawn).
    std::string_view name = {};
    // The colour the ball is built in before it becomes the piece: a random cell and the special
    // pieces draw one of the level's colours; a creature is built blue (no draw) and repainted.
    BallColor builtAs{};
    // The picture of the field ball; "" when the built colour's picture stays.
    std::string_view picture = {};
    // The tile's picture in the tileset ("tiles/<tile>.png").
    std::string_view tile = {};
    char glyph = '.';                  // the level maker's previews
    bool anchorsTurningField = false;  // a turning field hangs from it
    bool freedByFalling = false;       // a target of a mode that counts the pieces that fall
    std::string_view popSound = {};    // the sound bank's clip played when it pops; "" none
    std::string_view touchSound = {};  // ... when a shot touches it; "" none
    OnLanding landing = OnLanding::Nothing;
    OnPopping popping = OnPopping::Nothing;
    OnNearPop nearPop = OnNearPop::Nothing;
    OnTouch touch = OnTouch::Holds;
};

// Index = map value; a value off the table leaves its cell empty.
inline constexpr PieceRow kPieceKinds[] = {
    {.value = 0, .kind = PieceKind::Empty, .glyph = '.'},
    {.value = 1,
     .kind = PieceKind::Colour,
     .name = "blue",
     .builtAs = BallColor::blue,
     .picture = "ball_blue",
     .tile = "ball_blue",
     .glyph = 'b'},
    {.value = 2,
     .kind = PieceKind::Colour,
     .name = "green",
     .builtAs = BallColor::green,
     .picture = "ball_green",
     .tile = "ball_green",
     .glyph = 'g'},
    {.value = 3,
     .kind = PieceKind::Colour,
     .name = "red",
     .builtAs = BallColor::red,
     .picture = "ball_red",
     .tile = "ball_red",
     .glyph = 'r'},
    {.value = 4,
     .kind = PieceKind::Colour,
     .name = "violet",
     .builtAs = BallColor::violet,
     .picture = "ball_violet",
     .tile = "ball_violet",
     .glyph = 'v'},
    {.value = 5,
     .kind = PieceKind::Colour,
     .name = "yellow",
     .builtAs = BallColor::yellow,
     .picture = "ball_yellow",
     .tile = "ball_yellow",
     .glyph = 'y'},
    {.value = 6,
     .kind = PieceKind::Random,
     .name = "random",
     .builtAs = BallColor::random,
     .tile = "ball_random",
     .glyph = '?'},
    {.value = 7,
     .kind = PieceKind::Centre,
     .name = "centerball",
     .builtAs = BallColor::centerball,
     .picture = "ball_centerball",
     .tile = "ball_centerball",
     .glyph = 'C',
     .anchorsTurningField = true},
    {.value = 8,
     .kind = PieceKind::Creature,
     .name = "animal",
     .builtAs = BallColor::blue,
     .picture = "ball_animal",
     .tile = "ball_animal",
     .glyph = 'A',
     .freedByFalling = true},
    {.value = 9,
     .kind = PieceKind::Light,
     .name = "light",
     .builtAs = BallColor::random,
     .picture = "ball_light",
     .tile = "ball_light",
     .glyph = 'L',
     .popSound = "spark",
     .landing = OnLanding::PopsWithShot,
     .popping = OnPopping::TakesRowDown},
    {.value = 10,
     .kind = PieceKind::Cloud,
     .name = "cloud",
     .builtAs = BallColor::random,
     .picture = "ball_cloud",
     .tile = "ball_cloud",
     .glyph = 'K',
     .landing = OnLanding::ShowsColour,
     .nearPop = OnNearPop::ShowsColour},
    {.value = 11,
     .kind = PieceKind::BlackHole,
     .name = "black_hole",
     .builtAs = BallColor::random,
     .picture = "ball_black_hole",
     .tile = "ball_black_hole",
     .glyph = 'H',
     .touchSound = "black_hole",
     .touch = OnTouch::Swallows},
};
inline constexpr int kPieceKindCount = static_cast<int>(sizeof kPieceKinds / sizeof kPieceKinds[0]);

// The first row of a kind among the rows above (every kind but Colour has one row).
constexpr const PieceRow& PieceOfKind(PieceKind kind) {
    for (const PieceRow& row : kPieceKinds)
        if (row.kind == kind) return row;
    return kPieceKinds[0];
}
// The map value of a kind.
constexpr int ValueOfKind(PieceKind kind) {
    return PieceOfKind(kind).value;
}
// The tag of a kind's field ball.
constexpr std::string_view TagOfKind(PieceKind kind) {
    return PieceOfKind(kind).name;
}
// A piece built as a ball of `builtAs` and then given its own tag and its picture from the
// ball's own pictures. A creature brings its picture from the field builder instead.
constexpr bool IsRepaintedPiece(const PieceRow& row) {
    return row.kind != PieceKind::Empty && row.kind != PieceKind::Colour &&
           row.kind != PieceKind::Random && row.kind != PieceKind::Centre &&
           row.kind != PieceKind::Creature;
}

// The rows the game reads, row i for map value i: the table above, or a test's own.
struct PieceTable {
    const PieceRow* rows = kPieceKinds;
    int count = kPieceKindCount;

    const PieceRow* begin() const { return rows; }
    const PieceRow* end() const { return rows + count; }
    // The largest map value with a meaning.
    int LastValue() const { return count - 1; }
    // The row of a map value; null for a value off the table (and negative values).
    const PieceRow* OfValue(int value) const {
        return value >= 0 && value < count ? &rows[value] : nullptr;
    }
    // The row whose field ball carries `tag`; the empty row for any other tag ("Ball", "").
    const PieceRow& OfTag(std::string_view tag) const {
        for (const PieceRow& row : *this)
            if (row.kind != PieceKind::Empty && row.kind != PieceKind::Random && row.name == tag)
                return row;
        return rows[0];
    }
};

// The table in use.
const PieceTable& Pieces();
// While it lives, the game reads `table` (a test's throwaway kinds).
class ScopedPieceTable {
  public:
    explicit ScopedPieceTable(PieceTable table);
    ~ScopedPieceTable();
    ScopedPieceTable(const ScopedPieceTable&) = delete;
    ScopedPieceTable& operator=(const ScopedPieceTable&) = delete;

  private:
    PieceTable before_;
};

inline const PieceRow* PieceOfValue(int value) {
    return Pieces().OfValue(value);
}
// The kind of a map value; Empty off the table.
inline PieceKind KindOfValue(int value) {
    const PieceRow* row = PieceOfValue(value);
    return row ? row->kind : PieceKind::Empty;
}
inline const PieceRow& PieceOfTag(std::string_view tag) {
    return Pieces().OfTag(tag);
}
