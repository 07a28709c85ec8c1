// The shot's aftermath: clearing/ sweeps what hangs free; the controller then scrolls, ends the
// shot and recolours the launcher; the field balls check the bottom border.
#include <algorithm>

#include "clearing/falling.hpp"
#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"

pf::Routine mainscript::destroyAloneBall() {
    // The next shot may be launched before this aftermath ends; only this shot's end may
    // clear newBall, or the loss rule would not wait for the next shot's pops.
    const pf::Ref<pf::SceneObject> shot = newBall;
    const int token = ++aftermathCount;
    if (shot) aftermathShots.emplace_back(token, shot);
    newBall2.reset();  // the launch lock ends as the aftermath begins
    co_await SweepDetached(*this);
    StartRoutine(GetBallsForMesh());
    dropingDown = false;
    if (LevelData::Rules().scrolls) {
        if (creatorBall* builder = creatorBall::Instance.get()) builder->MoveLevelDown();
    } else {
        CheckBallsBorderCross();
    }
    co_await pf::NextFrame();
    GetColorsInGame();
    if (newBall.get() == shot.get()) newBall.reset();  // the shot is over
    aftermathShots.erase(std::remove_if(aftermathShots.begin(), aftermathShots.end(),
                                        [token](const auto& a) { return a.first == token; }),
                         aftermathShots.end());
    SetColorsForNewBall();
}

void mainscript::CheckBallsBorderCross() {
    std::vector<pf::Ref<pf::SceneObject>> kids;
    for (pf::Transform* t : Balls->transform().children()) kids.emplace_back(&t->sceneObject());
    for (auto& k : kids)
        if (k)
            if (auto* b = k->GetComponent<ball>()) b->CheckBallCrossedBorder();
}
