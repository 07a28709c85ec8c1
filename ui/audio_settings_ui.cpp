/*
 * Chooses the store key by the object's own name; a key not yet stored reads as 0 and so shows the
 * marker.
 */
#include "ui/audio_settings_ui.hpp"

#include "levels/names.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/prefs/prefs.hpp"

void AudioSettingsUI::OnEnable() {
    const std::string& own = sceneObject().name();
    const char* key = own == "MusicOff" ? key::Music : own == "SoundOff" ? key::Sound : nullptr;
    if (!key || transform().childCount() == 0) return;
    transform().GetChild(0)->sceneObject().SetActive(pf::Prefs::GetInt(key, 0) == 0);
}
