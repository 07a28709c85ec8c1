#include "levelplay/level_start.hpp"

void LevelStart::Fail(int level) {
    outcome_ = Outcome::Failed;
    level_ = level;
}

void LevelStart::Succeed(int level) {
    outcome_ = Outcome::Started;
    level_ = level;
}
