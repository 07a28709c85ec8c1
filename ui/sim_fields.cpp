#include "ui/sim_fields.hpp"

#include "levels/names.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "ui/interstitials.hpp"
#include "sound/sound_base.hpp"

void RegisterUiSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("sound", [] { return Json(pf::Prefs::GetInt(key::Sound, 0)); });
    pf::sim::SetSnapshotField("music", [] { return Json(pf::Prefs::GetInt(key::Music, 0)); });
    pf::sim::SetSnapshotField("sounds", [] {
        Json played = Json::object();
        // A clip never requested has no key here, so an absent name means zero.
        for (const auto& [name, count] : SoundBase::played()) played[name] = count;
        return played;
    });
    pf::sim::SetSnapshotField("interstitials", [] { return Json(ads::Requested().total()); });
}
