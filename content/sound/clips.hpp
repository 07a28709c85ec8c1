#pragma once
// Makers of the individual clips; sound.cpp names them.
#include <cstdint>

#include "content/sound/synth.hpp"

namespace popfield::sound {

Buf Click();
Buf Swish(double f0, double f1, double len, uint32_t seed);
Buf Hit();
Buf GameOver();
Buf Alert();
Buf Coins();
Buf WinSound();
Buf Applause();
Buf OutOfMoves();
Buf Combo(int n);
Buf Bug();
Buf BugGone();
Buf Pop();
Buf Boiling();
Buf CreakWheel();
Buf Spark();
Buf ScoringStar();
Buf Scoring();
Buf Boom();
Buf BlackHole();
// The looping tune, already at its final level; its end runs straight into its start.
pf::ClipData Music();

}  // namespace popfield::sound
