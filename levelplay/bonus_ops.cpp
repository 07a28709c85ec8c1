// The controller's pickups, liana and butterflies, by the names the rest of the game calls them;
// clearing/ does them over the level's record.
#include "clearing/bonus.hpp"
#include "clearing/butterfly.hpp"
#include "levelplay/mainscript.hpp"

pf::Routine mainscript::startBonusScore() {
    return SendScorePickups(*this);
}

pf::Routine mainscript::startBonusLiana() {
    return SendLianaPickups(*this);
}

void mainscript::SwitchLianaBoost() {
    ::ToggleLiana(*this);
}

void mainscript::StartBonuses() {
    ::StartPickups(*this, *this);
}

void mainscript::LianaStrike(pf::SceneObject& landed) {
    ::StrikeLianaRow(*this, landed);
}

pf::Routine mainscript::startButterfly() {
    return SendButterflies(*this);
}
