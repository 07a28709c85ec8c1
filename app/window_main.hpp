#pragma once
#include "app/options.hpp"

namespace popfield {

// Opens the window and plays until it is closed; the process exit code.
int RunWindow(const Options& options);

}  // namespace popfield
