#pragma once
// The baked content: every picture and clip made once at build time by popfield-bake and kept in
// one file, so the game reads them instead of drawing and synthesising them while it runs.
//
// File: "PFPACK1\0", a uint32 entry count, the entries, then the data. An entry: uint8 kind
// (0 picture, 1 clip), uint16 name length and the name, then for a picture int32 width and
// height and float pixelsPerUnit, pivotX, pivotY (RGBA bytes follow); for a clip int32 sample
// rate and uint32 sample count (int16 samples follow); then uint64 offset and size of its data.
// Numbers are little-endian.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/clip_data.hpp"
#include "platform/render/image.hpp"

namespace popfield::content {

class Pack {
  public:
    // Writes every picture and every clip the game has to `path`; false (with `why`) on failure.
    static bool Bake(const std::string& path, std::string* why);

    // Reads the index of `path`; false (with `why`) when it is missing or not a pack.
    bool Open(const std::string& path, std::string* why);
    bool open() const { return !path_.empty(); }

    std::optional<pf::Image> Picture(const std::string& name) const;
    std::optional<pf::ClipData> Clip(const std::string& name) const;
    // A clip's length in seconds without reading its samples; negative when it is not here.
    double ClipSeconds(const std::string& name) const;

  private:
    struct Entry {
        uint8_t kind = 0;
        int32_t width = 0, height = 0;  // a clip: sample rate in width, count in height
        float pixelsPerUnit = 100, pivotX = 0.5f, pivotY = 0.5f;
        uint64_t offset = 0, size = 0;
    };
    bool Read(const Entry& e, void* to) const;
    std::string path_;
    std::map<std::string, Entry> entries_;
};

}  // namespace popfield::content
