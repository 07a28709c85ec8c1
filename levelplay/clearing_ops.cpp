// The controller's clearing operations, by the names the rest of the game calls them; clearing/
// does them over the level's record.
#include "clearing/bug.hpp"
#include "clearing/falling.hpp"
#include "clearing/popping.hpp"
#include "levelplay/mainscript.hpp"
#include "field/ball.hpp"

bool mainscript::findInArray(const std::vector<pf::Ref<pf::SceneObject>>& b,
                             const pf::SceneObject* o) {
    return ball::findInArray(b, o);
}

void mainscript::destroy(pf::SceneObject* obj) {
    PopSilently(*this, obj);
}

void mainscript::destroyAllballs() {
    PopAllButCentre(*this);
}

void mainscript::connectNearBallsGlobal() {
    ConnectNearBallsGlobal(*this);
}

void mainscript::destroy(const std::vector<pf::Ref<pf::SceneObject>>& b) {
    DropCluster(*this, b);
}

pf::Routine mainscript::getBallsForMesh() {
    return GetBallsForMesh();
}

void mainscript::DestroyBugs() {
    SendBugsAway();
}
