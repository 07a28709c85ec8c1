/*
 * Dresses a level button once from the stored scores and stars, and passes a press to the live
 * InitScript as if the map had sent it.
 */
#include "progress/level_button.hpp"

#include <string>

#include "platform/core/transform.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "progress/init_script.hpp"

void Level::Start() {
    // Level 7 looks at the score of level 6; while that is 0, lock and label stay as the scene has
    // them.
    if (InitScriptName::StoredScore(number - 1) > 0) {
        if (pf::SceneObject* lock = lockimage.get()) lock->SetActive(false);
        if (pf::UIText* l = label.get()) l->text = std::to_string(number);
    }
    const int stars = InitScriptName::StoredStars(number);
    for (int i = 1; i <= stars; ++i)
        if (pf::Transform* s = transform().Find("Star" + std::to_string(i)))
            s->sceneObject().SetActive(true);
}

void Level::StartLevel() {
    InitScript* record = InitScript::Instance.get();
    if (!record) return;
    pf::LevelReachedEventArgs args;
    args.Number = number;
    record->OnLevelClicked(this, args);
}
