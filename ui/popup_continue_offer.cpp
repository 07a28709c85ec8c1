// "MenuPreGameOver", the offer to play on when the moves ran out: more moves for gems; closing it
// shows the lost level.
#include "state/game_status.hpp"
#include "levels/level_data.hpp"
#include "progress/init_script.hpp"
#include "ui/animation_manager.hpp"
#include "ui/interstitials.hpp"
#include "ui/popup_behaviour.hpp"

namespace {
void Play(AnimationManager& m) {
    if (InitScript::Gems < AnimationManager::kContinuePrice) {
        m.BuyGems();
    } else if (InitScript* record = InitScript::Instance.get()) {
        record->SpendGems(AnimationManager::kContinuePrice);
        LevelData::LimitAmount(LevelData::LimitAmount() + AnimationManager::kContinueMoves);
        SetGameState(GameState::WaitAfterClose);
        m.Hide();
    }
    ads::ShowAdmobAd();
}

void Closed(AnimationManager& m) {
    m.ShowGameOver();
}
}  // namespace

extern const PopupBehaviour kContinueOfferBehaviour{.play = Play, .closed = Closed};
