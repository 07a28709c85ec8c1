#include "scoring/target_icon.hpp"

#include <string>

#include "levels/level_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/init_script.hpp"

void TargetIcon::OnEnable() {
    GetTarget();
}

void TargetIcon::GetTarget() {
    int index = -1;
    if (pf::SceneManager::activeSceneName() == "map") {
        if (InitScript* record = InitScript::Instance.get()) {
            for (const ModeRow& row : Modes())
                if (row.mapGoal == record->currentTarget) {
                    index = row.goalIcon;
                    break;
                }
        }
    } else {
        index = LevelData::Rules().goalIcon;
    }
    if (index >= 0) SetIcon(index);
}

void TargetIcon::SetIcon(int num) {
    auto* image = sceneObject().GetComponent<pf::UIImage>();
    if (!image) return;
    if (num < 0 || num >= static_cast<int>(targets.size()) || !targets[num]) {
        // Scene data without that picture: keep the one shown.
        pf::Log("hud", sceneObject().name() + ": no goal picture " + std::to_string(num));
        return;
    }
    image->sprite = targets[num];
    image->SetNativeSize();
}
