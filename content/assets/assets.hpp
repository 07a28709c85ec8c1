#pragma once
// The game's pictures and sounds by name, made by our own code the first time they are asked
// for and kept in the engine's libraries from then on (a `sim` run that never draws music pays
// nothing for it).
#include <memory>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/render/sprite.hpp"

namespace popfield::content {

std::shared_ptr<pf::Sprite> SpriteNamed(const std::string& name);
// A see-through layer of a parallax background (art::ParallaxNames()), likewise.
std::shared_ptr<pf::Sprite> LayerSpriteNamed(const std::string& name);
std::shared_ptr<pf::AudioClip> ClipNamed(const std::string& name);

// Lets go of the pictures no object holds any more (run once a scene is built: the last scene's
// backdrops and popups; what both scenes show stays), so that only what the scene in play shows
// stays in memory; the pack gives them back when they are asked for again. Without a pack (the
// browser build) they stay, as drawing them again is slow.
void DropUnusedPictures();

}  // namespace popfield::content
