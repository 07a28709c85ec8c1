// The line-based text level reader on any bytes: refused or read, never a crash; a refusal
// changes nothing.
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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LevelData::ProcessGameDataFromString(text, "fuzz")) {
        if (!LevelData::requestMissions.empty() || LevelData::startReadData) __builtin_trap();
        return 0;
    }
    for (const Mission& m : LevelData::requestMissions)
        if (m.amount <= 0) __builtin_trap();
    (void)LevelData::GetMission(MissionType::Stars);
    return 0;
}
