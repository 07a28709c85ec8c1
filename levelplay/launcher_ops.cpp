// The controller's launcher and field-colour operations: each forwards to the function of the
// field or the launcher that does it.
#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "field/field_colors.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "shooting/launcher.hpp"

Grid& mainscript::Catapult() const {
    return ::CatapultHolder(*this);
}

pf::SceneObject* mainscript::CatapultBall() const {
    return ::BallInCatapult(*this);
}

void mainscript::GetColorsInGame() {
    ::CollectFieldColors(*this);
}

void mainscript::SetColorsForNewBall() {
    ::RecolorCatapultBall(*this);
}

BallColor mainscript::NewBallColor() {
    return ::DrawLauncherColor(*this);
}

pf::SceneObject* mainscript::createFirstBall(pf::Vector3 position) {
    return ::MakeLauncherBall(*this, *creatorBall_, position);
}

void mainscript::ChangeBoost() {
    ::SwapCatapultBalls(*this);
}

void mainscript::UseBoost(BoostType type) {
    if (ball* b = ::ApplyBoost(*this, type)) b->SetBoost(type);
}

void mainscript::dropDown() {
    ::DropFieldOneRow(*this, *creatorBall_);
}
