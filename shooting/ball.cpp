#include "shooting/ball.hpp"

// The flight, the fall and the bonus shot arrive with the shooting and clearing subsystems;
// until then these calls have nothing to reach.
void ball::StartFall() {}
void ball::PushBallAFterWin() {}
void ball::CheckBallCrossedBorder() {}
