/*
 * Turns a Tiled map document into a row-major list of cell values for a field of fixed size.
 * ReadField reads the tilesets first, because the meaning of a gid depends on them, then picks the
 * layer and passes its cells to the decoder for their encoding. All the decoders end in
 * Reader::Value, which turns one gid into one map value. A failure leaves its text in the shared
 * error string and returns false up the chain, and the caller's cells are replaced only on
 * success. The text helpers at the end also serve the level reader.
 */
#include "levels/tmx_reader.hpp"

#include <zlib.h>
#ifdef POPFIELD_HAVE_ZSTD
#include <zstd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/xml/xml.hpp"

namespace tmx {

namespace {

// Tiled keeps the flips and the hexagonal 120-degree turn in the top four bits of a gid.
constexpr uint32_t kFlipBits = 0xF0000000u;

// A set owns the gids from its firstgid up to the firstgid of the next set, or fewer when
// tilecount is known.
struct Tileset {
    uint32_t firstgid = 0;
    std::optional<uint32_t> tilecount;  // known for an embedded tileset
    bool balls = false;
};

// A gid with its flip bits, or a negative value that older files use for an empty cell.
bool ParseGid(std::string_view s, int64_t* out) {
    // The upper limit is that of 32 unsigned bits because flip bits make a gid exceed INT32_MAX.
    // The lower one lets Value cast a negative gid to int without loss.
    return ParseSignedDigits(s, int64_t{UINT32_MAX}, out) && *out >= INT32_MIN;
}

bool ParseCount(std::string_view s, uint32_t* out) {
    int64_t v = 0;
    if (!ParseGid(s, &v) || v < 0) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// "balls" from "balls.tsx", "../Levels/balls.tsx" or "balls".
std::string_view Stem(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path = path.substr(slash + 1);
    // Searched only after the folders are cut off, so the dots of "../Levels/balls" do not count
    // as an extension.
    size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

// Rows and columns count from 0: with 11 columns, tile 25 is row 2, column 3.
std::string Where(int i, int columns) {
    return "tile " + std::to_string(i) + " (row " + std::to_string(i / columns) + ", column " +
           std::to_string(i % columns) + ")";
}

// Holds the field size and the tileset table while one document is decoded. ReadTilesets must run
// before a decoder, because Value takes an empty table to mean that the gids are the map values
// themselves. The decoders write by index, so the vector they are given must already have one
// element per cell.
class Reader {
  public:
    Reader(int columns, int rows, std::string* error)
        : columns_(columns), cells_(columns * rows), error_(error) {}

    bool Fail(const std::string& what) {
        *error_ = what;
        return false;
    }

    bool ReadTilesets(const pf::XmlElement& root) {
        for (const pf::XmlElement& t : root.Children()) {
            if (t.tag() != "tileset") continue;
            Tileset set;
            const std::string first = t.Attribute("firstgid");
            // Value strips the flip bits before it compares, so a firstgid that contains them
            // could not be matched properly.
            if (!ParseCount(first, &set.firstgid) || set.firstgid == 0 ||
                (set.firstgid & kFlipBits))
                return Fail("tileset firstgid " + Quote(first) + " is not a gid from 1");
            if (t.HasAttribute("tilecount")) {
                uint32_t n = 0;
                const std::string count = t.Attribute("tilecount");
                if (!ParseCount(count, &n))
                    return Fail("tileset tilecount " + Quote(count) + " is not a count");
                // A set with a source gets no count, so its gids are bounded only by the next set.
                if (!t.HasAttribute("source")) set.tilecount = n;
            }
            set.balls = t.Attribute("name") == kBallTileset ||
                        (t.HasAttribute("source") && Stem(t.Attribute("source")) == kBallTileset);
            sets_.push_back(set);
        }
        // Ascending order is what lets Value take the last set that starts at or below a gid, and
        // it brings equal firstgids next to each other for the check below.
        std::sort(sets_.begin(), sets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
        for (size_t i = 1; i < sets_.size(); ++i)
            if (sets_[i].firstgid == sets_[i - 1].firstgid)
                return Fail("two tilesets start at gid " + std::to_string(sets_[i].firstgid));
        int named = 0;
        for (const Tileset& s : sets_) named += s.balls;
        // A lone tileset is the ball set whatever its name.
        if (named == 0 && sets_.size() == 1) sets_[0].balls = true;
        // `named` still holds the count from before a lone set was accepted, hence the second test
        // for that case. After this, a table that is not empty has exactly one ball set.
        if (!sets_.empty() && named != 1 && !(named == 0 && sets_.size() == 1))
            return Fail(named == 0 ? std::string("no tileset named \"") + kBallTileset + "\""
                                   : std::string("two tilesets named \"") + kBallTileset + "\"");
        return true;
    }

    // The map value of cell i from the gid as written.
    bool Value(int i, int64_t gid, int* out) {
        if (gid <= 0) {  // empty; older files also write negative values for it
            *out = static_cast<int>(gid);
            return true;
        }
        // A flipped or turned tile means the same as the plain one: 0x80000003 becomes 3.
        const uint32_t id = static_cast<uint32_t>(gid) & ~kFlipBits;
        if (id == 0) {
            *out = 0;
            return true;
        }
        if (sets_.empty()) {  // a file without tilesets holds the values themselves
            *out = static_cast<int>(id);
            return true;
        }
        // With sets starting at 1 and 11, gid 12 belongs to the second. In the ball set the value
        // is the tile's place counted from 1, so gid 12 gives 2 there; a tile of another set gives
        // 0.
        const Tileset* set = nullptr;
        for (const Tileset& s : sets_)
            if (s.firstgid <= id) set = &s;
        // No set is found for a gid below the first firstgid. With firstgid 1 and tilecount 10,
        // gid 10 is the last one accepted.
        if (!set || (set->tilecount && id - set->firstgid >= *set->tilecount))
            return Fail(Where(i, columns_) + ": gid " + std::to_string(id) +
                        " belongs to no tileset");
        *out = set->balls ? static_cast<int>(id - set->firstgid + 1) : 0;
        return true;
    }

    bool Text(int i, std::string_view text, int* out) {
        int64_t gid = 0;
        if (!ParseGid(text, &gid))
            return Fail(Where(i, columns_) + ": gid " + Quote(text) + " is not a decimal integer");
        return Value(i, gid, out);
    }

    // <tile gid="..."/> elements; an empty cell may be a bare <tile/>. Tiles past the field are
    // not read.
    bool FromElements(const std::vector<pf::XmlElement>& tiles, std::vector<int>* out) {
        if (tiles.size() < static_cast<size_t>(cells_))
            return Fail(std::to_string(tiles.size()) + " tile elements, the map needs " +
                        std::to_string(cells_));
        // A tile without a gid reads as "0", an empty cell.
        for (int i = 0; i < cells_; ++i)
            if (!Text(i, tiles[i].Attribute("gid", "0"), &(*out)[i])) return false;
        return true;
    }

    bool FromCsv(std::string_view text, std::vector<int>* out) {
        text = Trim(text);
        std::vector<std::string_view> pieces;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(',', start);
            if (end == std::string_view::npos) end = text.size();
            // Trimmed piece by piece, since the line breaks between rows end up next to the
            // numbers. Empty pieces are kept here, so a gap such as "1,,2" is reported as a bad
            // gid and does not shift the cells after it.
            pieces.push_back(Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        // Tiled ends every row with a comma but the last; a comma at the very end is harmless.
        if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
        if (pieces.size() != static_cast<size_t>(cells_))
            return Fail("CSV data holds " + std::to_string(pieces.size()) +
                        " cells, the layer needs " + std::to_string(cells_));
        for (int i = 0; i < cells_; ++i)
            if (!Text(i, pieces[i], &(*out)[i])) return false;
        return true;
    }

    bool FromBase64(std::string_view text, const std::string& compression, std::vector<int>* out) {
        std::string raw;
        if (!Base64(text, &raw)) return Fail("base64 data holds a character that is not base64");
        // Each cell is a 32-bit gid: a field of 11 x 70 needs 3080 bytes.
        const size_t want = static_cast<size_t>(cells_) * 4;
        std::string bytes;
        if (compression.empty()) {
            bytes = std::move(raw);
        } else if (compression == "zlib" || compression == "gzip") {
            // One byte of room more than needed, so that overlong data cannot pass as a full
            // layer: it either yields want + 1 bytes and fails the size test below, or does not
            // fit and fails here.
            if (!Inflate(raw, compression == "gzip", want + 1, &bytes))
                return Fail(compression + " data does not unpack");
        } else if (compression == "zstd") {
#ifndef POPFIELD_HAVE_ZSTD
            return Fail("zstd data cannot be read in this build");
#else
            bytes.resize(want + 1);
            // The same spare byte applies; n is the true size, which the size test below needs.
            const size_t n = ZSTD_decompress(bytes.data(), bytes.size(), raw.data(), raw.size());
            if (ZSTD_isError(n)) return Fail("zstd data does not unpack");
            bytes.resize(n);
#endif
        } else {
            return Fail("compression " + Quote(compression) + " is not one Tiled writes");
        }
        // Must come before the loop, which reads four bytes for each cell without a check of its
        // own.
        if (bytes.size() != want)
            return Fail("layer data holds " + std::to_string(bytes.size()) +
                        " bytes, the layer needs " + std::to_string(want));
        for (int i = 0; i < cells_; ++i) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
            // The low byte comes first: 01 00 00 80 is 0x80000001. The top byte is cast before the
            // shift because a flip bit would not fit in a signed int.
            const uint32_t gid = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
            if (!Value(i, gid, &(*out)[i])) return false;
        }
        return true;
    }

  private:
    // Collects six bits per character and puts out a byte as soon as eight are there, so four
    // characters make three bytes: "AQAA" gives 1, 0, 0. Bits left over at the end are dropped,
    // and white space is skipped anywhere, even after the padding.
    static bool Base64(std::string_view text, std::string* out) {
        uint32_t acc = 0;
        int bits = 0;
        bool padded = false;
        for (char ch : text) {
            int v;
            if (ch >= 'A' && ch <= 'Z')
                v = ch - 'A';
            else if (ch >= 'a' && ch <= 'z')
                v = ch - 'a' + 26;
            else if (ch >= '0' && ch <= '9')
                v = ch - '0' + 52;
            else if (ch == '+')
                v = 62;
            else if (ch == '/')
                v = 63;
            else if (ch == '=') {
                padded = true;
                continue;
            } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
                continue;
            else
                return false;
            if (padded) return false;  // nothing follows the padding
            acc = (acc << 6 | static_cast<uint32_t>(v)) & 0xFFFFFF;
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out->push_back(static_cast<char>((acc >> bits) & 0xFF));
            }
        }
        return true;
    }

    // Unpacks at most `limit` bytes: a small file must not unpack into a huge one.
    static bool Inflate(const std::string& in, bool gzip, size_t limit, std::string* out) {
        z_stream z{};
        // 15 is the largest window; adding 16 makes zlib expect a gzip header in place of its own.
        if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
        out->assign(limit, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out->data());
        z.avail_out = static_cast<uInt>(limit);
        // All input and all the output room are given at once, so one call must reach the end of
        // the stream. Any other result means damaged or cut-off data, or more than `limit` bytes.
        const int rc = inflate(&z, Z_FINISH);
        const size_t n = limit - z.avail_out;
        // Called before the result is tested, so that zlib's memory is released on failure too.
        inflateEnd(&z);
        if (rc != Z_STREAM_END) return false;
        out->resize(n);
        return true;
    }

    int columns_;
    int cells_;
    // Not owned: Fail writes through it, so it must be valid for as long as the reader is used.
    std::string* error_;
    std::vector<Tileset> sets_;
};

}  // namespace

bool ReadField(const pf::XmlDocument& doc, int columns, int rows, std::vector<int>* cells,
               std::string* error) {
    Reader reader(columns, rows, error);
    // Sized in advance for the decoders, and kept apart from the caller's vector until everything
    // has been read.
    std::vector<int> out(static_cast<size_t>(columns) * rows, 0);
    const pf::XmlElement root = doc.Root();
    if (root.Attribute("infinite") == "1")
        return reader.Fail("an infinite map: save it with a fixed size of " +
                           std::to_string(columns) + " x " + std::to_string(rows));
    if (!reader.ReadTilesets(root)) return false;

    const std::vector<pf::XmlElement> layers = doc.GetElementsByTagName("layer");
    pf::XmlElement layer;
    // The first layer named "Field" wins; a single layer is accepted under any name.
    for (const pf::XmlElement& l : layers)
        if (l.Attribute("name") == "Field") {
            layer = l;
            break;
        }
    if (!layer && layers.size() == 1) layer = layers[0];
    if (!layer && layers.size() > 1)
        return reader.Fail(std::to_string(layers.size()) + " tile layers and none named \"Field\"");

    bool ok = false;
    if (!layer) {
        // Without a layer, the tile elements of the whole document are taken as the field.
        ok = reader.FromElements(doc.GetElementsByTagName("tile"), &out);
    } else {
        const std::string name = layer.Attribute("name");
        // The size is optional, but if either attribute is present both are compared, as text.
        if (layer.HasAttribute("width") || layer.HasAttribute("height")) {
            const std::string w = layer.Attribute("width"), h = layer.Attribute("height");
            if (w != std::to_string(columns) || h != std::to_string(rows))
                return reader.Fail("layer " + Quote(name) + " is " + Quote(w) + " x " + Quote(h) +
                                   " cells, the field needs " + std::to_string(columns) + " x " +
                                   std::to_string(rows));
        }
        const pf::XmlElement data = layer.Child("data");
        const std::string encoding = data ? data.Attribute("encoding") : "";
        if (data && data.Child("chunk"))
            return reader.Fail("layer " + Quote(name) + " is written in chunks (an infinite map)");
        // Data without an encoding holds its cells as tile elements.
        if (!data || encoding.empty())
            ok = reader.FromElements(
                data ? data.GetElementsByTagName("tile") : layer.GetElementsByTagName("tile"),
                &out);
        else if (encoding == "csv")
            ok = reader.FromCsv(data.Text(), &out);
        else if (encoding == "base64")
            ok = reader.FromBase64(data.Text(), data.Attribute("compression"), &out);
        else
            return reader.Fail("layer encoding " + Quote(encoding) + " is not one Tiled writes");
    }
    if (!ok) return false;
    *cells = std::move(out);
    return true;
}

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    // Handles blank text here, so the search for the last character below is sure to find one.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// `limit` bounds the digits without their sign; on failure *out is left untouched.
bool ParseSignedDigits(std::string_view s, int64_t limit, int64_t* out) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Refuses empty text and a sign on its own.
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Checked after each digit, so v is at most `limit` before it is multiplied by 10. That
        // rules out overflow as long as `limit` stays well below a tenth of INT64_MAX.
        if (v > limit) return false;
    }
    *out = negative ? -v : v;
    return true;
}

std::string Quote(std::string_view v) {
    constexpr size_t kMax = 24;
    std::string out = "\"";
    for (size_t i = 0; i < v.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        // A control character becomes "?", so a value from a file cannot break the log line.
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (v.size() > kMax) out += "...";
    return out + "\"";
}

}  // namespace tmx
