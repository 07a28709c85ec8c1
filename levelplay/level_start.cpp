/*
 * Remembers whether the last level start worked and, after a failed one, refunds a life if asked
 * and loads the map.
 */
#include "levelplay/level_start.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "progress/init_script.hpp"

void LevelStart::Fail(int level) {
    outcome_ = Outcome::Failed;
    level_ = level;
}

void LevelStart::Succeed(int level) {
    outcome_ = Outcome::Started;
    level_ = level;
}

bool LevelStart::ReturnToMap(bool giveLifeBack) {
    if (outcome_ != Outcome::Failed) return false;
    // Clearing the outcome first makes the return happen once per failure: a second call gets
    // false. `level_` survives the reset, so the log can still name it.
    Reset();
    pf::Log("level", "level " + std::to_string(level_) + " could not start; back to the map");
    if (giveLifeBack) {
        // The game scene always has a record (the controller adds one when none is live).
        if (InitScript* record = InitScript::Instance.get())
            record->AddLife(1);
        else
            pf::Log("level", "no player record to give the life back to");
    }
    return pf::SceneManager::LoadScene("map");
}
