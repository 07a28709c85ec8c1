// The clips of the sound bank and the music, the same in every scene.
#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/sound_bank.hpp"
#include "levels/names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "ui/sound_base.hpp"

namespace popfield::content {

namespace {
// The stored switch, on for a player who never set it (the first launch stores it on too): the
// loading screen has no player record to apply it, and must not play what was switched off.
float StoredVolume(const char* key) {
    return pf::Prefs::Holds(key) ? static_cast<float>(pf::Prefs::GetInt(key, 1) != 0) : 1.0f;
}
}  // namespace

void BuildSoundBankAndMusic() {
    // Inside a scene build the new bank wakes (and becomes Instance) only once the build ends.
    pf::SceneObject* bank = SoundBase::Instance ? &SoundBase::Instance->sceneObject() : nullptr;
    if (!bank) {
        bank = pf::CreateObject("SoundBase");
        bank->AddComponent<pf::AudioSource>()->SetPlayOnAwake(false);
        auto* sb = bank->AddComponent<SoundBase>();
        sb->click = ClipNamed("click");
        sb->swish = {ClipNamed("swish0"), ClipNamed("swish1")};
        sb->hit = ClipNamed("hit");
        sb->gameOver = ClipNamed("gameOver");
        sb->alert = ClipNamed("alert");
        sb->coins = ClipNamed("coins");
        sb->winSound = ClipNamed("winSound");
        sb->aplauds = ClipNamed("aplauds");
        sb->OutOfMoves = ClipNamed("OutOfMoves");
        for (int i = 1; i <= 7; ++i) sb->combo.push_back(ClipNamed("combo" + std::to_string(i)));
        sb->bug = ClipNamed("bug");
        sb->bugDissapier = ClipNamed("bugDissapier");
        sb->pops = ClipNamed("pops");
        sb->boiling = ClipNamed("boiling");
        sb->kreakWheel = ClipNamed("kreakWheel");
        sb->spark = ClipNamed("spark");
        sb->scoringStar = ClipNamed("scoringStar");
        sb->scoring = ClipNamed("scoring");
        sb->Boom = ClipNamed("Boom");
        sb->black_hole = ClipNamed("black_hole");
        pf::DontDestroyOnLoad(bank);
    }
    bank->GetComponent<pf::AudioSource>()->SetVolume(StoredVolume(key::Sound));
    pf::SceneObject* music = pf::CreateObject("Music");
    auto* src = music->AddComponent<pf::AudioSource>();
    src->SetClip(ClipNamed("music"));
    src->SetLoop(true);
    src->SetVolume(StoredVolume(key::Music));
}

}  // namespace popfield::content
