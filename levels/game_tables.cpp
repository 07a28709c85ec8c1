// The piece and mode tables in use: the shipped ones unless a test put its own in place.
#include "levels/game_modes.hpp"
#include "levels/piece_kinds.hpp"

namespace {
PieceTable gPieces;
ModeTable gModes;
}  // namespace

const PieceTable& Pieces() {
    return gPieces;
}

ScopedPieceTable::ScopedPieceTable(PieceTable table) : before_(gPieces) {
    gPieces = table;
}

ScopedPieceTable::~ScopedPieceTable() {
    gPieces = before_;
}

const ModeTable& Modes() {
    return gModes;
}

ScopedModeTable::ScopedModeTable(ModeTable table) : before_(gModes) {
    gModes = table;
}

ScopedModeTable::~ScopedModeTable() {
    gModes = before_;
}
