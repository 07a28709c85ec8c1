#pragma once
// The field as a hex grid of cells and what occupies them: the one place that knows which cells
// touch and which occupied cells still hang from an anchor. Plain data, no scene, so the bot and
// the level tools share it with the game.
#include <array>
#include <cstddef>
#include <vector>

namespace field {

// The cells around a cell, at most six.
struct Around {
    std::array<int, 6> cell{};
    int count = 0;
    const int* begin() const { return cell.data(); }
    const int* end() const { return cell.data() + count; }
};

// Rows from the top, row-major (cell = row * columns + column); odd rows sit half a cell to the
// right, as the field is laid out. An occupant is any number; 0 is an empty cell.
class FieldModel {
  public:
    FieldModel(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cells() const { return static_cast<int>(occupant_.size()); }
    // The cell of a row and column; -1 off the grid.
    int CellAt(int row, int column) const;

    int At(int cell) const { return occupant_[static_cast<std::size_t>(cell)]; }
    void Set(int cell, int occupant) { occupant_[static_cast<std::size_t>(cell)] = occupant; }
    bool Occupied(int cell) const { return At(cell) != 0; }

    // The touching cells in a fixed order: left, right, up-left, up-right, down-left, down-right
    // (those on the grid).
    Around Neighbours(int cell) const;

    // The cells linked to `start` through touching cells of the same occupant, `start` first,
    // then in the order a breadth-first search reaches them; empty for an empty cell.
    std::vector<int> Group(int start) const;

    // For every cell: true when it is occupied and linked through occupied cells to an occupied
    // anchor. What is occupied and not held no longer hangs and falls.
    std::vector<bool> Held(const std::vector<int>& anchors) const;
    // The occupied cells of the top row: what a hanging field hangs from.
    std::vector<int> TopRow() const;
    // The cells that hold `occupant`: a turning field hangs from its centre piece.
    std::vector<int> Holding(int occupant) const;

  private:
    int rows_, columns_;
    std::vector<int> occupant_;
};

}  // namespace field
