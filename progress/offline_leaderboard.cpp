/*
 * Reads the chosen level and its score afresh at each enable, so "OpenLevel" must be stored before
 * the popup is activated.
 */
#include "progress/offline_leaderboard.hpp"

#include <string>

#include "levels/names.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"

void Offlineleadboard::OnEnable() {
    // Found once and kept; if the lookup fails, the next enable tries again.
    if (!label)
        if (pf::Transform* t = transform().Find("Slot/Score"))
            label = t->sceneObject().GetComponent<pf::UIText>();
    if (pf::UIText* l = label.get())
        l->text = std::to_string(InitScriptName::StoredScore(pf::Prefs::GetInt(key::OpenLevel, 0)));
}

void Offlineleadboard::OnDisable() {
    if (pf::UIText* l = label.get()) l->text.clear();
}
