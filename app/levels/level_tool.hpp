#pragma once
// `popfield levels ...`: check, draw, play and rate the level files.
#include <string>
#include <vector>

#include "app/options.hpp"

namespace popfield::levels {

// Every fault of one level file, each one line; none for a good level.
std::vector<std::string> CheckLevelFile(const std::string& file);

// Runs the command; returns the process exit code (0 done, 1 a fault found or a failure).
int RunLevelTool(const Options& options);

}  // namespace popfield::levels
