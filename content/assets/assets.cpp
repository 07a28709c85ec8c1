#include "content/assets/assets.hpp"

#include <algorithm>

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
    const auto& names = sound::Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        sound::Make(name);  // says which name is unknown
        return nullptr;
    }
    // Synthesised when first played (or measured).
    return pf::AudioLibrary::RegisterLazy(name, [name] { return sound::Make(name); });
}

}  // namespace popfield::content
