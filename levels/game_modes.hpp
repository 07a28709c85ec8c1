#pragma once
// The game modes, one row each: how the field moves, what holds it up, the goal and how it is
// shown, the win and loss rules and the introduction page. Every part that behaves differently
// by mode reads its row, so a new mode is a row here, its behaviour, its art and a test.
#include <string_view>

#include "levels/game_types.hpp"

// What the level's goal counts.
enum class ModeGoal {
    ClearTop,     // top-row cells freed: a target star per cell empty at the start or freed later
    FreeCentre,   // the centre piece leaving the field once no coloured ball is left
    RescuePieces  // pieces freed by falling (PieceRow::freedByFalling) that have fallen
};
// What the field's balls hang from.
enum class ModeAnchor { TopBorder, CentrePiece };

struct ModeRow {
    ModeGame mode = ModeGame::Vertical;
    // Slides the field after each shot so its lowest ball stays above the launcher; a field that
    // does not scroll turns around its centre piece instead.
    bool scrolls = true;
    // A shot that reaches the top border sticks there; otherwise it passes it and is lost.
    bool stopsAtTop = true;
    ModeAnchor anchor = ModeAnchor::TopBorder;
    ModeGoal goal = ModeGoal::ClearTop;
    // The count that wins; 0: as many as the level has targets (`TotalTargets`).
    int goalCount = 0;
    // The state in which a reached goal wins (the centre piece first flies out).
    GameState winsWhile = GameState::Playing;
    // The goal as the HUD writes it, and the index of its picture (-1: the picture stays).
    std::string_view goalText = {};
    int goalIcon = -1;
    // The goal kind the level map shows for a level of this mode; the map shows the text and
    // the picture of the first mode with that goal kind.
    Target mapGoal = Target::Top;
    // The win sequence first waits and lifts the pots' cover ("Black").
    bool winUncoversPots = false;
    // Lost when the moves run out while playing and no shot is in progress.
    bool lostOutOfMoves = true;
    // The picture of the introduction popup (`PreTutorial.pictures`).
    int introPage = 0;
};

// Index = the mode's number (the level file's GM).
inline constexpr ModeRow kGameModes[] = {
    {.mode = ModeGame::Vertical,
     .goal = ModeGoal::ClearTop,
     .goalText = "Clear the top",
     .goalIcon = 0,
     .mapGoal = Target::Top,
     .winUncoversPots = true,
     .introPage = 0},
    {.mode = ModeGame::Rounded,
     .scrolls = false,
     .stopsAtTop = false,
     .anchor = ModeAnchor::CentrePiece,
     .goal = ModeGoal::FreeCentre,
     .goalCount = 1,
     .winsWhile = GameState::WaitForTarget2,
     .goalText = "Rescue the Big Cherry Monster",
     .goalIcon = 1,
     .mapGoal = Target::Cherry,
     .introPage = 1},
    {.mode = ModeGame::Animals,
     .goal = ModeGoal::RescuePieces,
     .goalText = "Rescue the creatures",
     .goalIcon = 2,
     .mapGoal = Target::Top,
     .introPage = 2},
};
inline constexpr int kGameModeCount = static_cast<int>(sizeof kGameModes / sizeof kGameModes[0]);

// The rows the game reads, row i for GM value i: the table above, or a test's own.
struct ModeTable {
    const ModeRow* rows = kGameModes;
    int count = kGameModeCount;

    const ModeRow* begin() const { return rows; }
    const ModeRow* end() const { return rows + count; }

    // The row of a level file's GM value; null for a value off the table.
    const ModeRow* OfValue(int value) const {
        return value >= 0 && value < count ? &rows[value] : nullptr;
    }
    // The row of a mode; the first row for one off the table (the readers never store one).
    const ModeRow& Of(ModeGame mode) const {
        const ModeRow* row = OfValue(static_cast<int>(mode));
        return row ? *row : rows[0];
    }
};

// The table in use.
const ModeTable& Modes();
// While it lives, the game reads `table` (a test's throwaway modes).
class ScopedModeTable {
  public:
    explicit ScopedModeTable(ModeTable table);
    ~ScopedModeTable();
    ScopedModeTable(const ScopedModeTable&) = delete;
    ScopedModeTable& operator=(const ScopedModeTable&) = delete;

  private:
    ModeTable before_;
};
