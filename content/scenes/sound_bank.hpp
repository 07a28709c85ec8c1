#pragma once

namespace popfield::content {

// The sound bank (made once a run; it survives scene loads) and this scene's "Music". Every
// scene that may be the first of a run calls it before it creates the player record, which sets
// both volumes from the store.
void BuildSoundBankAndMusic();

}  // namespace popfield::content
