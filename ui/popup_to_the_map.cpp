// "MenuGameOver", the lost level: both its buttons go to the map; and the start screen's
// "PlayMain", whose button does.
#include "platform/core/scene.hpp"
#include "ui/animation_manager.hpp"
#include "ui/interstitials.hpp"
#include "ui/popup_behaviour.hpp"

namespace {
void Play(AnimationManager&) {
    pf::SceneManager::LoadScene("map");
    ads::ShowAdmobAd();
}

void Closed(AnimationManager&) {
    pf::SceneManager::LoadScene("map");
}
}  // namespace

extern const PopupBehaviour kMenuGameOverBehaviour{.play = Play, .closed = Closed};
extern const PopupBehaviour kPlayMainBehaviour{.play = Play};
