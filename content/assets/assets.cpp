#include "content/assets/assets.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "content/art/art.hpp"
#include "content/art/parallax_layers.hpp"
#include "content/assets/pack.hpp"
#include "content/sound/sound.hpp"
#include "platform/core/log.hpp"
#include "platform/core/memory.hpp"

#ifndef POPFIELD_BAKED_CONTENT
#define POPFIELD_BAKED_CONTENT ""
#endif

namespace popfield::content {

namespace {

// The build's baked content, opened on first use; without one (or with POPFIELD_BAKED_CONTENT
// set empty) everything is made in code as it is asked for.
const Pack& Baked() {
    static const Pack pack = [] {
        Pack p;
        const char* env = std::getenv("POPFIELD_BAKED_CONTENT");
        const std::string path = env ? env : POPFIELD_BAKED_CONTENT;
        std::string why;
        if (!path.empty() && !p.Open(path, &why))
            pf::Log("assets", "no baked content in " + path + " (" + why + "): making it in code");
        return p;
    }();
    return pack;
}

// From the library, else the pack, else drawn by `make` (which says when the name is unknown).
std::shared_ptr<pf::Sprite> Picture(const std::string& name,
                                    pf::Image (*make)(const std::string&)) {
    if (pf::SpriteLibrary::Has(name)) return pf::SpriteLibrary::Get(name);
    std::optional<pf::Image> baked = Baked().Picture(name);
    pf::Image img = baked ? std::move(*baked) : make(name);
    if (img.empty()) return nullptr;
    return pf::SpriteLibrary::Register(name, img);
}

}  // namespace

std::shared_ptr<pf::Sprite> SpriteNamed(const std::string& name) {
    return Picture(name, art::Make);
}

std::shared_ptr<pf::Sprite> LayerSpriteNamed(const std::string& name) {
    return Picture(name, art::MakeParallaxLayer);
}

void DropUnusedPictures() {
    if (!Baked().open()) return;
    static const std::set<std::string> remakeable = [] {
        std::set<std::string> names(art::Names().begin(), art::Names().end());
        names.insert(art::ParallaxNames().begin(), art::ParallaxNames().end());
        return names;
    }();
    if (pf::SpriteLibrary::DropUnused(
            [](const std::string& n) { return remakeable.count(n) != 0; }))
        pf::ReleaseFreeMemory();
}

std::shared_ptr<pf::AudioClip> ClipNamed(const std::string& name) {
    if (pf::AudioLibrary::Has(name)) return pf::AudioLibrary::Get(name);
    const auto& names = sound::Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        sound::Make(name);  // says which name is unknown
        return nullptr;
    }
    // Read when first played; timing it needs only the length in the pack's index.
    const double seconds = Baked().ClipSeconds(name);
    if (seconds >= 0)
        return pf::AudioLibrary::RegisterLazy(
            name,
            [name] {
                std::optional<pf::ClipData> clip = Baked().Clip(name);
                return clip ? std::move(*clip) : sound::Make(name);
            },
            seconds);
    return pf::AudioLibrary::RegisterLazy(name, [name] { return sound::Make(name); });
}

}  // namespace popfield::content
