// The controller's launcher and field-colour operations: each forwards to the function of the
// field or the launcher that does it.
#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "field/field_colors.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "shooting/launcher.hpp"

Grid& mainscript::Catapult() const {
    return ::Catapult(*this);
}

pf::SceneObject* mainscript::CatapultBall() const {
    return ::CatapultBall(*this);
}

void mainscript::GetColorsInGame() {
    ::GetColorsInGame(*this);
}

void mainscript::SetColorsForNewBall() {
    ::SetColorsForNewBall(*this);
}

BallColor mainscript::NewBallColor() {
    return ::NewBallColor(*this);
}

pf::SceneObject* mainscript::createFirstBall(pf::Vector3 position) {
    return ::createFirstBall(*this, *creatorBall_, position);
}

void mainscript::ChangeBoost() {
    ::ChangeBoost(*this);
}

void mainscript::UseBoost(BoostType type) {
    if (ball* b = ::UseBoost(*this, type)) b->SetBoost(type);
}

void mainscript::dropDown() {
    ::dropDown(*this, *creatorBall_);
}
