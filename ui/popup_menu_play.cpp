// "MenuPlay", the chosen level on the map: its stored stars, its goal, and Play for a life.
#include "levels/names.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "ui/animation_manager.hpp"
#include "ui/interstitials.hpp"
#include "ui/popup_behaviour.hpp"

namespace {
int OpenLevel() {
    return pf::Prefs::GetInt(key::OpenLevel, 0);
}

void Opened(AnimationManager& m) {
    popup::ShowStarSlots(m.sceneObject(), InitScriptName::StoredStars(OpenLevel()));
}

void Finished(AnimationManager&) {
    InitScript* record = InitScript::Instance.get();
    if (!record) return;
    const int level = OpenLevel();
    if (level >= 0 && level < static_cast<int>(record->targets.size()))
        record->currentTarget = record->targets[static_cast<size_t>(level)];
}

// A life for the level; without one the life shop opens instead.
void Play(AnimationManager& m) {
    InitScript* record = InitScript::Instance.get();
    if (InitScript::Lifes < 1) {
        m.BuyLifeShop();
    } else if (record) {
        record->SpendLife(1);
        pf::SceneManager::LoadScene("game");
        ads::ShowAdmobAd(/*levelFollows=*/true);
        return;
    }
    ads::ShowAdmobAd();
}
}  // namespace

extern const PopupBehaviour kMenuPlayBehaviour{
    .opened = Opened, .finished = Finished, .play = Play};
