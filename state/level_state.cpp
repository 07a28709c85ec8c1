#include "state/level_state.hpp"

#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"

namespace {
pf::Ref<pf::Component> owner_;
LevelState* record_ = nullptr;
}  // namespace

bool LevelState::ShotInProgress() const {
    if (newBall || checkBall) return true;
    for (const auto& a : aftermathShots)
        if (!a.second) return true;  // its ball popped; the sweep is not over
    return false;
}

void LevelState::CheckLosing() {
    fixedBalls.clear();
    for (pf::SceneObject* o : pf::AllObjects()) fixedBalls.emplace_back(o);
}

void LevelState::ClearControlArray() {
    controlArray.clear();
    if (++controlEpoch == 0) ++controlEpoch;
}

bool LevelState::AddToControlArray(pf::SceneObject& ball, unsigned& mark) {
    if (mark == controlEpoch) return false;
    mark = controlEpoch;
    controlArray.emplace_back(&ball);
    return true;
}

void BindLevel(pf::Component& owner, LevelState& record) {
    owner_ = &owner;
    record_ = &record;
}

LevelState* LevelOrNull() {
    return owner_ ? record_ : nullptr;
}

pf::Component& LevelOwner() {
    PF_CHECK(owner_, "no level record in a started level");
    return *owner_.get();
}

LevelState& Level() {
    LevelState* s = LevelOrNull();
    PF_CHECK(s, "no level record in a started level");
    return *s;
}
