// The first screen of a run plays nothing the player switched off: the sound bank and the
// music take the stored switches when they are made, before any player record exists.
#include <gtest/gtest.h>

#include "content/scenes/sound_bank.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "tests/progress/record_store.hpp"
#include "sound/sound_base.hpp"

namespace popfield::test {
namespace {

float Volume(pf::SceneObject* o) {
    auto* src = o ? o->GetComponent<pf::AudioSource>() : nullptr;
    return src ? src->volume() : -1;
}

TEST_F(RecordStoreTest, SoundAndMusicStartAsStored) {
    struct Case {
        const char* what;
        int sound, music;  // -1: never stored
        float wantSound, wantMusic;
    } cases[] = {
        {"a new player: both on", -1, -1, 1, 1},
        {"both switched off", 0, 0, 0, 0},
        {"music off only", 1, 0, 1, 0},
        {"sound off only", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Engine::Reset();
        pf::Prefs::DeleteAll();
        if (c.sound >= 0) pf::Prefs::SetInt("Sound", c.sound);
        if (c.music >= 0) pf::Prefs::SetInt("Music", c.music);
        content::BuildSoundBankAndMusic();
        ASSERT_TRUE(SoundBase::Instance);
        EXPECT_EQ(Volume(&SoundBase::Instance->sceneObject()), c.wantSound);
        EXPECT_EQ(Volume(pf::Find("Music")), c.wantMusic);
    }
}

}  // namespace
}  // namespace popfield::test
