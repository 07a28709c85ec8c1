#pragma once
// The electric liana and the bonus pickup templates of the game scene.
class mainscript;

namespace popfield::content {
void BuildBonusPickups(mainscript& controller);
}
