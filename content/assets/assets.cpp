#include "content/assets/assets.hpp"

#include "content/art/art.hpp"
#include "content/sound/sound.hpp"

namespace popfield::content {

std::shared_ptr<pf::Sprite> SpriteNamed(const std::string& name) {
    if (pf::SpriteLibrary::Has(name)) return pf::SpriteLibrary::Get(name);
    pf::Image img = art::Make(name);
    if (img.empty()) return nullptr;  // art::Make said which name
    return pf::SpriteLibrary::Register(name, img);
}

std::shared_ptr<pf::AudioClip> ClipNamed(const std::string& name) {
    if (pf::AudioLibrary::Has(name)) return pf::AudioLibrary::Get(name);
    pf::ClipData clip = sound::Make(name);
    if (clip.samples.empty()) return nullptr;
    return pf::AudioLibrary::Register(name, std::move(clip));
}

}  // namespace popfield::content
