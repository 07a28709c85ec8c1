// The clips of the sound bank and the music, the same in every scene.
#include <memory>
#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/sound_bank.hpp"
#include "levels/names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "sound/sound_base.hpp"

namespace popfield::content {

namespace {
using Clip = std::shared_ptr<pf::AudioClip>;

// Which made clip each field of the bank plays.
struct BankClip {
    Clip SoundBase::*field;
    const char* clip;
};
const BankClip kBankClips[] = {
    {&SoundBase::click, "click"},
    {&SoundBase::hit, "hit"},
    {&SoundBase::gameOver, "gameOver"},
    {&SoundBase::alert, "alert"},
    {&SoundBase::coins, "coins"},
    {&SoundBase::winSound, "winSound"},
    {&SoundBase::aplauds, "aplauds"},
    {&SoundBase::OutOfMoves, "OutOfMoves"},
    {&SoundBase::bug, "bug"},
    {&SoundBase::bugDissapier, "bugDissapier"},
    {&SoundBase::pops, "pops"},
    {&SoundBase::boiling, "boiling"},
    {&SoundBase::kreakWheel, "kreakWheel"},
    {&SoundBase::spark, "spark"},
    {&SoundBase::scoringStar, "scoringStar"},
    {&SoundBase::scoring, "scoring"},
    {&SoundBase::Boom, "Boom"},
    {&SoundBase::black_hole, "black_hole"},
};
const char* const kSwishClips[] = {"swish0", "swish1"};  // a popup opens, it closes
constexpr int kComboClips = 7;                           // "combo1" ... "combo7"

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
        for (const BankClip& c : kBankClips) sb->*c.field = ClipNamed(c.clip);
        for (const char* clip : kSwishClips) sb->swish.push_back(ClipNamed(clip));
        for (int i = 1; i <= kComboClips; ++i)
            sb->combo.push_back(ClipNamed("combo" + std::to_string(i)));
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
