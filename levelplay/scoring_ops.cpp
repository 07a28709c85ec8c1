// The controller's scoring operations, by the names the rest of the game calls them; scoring/
// does them over the level's record.
#include "levelplay/mainscript.hpp"
#include "scoring/score.hpp"

void mainscript::PopupScore(int value, pf::Vector3 pos) {
    AddPoints(*this, value, pos);
}

void mainscript::ComboCount(int value) {
    SetCombo(*this, value);
}

void mainscript::UpdateStars() {
    LightStars(*this);
}
