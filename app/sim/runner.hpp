#pragma once
// Runs a checked script against the real game with null drawing and audio, 1/60 s a frame.
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/sim/script.hpp"

namespace popfield::sim {

// Returns the process exit code: 0 when every command ran and every expect held.
int RunScript(const std::vector<Command>& script);

}  // namespace popfield::sim
