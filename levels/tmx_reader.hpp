#pragma once
// The field's tile layer of a Tiled map, as map values: every layer data encoding Tiled writes
// (XML tiles, CSV, base64 plain or with zlib, gzip or zstd), global tile ids turned into values
// through the ball tileset, flip bits cleared.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
class XmlDocument;
}

namespace tmx {

// The tileset whose tiles are the map values; other tilesets' tiles read as empty cells.
inline constexpr const char* kBallTileset = "balls";

// Reads `cells` map values (row by row) from the tile layer named "Field", or the only tile
// layer. A file without layers is read the old way: its "tile" elements in document order.
// False when the file does not fit; `error` then says why in one line.
bool ReadField(const pf::XmlDocument& doc, int columns, int rows, std::vector<int>* cells,
               std::string* error);

// A file value inside a log line: quoted, short, on one line.
std::string Quote(std::string_view v);

// `s` without the white space around it.
std::string_view Trim(std::string_view s);

// Digits with an optional sign and nothing else (no spaces, fractions or hex), at most `limit`
// without the sign.
bool ParseSignedDigits(std::string_view s, int64_t limit, int64_t* out);

}  // namespace tmx
