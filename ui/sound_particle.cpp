#include "ui/sound_particle.hpp"

#include "sound/sound_base.hpp"

void SoundParticle::Awake() {
    BindMethod("Stop", [this] { Stop(); });
    BindMethod("Hit", [this] { Hit(); });
}

void SoundParticle::Stop() {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySwish(0);
}

void SoundParticle::Hit() {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->hit);
}
