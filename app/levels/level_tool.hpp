#pragma once
// `popfield levels ...`: check, draw, play and rate the level files.
#include "app/options.hpp"

namespace popfield::levels {

// Runs the command; returns the process exit code (0 done, 1 a fault found or a failure).
int RunLevelTool(const Options& options);

}  // namespace popfield::levels
