// The TMX level reader on any bytes: it may refuse them, never crash, and a refusal leaves
// the level before it as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/level_data.hpp"
#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        pf::SetLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    LevelData::ResetToStartValues();
    const auto before = LevelData::map;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LevelData::ProcessGameDataFromXML(text, "fuzz")) {
        if (LevelData::map != before || !LevelData::colorsDict.empty()) __builtin_trap();
        return 0;
    }
    // A level that loads has a colour list to draw from, and no more colours than exist.
    if (LevelData::colorsDict.empty() || LevelData::colorsDict.size() > 5) __builtin_trap();
    if (LevelData::colors > 5) __builtin_trap();
    return 0;
}
