#include "ui/tutorial.hpp"

#include "state/game_status.hpp"
#include "levels/names.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/prefs/prefs.hpp"
#include "state/level_state.hpp"

int Tutorial::PageOf(int level) {
    // Level 8 gives page 7; level 9 falls through to the switch and gives -1.
    if (level >= 1 && level <= 8) return level - 1;
    switch (level) {
        case 11:
            return 8;
        case 15:
            return 9;
        case 17:
            return 10;
        case 26:
            return 11;
        case 41:
            return 12;
        default:
            return -1;
    }
}

int Tutorial::LevelLastPlayed() {
    if (const LevelState* m = LevelOrNull()) return m->currentLevel;
    const int chosen = pf::Prefs::GetInt(key::OpenLevel, 0);
    return chosen > 0 ? chosen : 1;
}

void Tutorial::OnEnable() {
    // The page is chosen once a scene, the first time the popup opens.
    if (!chosen_) {
        chosen_ = true;
        page_ = PageOf(LevelLastPlayed());
        const size_t p = static_cast<size_t>(page_);
        if (page_ >= 0) {
            if (label && p < labels.size()) label->text = labels[p];
            if (picture && pictureOf)
                if (auto sprite = pictureOf(page_)) picture->sprite = std::move(sprite);
        }
    }
    if (page_ < 0) {
        SetGameState(GameState::Playing);
        sceneObject().SetActive(false);
    }
}
