// The piece and mode tables agree with the names the rest of the game uses: a row that drifts
// from them would build a piece no rule recognises.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/game_modes.hpp"
#include "levels/names.hpp"
#include "levels/piece_kinds.hpp"

TEST(GameTables, EachPieceRowIsFoundByItsValueAndTag) {
    std::set<std::string_view> names;
    std::set<char> glyphs;
    for (const PieceRow& row : Pieces()) {
        EXPECT_EQ(PieceOfValue(row.value), &row) << row.name;
        EXPECT_TRUE(glyphs.insert(row.glyph).second) << row.name;
        if (row.kind == PieceKind::Empty) continue;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_FALSE(row.tile.empty()) << row.name;  // every piece has its tile
        if (row.kind != PieceKind::Random) {
            EXPECT_EQ(&PieceOfTag(row.name), &row) << row.name;
        }
        // A colour's tag is its colour's name, as the balls of that colour carry it.
        if (row.kind == PieceKind::Colour || row.kind == PieceKind::Centre) {
            EXPECT_EQ(row.name, BallColorName(row.builtAs));
        }
    }
    EXPECT_EQ(PieceOfValue(-1), nullptr);
    EXPECT_EQ(PieceOfValue(Pieces().LastValue() + 1), nullptr);
    EXPECT_EQ(PieceOfTag("Ball").kind, PieceKind::Empty);    // a free ball is no piece
    EXPECT_EQ(PieceOfTag("random").kind, PieceKind::Empty);  // a random cell's ball is a colour
    // The tags other parts compare by name.
    EXPECT_EQ(TagOfKind(PieceKind::Centre), tag::CenterBall);
    EXPECT_EQ(TagOfKind(PieceKind::Creature), tag::Animal);
}

TEST(GameTables, EachModeRowIsItsGmValue) {
    for (int gm = 0; gm < Modes().count; ++gm) {
        const ModeRow* row = Modes().OfValue(gm);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<int>(row->mode), gm);
        EXPECT_EQ(&Modes().Of(row->mode), row);
        // A field that does not scroll turns, and a turning field hangs from its centre piece.
        EXPECT_EQ(row->scrolls, row->anchor == ModeAnchor::TopBorder) << ModeGameName(row->mode);
    }
    EXPECT_EQ(Modes().OfValue(Modes().count), nullptr);
    EXPECT_EQ(Modes().OfValue(-1), nullptr);
}
