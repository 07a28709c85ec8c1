#include "ui/sound_base.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/scene_object.hpp"

pf::Ref<SoundBase> SoundBase::Instance;

void SoundBase::Awake() {
    Instance = this;
}

void SoundBase::PlayOneShot(const std::shared_ptr<pf::AudioClip>& clip) {
    if (!clip) return;
    if (auto* src = sceneObject().GetComponent<pf::AudioSource>()) src->PlayOneShot(clip);
}
