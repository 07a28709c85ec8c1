#pragma once
// Brings the engine and the game up from the command-line options, and down again.
#include <string>

#include "app/options.hpp"

namespace popfield {

// Headless: null drawing and audio, an in-memory store unless --data-dir, the device clock
// fixed at --clock (or a set default) so runs repeat exactly. Returns false with a message.
bool StartGame(const Options& options, bool headless, std::string* error);
// Quit notifications, then the store is flushed and closed.
void StopGame();

}  // namespace popfield
