#pragma once
// The level in play, as read from its level file: a class-wide store that every part of the game
// reads (mode, moves, colours, star thresholds, the map of the field).
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/game_modes.hpp"
#include "levels/game_types.hpp"
#include "levels/piece_kinds.hpp"

// Size of the level map; the field builder uses the same numbers for its grid.
constexpr int kColumns = 11, kRows = 70;
constexpr int kMapCells = kColumns * kRows;
// The largest level file read: the densest real level is about 30 KB, so this leaves room for
// any encoding Tiled writes and refuses a stray huge file before it is read into memory.
constexpr size_t kMaxLevelFileBytes = 1u << 20;
// The most moves a level file may give. Moves are counted in a float, which steps down by one
// exactly only below 2^24; this bound keeps every count, with what boosts and the continue
// offer add during play, far below that and is still many times what a level needs (the
// shipped ones give at most 64).
constexpr int kMaxLevelMoves = 9999;
// The map value of a creature: a target of the Animals mode, freed only by falling.
constexpr int kCreatureValue = ValueOfKind(PieceKind::Creature);

// A colour drawn from a colour list (keys 0 to n-1), each key equally likely; none for an empty
// list, and then no random number is drawn.
std::optional<BallColor> DrawColor(const std::map<int, BallColor>& list);

class LevelData {
  public:
    // Row-major, row 0 at the top: element r * kColumns + c is row r, column c.
    static std::array<int, kMapCells> map;
    static ModeGame mode;
    // The rules of the level's mode.
    static const ModeRow& Rules() { return Modes().Of(mode); }
    static float limitAmount;
    // Colours the level asks for when its map names none (at most 5).
    static int colors;
    static int star1, star2, star3;
    // The level's colours under the keys 0 ... n-1.
    static std::map<int, BallColor> colorsDict;
    // Next free key of colorsDict while a file is read.
    static int key;
    // Goals of a text level file.
    static std::vector<Mission> requestMissions;
    // Set once a text level file has reached its map; never cleared.
    static bool startReadData;

    // Moves left. The setter never stores a negative count; the file readers store theirs as is.
    static float LimitAmount() { return limitAmount; }
    static void LimitAmount(float value) { limitAmount = value < 0.0f ? 0.0f : value; }

    // Loads "Levels/<level>" (a TMX tile map). False when the level cannot start: then one log
    // line names the file and the fault, and every static is as it was before the call.
    static bool LoadDataFromXML(int currentLevel);
    // The tile-map reader; `source` names the text in the log line. All or nothing, as above.
    static bool ProcessGameDataFromXML(std::string_view text, std::string_view source = "level");

    // The line-based text level file (GM=, LMT=, MNS, data= and 70 map rows). All or nothing.
    static bool LoadDataFromLocal(int currentLevel);
    static bool ProcessGameDataFromString(std::string_view mapText,
                                          std::string_view source = "level");
    // Levels are never fetched from the network.
    static void LoadDataFromURL(int currentLevel);
    // The Stars goal of the level's text file; 0 when the file has none or does not load.
    static int GetScoreTarget(int currentLevel);
    // First goal of that type in requestMissions.
    static std::optional<Mission> GetMission(MissionType type);

    // The pieces in a map freed by falling (the creatures): the targets of an Animals level.
    static int CreatureCount(const std::array<int, kMapCells>& m);

    // Resource path of a level: "Levels/7".
    static std::string LevelPath(int level);
    // Back to the values at program start (tests; a fresh run).
    static void ResetToStartValues();
};
