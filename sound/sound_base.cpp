#include "sound/sound_base.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"

pf::Ref<SoundBase> SoundBase::Instance;

namespace {
std::map<std::string, int>& PlayedClips() {
    static std::map<std::string, int> played;
    return played;
}
}  // namespace

const std::map<std::string, int>& SoundBase::played() {
    return PlayedClips();
}

void SoundBase::Awake() {
    Instance = this;
}

void SoundBase::PlayOneShot(const std::shared_ptr<pf::AudioClip>& clip) {
    if (!clip) return;
    ++PlayedClips()[clip->name()];
    if (auto* src = sceneObject().GetComponent<pf::AudioSource>()) src->PlayOneShot(clip);
}

void SoundBase::PlayNamed(std::string_view name) {
    if (name.empty()) return;
    for (const auto* clip : {&click, &hit, &gameOver, &alert, &coins, &winSound, &aplauds,
                             &OutOfMoves, &bug, &bugDissapier, &pops, &boiling, &kreakWheel, &spark,
                             &scoringStar, &scoring, &Boom, &black_hole})
        if (*clip && (*clip)->name() == name) {
            PlayOneShot(*clip);
            return;
        }
}

void SoundBase::PlaySwish(size_t i) {
    if (i < swish.size()) PlayOneShot(swish[i]);
}
