// The launcher: the swap and the boost entry.
#include "shooting/launcher.hpp"

#include "field/ball.hpp"
#include "field/bouncer.hpp"
#include "field/grid.hpp"
#include "levels/level_data.hpp"
#include "platform/tween/tween.hpp"
#include "sound/sound_base.hpp"
#include "state/level_state.hpp"

namespace {
constexpr float kSwapSeconds = 0.3f;
}  // namespace

void SwapCatapultBalls(LevelState& level) {
    Grid* cat = &CatapultHolder(level);
    Grid* sec = level.boxSecond->GetComponent<Grid>();
    pf::SceneObject* s = sec->Busy();
    pf::SceneObject* c = cat->Busy();
    // Right after a launch the next ball belongs to both boxes, and with no moves left the
    // second box may be empty: nothing to swap then, and nothing left waiting.
    if (!s || !c || s == c) return;
    ball* cb = c->GetComponent<ball>();
    if (cb && cb->setTarget) return;
    if (SoundBase* bank = SoundBase::Instance.get())
        if (!bank->swish.empty()) bank->PlayOneShot(bank->swish[0]);
    Grid::waitForAnim = true;
    if (cb) cb->newBall = false;
    // A swap pressed during a swap starts from where the balls are now.
    pf::Tween::CancelAll(s);
    pf::Tween::CancelAll(c);
    pf::Ref<pf::SceneObject> sr(s);
    pf::Tween::Move(s, level.boxCatapult->transform().position(), kSwapSeconds, pf::Ease::Linear,
                    [sr] {
                        if (sr)
                            if (auto* bo = sr->GetComponent<bouncer>()) bo->newBall();
                    });
    pf::Tween::Move(c, level.boxSecond->transform().position(), kSwapSeconds, pf::Ease::Linear);
    sec->Busy(c);
    cat->Busy(s);
}

ball* ApplyBoost(LevelState& level, BoostType type) {
    if (type == BoostType::FiveBallsBoost) {
        LevelData::LimitAmount(LevelData::LimitAmount() + 5);
        return nullptr;
    }
    pf::SceneObject* c = BallInCatapult(level);
    // Right after a launch the catapult is empty for a frame: the boost then reaches no ball.
    return c ? c->GetComponent<ball>() : nullptr;
}
