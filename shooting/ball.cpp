#include "shooting/ball.hpp"

// The flight and the bonus shot arrive with the shooting subsystem; until then these calls
// have nothing to reach. (The fall lives with the clearing subsystem.)
void ball::PushBallAFterWin() {}
void ball::CheckBallCrossedBorder() {}
