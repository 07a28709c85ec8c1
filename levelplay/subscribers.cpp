// Who follows the level's events, and in which order each hears them. The part where a thing
// happens only publishes it; the score, the spiders, the goals and the liana follow from here.
#include "levelplay/mainscript.hpp"
#include "levels/missions.hpp"

void mainscript::SubscribeToLevel() {
    events.Clear();
    // The combo (its sounds, its spiders, the fire) follows every matched shot, before it pops.
    events.Subscribe<ShotMatched>(
        [this](const ShotMatched& e) { ComboCount(e.group >= 3 ? ComboCount() + 1 : 0); });
    // Whatever leaves the field may free the centre piece.
    events.Subscribe<GroupPopped>([this](const GroupPopped&) { CheckFreeChicken(); });
    events.Subscribe<BallsDetached>([this](const BallsDetached&) { CheckFreeChicken(); });
    // A lit liana strikes the row of the shot once its checks are done.
    events.Subscribe<ShotSettled>([this](const ShotSettled& e) {
        if (e.shot) LianaStrike(*e.shot);
    });
    // Points show where they were earned; then the end of a group pop lets the centre piece's
    // check look again.
    events.Subscribe<PointsScored>(
        [this](const PointsScored& e) { PopupScore(e.points, e.where); });
    events.Subscribe<PointsScored>([this](const PointsScored& e) {
        if (e.popStartFrame >= 0) PopEnded(e.popStartFrame);
    });
    events.Subscribe<BallPotted>([this](const BallPotted& e) { PopupScore(e.points, e.where); });
    events.Subscribe<TargetFreed>([this](const TargetFreed&) { CountFreedTarget(*this); });
}
