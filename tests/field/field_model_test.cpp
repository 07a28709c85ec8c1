// The field model's rules without a scene: which cells touch on the shifted hex grid, colour
// groups, and what still hangs from the top row or from a centre piece.
#include "field/field_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace field {
namespace {

// A field drawn as text, a row a string, '.' an empty cell, any other letter an occupant.
FieldModel Draw(const std::vector<std::string>& rows) {
    FieldModel m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < m.columns(); ++c)
            if (const char ch = rows[r][c]; ch != '.') m.Set(m.CellAt(r, c), ch);
    return m;
}

// The same field with the cells that no longer hang shown as 'x'.
std::vector<std::string> Falling(const FieldModel& m, const std::vector<bool>& held) {
    std::vector<std::string> out(static_cast<size_t>(m.rows()), std::string(m.columns(), '.'));
    for (int i = 0; i < m.cells(); ++i)
        if (m.Occupied(i))
            out[i / m.columns()][i % m.columns()] = held[i] ? static_cast<char>(m.At(i)) : 'x';
    return out;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(FieldModel, NeighboursFollowTheShiftOfOddRows) {
    const FieldModel m(4, 5);
    struct Case {
        int row, column;
        std::vector<int> around;  // as cells, in the model's order
    };
    const Case cases[] = {
        // An even row meets the rows above and below at c - 1 and c.
        {2, 2, {11, 13, 6, 7, 16, 17}},
        // An odd row sits half a cell right: it meets them at c and c + 1.
        {1, 2, {6, 8, 2, 3, 12, 13}},
        // Edges drop what is off the grid.
        {0, 0, {1, 5}},
        {1, 4, {8, 4, 14}},
        {3, 0, {16, 10, 11}},
        {2, 0, {11, 5, 15}},
    };
    for (const Case& k : cases) {
        std::vector<int> got;
        for (int n : m.Neighbours(m.CellAt(k.row, k.column))) got.push_back(n);
        EXPECT_EQ(got, k.around) << "row " << k.row << ", column " << k.column;
        // Touching is mutual.
        for (int n : got) {
            const Around back = m.Neighbours(n);
            EXPECT_NE(std::find(back.begin(), back.end(), m.CellAt(k.row, k.column)), back.end());
        }
    }
    EXPECT_EQ(m.CellAt(4, 0), -1);
    EXPECT_EQ(m.CellAt(0, 5), -1);
    EXPECT_EQ(m.CellAt(-1, 0), -1);
}

TEST(FieldModel, GroupsLinkOnlyTheSameOccupantAcrossTheShift) {
    const FieldModel m = Draw({
        "rr.bb",
        ".r.b.",  // an odd row meets (0,1) and (0,2) above it, not (0,0)
        "..rb.",
        "bb...",
    });
    EXPECT_EQ(Sorted(m.Group(m.CellAt(0, 0))),
              (std::vector<int>{m.CellAt(0, 0), m.CellAt(0, 1), m.CellAt(1, 1), m.CellAt(2, 2)}));
    // The search starts at the cell asked for.
    EXPECT_EQ(m.Group(m.CellAt(2, 2)).front(), m.CellAt(2, 2));
    EXPECT_EQ(m.Group(m.CellAt(0, 3)).size(), 4u);  // (0,3) (0,4) (1,3) (2,3)
    EXPECT_EQ(m.Group(m.CellAt(3, 0)).size(), 2u);  // (3,1) meets (2,1) and (2,2), no blue
    EXPECT_TRUE(m.Group(m.CellAt(0, 2)).empty());   // an empty cell is no group
    EXPECT_TRUE(m.Group(-1).empty());
}

TEST(FieldModel, WhatNoLongerHangsFromItsAnchorsFalls) {
    struct Case {
        const char* what;
        std::vector<std::string> field;
        bool fromCentre;  // anchored by the 'C' cells instead of the top row
        std::vector<std::string> falls;
    };
    const Case cases[] = {
        {"a chain to the top holds",
         {".r...", ".g...", "..b..", "....."},
         false,
         {".r...", ".g...", "..b..", "....."}},
        {"an island below a gap falls",
         {"rr...", ".....", "bbg..", ".y..."},
         false,
         {"rr...", ".....", "xxx..", ".x..."}},
        {"an odd row meets the cells above it and above to the right",
         {".r...", "r....", "g....", "....."},
         false,
         {".r...", "r....", "g....", "....."}},
        {"an even row meets the cells above it and above to the left only",
         {"..r..", "..r..", ".b.b.", "....."},
         false,
         {"..r..", "..r..", ".x.b.", "....."}},
        {"a turning field hangs from its centre piece, not from the top",
         {"rr...", ".....", ".gCg.", "..b.."},
         true,
         {"xx...", ".....", ".gCg.", "..b.."}},
        {"a field without an anchor falls whole",
         {".....", ".rr..", ".....", "....."},
         false,
         {".....", ".xx..", ".....", "....."}},
    };
    for (const Case& k : cases) {
        const FieldModel m = Draw(k.field);
        const std::vector<bool> held = m.Held(k.fromCentre ? m.Holding('C') : m.TopRow());
        EXPECT_EQ(Falling(m, held), k.falls) << k.what;
    }
}

TEST(FieldModel, AnchorsOffTheFieldOrEmptyHoldNothing) {
    const FieldModel m = Draw({"r....", "....."});
    const std::vector<bool> held = m.Held({-3, 99, m.CellAt(0, 1), m.CellAt(0, 0)});
    EXPECT_TRUE(held[0]);
    EXPECT_EQ(std::count(held.begin(), held.end(), true), 1);
    EXPECT_TRUE(FieldModel(0, 11).TopRow().empty());
}

}  // namespace
}  // namespace field
