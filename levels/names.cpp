/*
 * Builds the per-level preference keys, one with a zero-padded level number, one without padding.
 */
#include "levels/names.hpp"

#include <cstdio>

namespace key {

std::string Stars(int level) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

std::string Score(int level) {
    return "Score" + std::to_string(level);
}

}  // namespace key
