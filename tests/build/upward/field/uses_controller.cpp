// A field file that reaches up for the controller.
#include "levelplay/mainscript.hpp"
