#include "levelplay/field_start.hpp"

#include <string>

#include "field/creator_ball.hpp"
#include "levelplay/level_start.hpp"
#include "levelplay/mainscript.hpp"
#include "levelplay/scene_contract.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

void StartLevelOnField(creatorBall& builder) {
    mainscript* m = mainscript::Instance.get();
    const int level = m ? m->currentLevel : pf::Prefs::GetInt(key::OpenLevel, 1);
    // Everything after this relies on the scene: a scene that lacks a value is refused here,
    // by name, instead of a level that starts and then stalls.
    std::string missing = m ? m->MissingSceneValue() : "mainscript (on the main camera)";
    if (missing.empty()) missing = builder.MissingSceneValue();
    if (missing.empty()) missing = scene_contract::MissingInGameScene();
    if (!missing.empty()) {
        pf::Log("level", "the scene lacks " + missing + "; level " + std::to_string(level) +
                             " does not start");
        LevelStart::Fail(level);
        return;
    }
    if (!LevelData::LoadDataFromXML(level)) {
        // LevelData said what is wrong with which file; the level does not start.
        LevelStart::Fail(level);
        return;
    }
    builder.BuildField();
    m->connectNearBallsGlobal();
    builder.StartRoutine(builder.getBallsForMesh());
    builder.ShowBugs();
    m->StartBonuses();
    LevelStart::Succeed(level);
}
