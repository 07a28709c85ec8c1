#pragma once
// The names every game folder shares: physics layers, tags and preference keys. The scene, the
// level flow and the stored record must agree on them, so they are written once, here.
#include <string>

namespace layer {
// By number, as the physics matrix and the queries address them.
inline constexpr int Popped = 0;      // popped balls: touched by nothing
inline constexpr int Control = 5;     // the swap control: pressed, never hit by a ball
inline constexpr int Border = 8;      // "Border": the walls that bend the aim guide
inline constexpr int Ball = 9;        // "Ball": balls hanging in the field
inline constexpr int Mesh = 10;       // "Mesh": the cells
inline constexpr int Butterfly = 11;  // butterflies: they notice only the shot in flight
inline constexpr int Spider = 12;     // spiders: they stop falling balls only
inline constexpr int Falling = 13;    // balls falling out of the field
inline constexpr int Rounded = 14;    // border objects of Rounded levels
inline constexpr int FallWall = 16;   // the walls' colliders for falling balls only
inline constexpr int Launcher = 17;   // balls waiting in the launcher

constexpr int Mask(int l) {
    return 1 << l;
}
}  // namespace layer

namespace tag {
inline constexpr const char* FreeBall = "Ball";  // a boost ball, or one falling or flying free
inline constexpr const char* Mesh = "Mesh";
inline constexpr const char* Empty = "empty";
// Two pieces' tags that the fire ball and the centre piece's rules match by name; every piece's
// tag is its name in levels/piece_kinds.hpp, and a test keeps these two equal to it.
inline constexpr const char* CenterBall = "centerball";
inline constexpr const char* Animal = "animal";
inline constexpr const char* MainCamera = "MainCamera";
}  // namespace tag

// Preference keys of the player's record.
namespace key {
inline constexpr const char* Lifes = "Lifes";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* Launched = "Lauched";  // the stored spelling
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* RestLifeTimer = "RestLifeTimer";
inline constexpr const char* DateOfExit = "DateOfExit";
inline constexpr const char* OpenLevel = "OpenLevel";
inline constexpr const char* NoSound = "noSound";
// The boosts' stock keys are their BoostType names (BoostTypeName in levels/game_types.hpp).

// "Level.007.StarsCount": the level number with at least three digits.
std::string Stars(int level);
// "Score7".
std::string Score(int level);
}  // namespace key
