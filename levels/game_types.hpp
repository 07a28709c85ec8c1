#pragma once
// Enums and records shared by every part of the game, with their names as the game writes them
// (ball tags, preference keys, sim snapshots).
#include <string_view>

#include "state/game_status.hpp"

// A ball's colour; a map cell holds one of these numbers, 0 being an empty cell.
enum class BallColor : int {
    blue = 1,
    green = 2,
    red = 3,
    violet = 4,
    yellow = 5,
    random = 6,
    centerball = 7,
};

enum class ModeGame : int { Vertical = 0, Rounded = 1, Animals = 2 };

enum class MissionType : int { Stars = 0, CircleEntity = 1, Entity = 2 };

struct Mission {
    MissionType type = MissionType::Stars;
    int amount = 0;

    Mission() = default;
    Mission(int pAmount, MissionType missionType) : type(missionType), amount(pAmount) {}
    bool operator==(const Mission&) const = default;
};

enum class BoostType : int { FiveBallsBoost = 0, ColorBallBoost = 1, FireBallBoost = 2 };

enum class Target : int { Top = 0, Cherry = 1 };

namespace game_types_detail {
// Index = enum value; "" where a value has no name.
inline constexpr std::string_view kBallColorNames[] = {"",       "blue",   "green",  "red",
                                                       "violet", "yellow", "random", "centerball"};
inline constexpr std::string_view kModeGameNames[] = {"Vertical", "Rounded", "Animals"};
inline constexpr std::string_view kMissionTypeNames[] = {"Stars", "CircleEntity", "Entity"};
inline constexpr std::string_view kBoostTypeNames[] = {"FiveBallsBoost", "ColorBallBoost",
                                                       "FireBallBoost"};
inline constexpr std::string_view kTargetNames[] = {"Top", "Cherry"};

template <int N>
constexpr std::string_view NameAt(const std::string_view (&names)[N], int v) {
    return v >= 0 && v < N ? names[v] : std::string_view();
}
}  // namespace game_types_detail

// The tag of a ball of that colour ("blue" ... "centerball"); "" for 0 and values off the table.
constexpr std::string_view BallColorName(BallColor c) {
    return game_types_detail::NameAt(game_types_detail::kBallColorNames, static_cast<int>(c));
}
// The colour a tag names; BallColor(0) for anything else ("Ball", "empty", "").
constexpr BallColor BallColorFromName(std::string_view name) {
    for (int v = 1; v <= static_cast<int>(BallColor::centerball); ++v)
        if (game_types_detail::kBallColorNames[v] == name) return static_cast<BallColor>(v);
    return static_cast<BallColor>(0);
}

// Names of the other enums as written in code; "" for a value off the table.
constexpr std::string_view ModeGameName(ModeGame m) {
    return game_types_detail::NameAt(game_types_detail::kModeGameNames, static_cast<int>(m));
}
constexpr std::string_view MissionTypeName(MissionType t) {
    return game_types_detail::NameAt(game_types_detail::kMissionTypeNames, static_cast<int>(t));
}
// Also the preference key of that boost's stock.
constexpr std::string_view BoostTypeName(BoostType b) {
    return game_types_detail::NameAt(game_types_detail::kBoostTypeNames, static_cast<int>(b));
}
constexpr std::string_view TargetName(Target t) {
    return game_types_detail::NameAt(game_types_detail::kTargetNames, static_cast<int>(t));
}
