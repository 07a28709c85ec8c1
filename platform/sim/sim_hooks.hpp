#pragma once
// What the headless runner `popfield sim` asks of the rest of the program. Each subsystem
// adds its snapshot fields and answers the commands it owns (the game state for `until`,
// the launcher for `ready`, ...); a command whose answer nobody gives fails with a message.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"

namespace pf::sim {

using Json = nlohmann::json;

struct Hooks {
    // Name of the current game state, or nothing when no level is in play.
    std::function<std::optional<std::string>()> gameState;
    // Every valid state name, to reject a misspelt `until`.
    std::vector<std::string> gameStateNames;
    // The catapult ball can be launched now.
    std::function<bool()> canLaunch;
    // No shot in progress and no ball falling or popping.
    std::function<bool()> settled;
    // World position of the cell at row, column now; nothing if there is no such cell.
    std::function<std::optional<Vector3>(int row, int col)> cellPosition;
    // World point to screen pixels (origin bottom left); nothing without a camera.
    std::function<std::optional<Vector2>(Vector3 world)> worldToScreen;
    // Presses and releases on the named button or object (on a popup: its first active
    // button). Returns an error message, or "" when done.
    std::function<std::string(const std::string& name)> tap;
    // Non-empty when the run cannot go on (a level that could not start); checked after every
    // command.
    std::function<std::string()> fatalError;
    // Draws the frame into a PNG with the software renderer; returns an error message or "".
    std::function<std::string(const std::string& path)> screenshot;
};

Hooks& GetHooks();

// Adds (or replaces) a top-level snapshot field computed when the snapshot is taken.
void SetSnapshotField(const std::string& key, std::function<Json()> value);
void RemoveSnapshotField(const std::string& key);
// frame, time and scene, then every registered field.
Json Snapshot();

}  // namespace pf::sim
