#pragma once
// Every sound in the game, synthesised in code: 44.1 kHz mono, peaks at -3 dBFS, faded in and
// out. Effects are under 2.5 s; "music" is a 26.7 s tune (144 bpm, 16 bars) that loops seamlessly.
#include <string>
#include <vector>

#include "platform/audio/clip_data.hpp"

namespace popfield::sound {

// Every clip, including "music".
const std::vector<std::string>& Names();
// Makes the named clip; an empty ClipData for an unknown name. Same samples every run.
pf::ClipData Make(const std::string& name);

}  // namespace popfield::sound
