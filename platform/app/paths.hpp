#pragma once
// Where the game keeps the player's files.
#include <string>

namespace pf {

// $XDG_DATA_HOME/popfield (if absolute), else $HOME/.local/share/popfield, else ./popfield-data.
std::string DefaultDataDir();

}  // namespace pf
