// A platform file that reaches into the game: include_direction.sh must refuse it.
#include "levelplay/mainscript.hpp"
