#include "field/field_model.hpp"

namespace field {

FieldModel::FieldModel(int rows, int columns)
    : rows_(rows > 0 ? rows : 0),
      columns_(columns > 0 ? columns : 0),
      occupant_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0) {}

int FieldModel::CellAt(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_ ? row * columns_ + column
                                                                       : -1;
}

Around FieldModel::Neighbours(int cell) const {
    Around out;
    const int r = cell / columns_, c = cell % columns_;
    // An odd row sits half a cell right: its rows above and below meet it at c and c + 1; an
    // even row meets them at c - 1 and c.
    const int lo = r % 2 ? c : c - 1;
    const int n[6][2] = {{r, c - 1},      {r, c + 1},  {r - 1, lo},
                         {r - 1, lo + 1}, {r + 1, lo}, {r + 1, lo + 1}};
    for (const auto& [nr, nc] : n)
        if (const int k = CellAt(nr, nc); k >= 0)
            out.cell[static_cast<std::size_t>(out.count++)] = k;
    return out;
}

std::vector<int> FieldModel::Group(int start) const {
    std::vector<int> group;
    if (start < 0 || start >= cells() || !Occupied(start)) return group;
    const int mine = At(start);
    std::vector<bool> seen(occupant_.size(), false);
    seen[static_cast<std::size_t>(start)] = true;
    group.push_back(start);
    for (std::size_t k = 0; k < group.size(); ++k)
        for (int n : Neighbours(group[k]))
            if (!seen[static_cast<std::size_t>(n)] && At(n) == mine) {
                seen[static_cast<std::size_t>(n)] = true;
                group.push_back(n);
            }
    return group;
}

std::vector<bool> FieldModel::Held(const std::vector<int>& anchors) const {
    std::vector<bool> held(occupant_.size(), false);
    std::vector<int> todo;
    for (int a : anchors)
        if (a >= 0 && a < cells() && Occupied(a) && !held[static_cast<std::size_t>(a)]) {
            held[static_cast<std::size_t>(a)] = true;
            todo.push_back(a);
        }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (int n : Neighbours(i))
            if (!held[static_cast<std::size_t>(n)] && Occupied(n)) {
                held[static_cast<std::size_t>(n)] = true;
                todo.push_back(n);
            }
    }
    return held;
}

std::vector<int> FieldModel::TopRow() const {
    std::vector<int> out;
    for (int c = 0; c < columns_ && rows_ > 0; ++c)
        if (Occupied(c)) out.push_back(c);
    return out;
}

std::vector<int> FieldModel::Holding(int occupant) const {
    std::vector<int> out;
    for (int i = 0; i < cells(); ++i)
        if (At(i) == occupant) out.push_back(i);
    return out;
}

}  // namespace field
