// Who follows the level's events, and in which order each hears them. The part where a thing
// happens only publishes it; the score, the spiders, the goals and the liana follow from here.
#include "ads/ads_manager.hpp"
#include "clearing/goal_pieces.hpp"
#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "levelplay/mainscript.hpp"

void mainscript::SubscribeToLevel() {
    events.Clear();
    // The combo (its sounds, its spiders, the fire) follows every matched shot, before it pops.
    events.Subscribe<ShotMatched>(
        [this](const ShotMatched& e) { ComboCount(e.group >= 3 ? ComboCount() + 1 : 0); });
    // A colour ball's burst and a light's row count as one more popping shot.
    events.Subscribe<ComboRaised>([this](const ComboRaised&) { ComboCount(ComboCount() + 1); });
    // A light's dropped row is swept as a shot's field is.
    events.Subscribe<RowStruck>([this](const RowStruck&) { StartRoutine(destroyAloneBall()); });
    // Whatever leaves the field may free the centre piece.
    events.Subscribe<GroupPopped>([this](const GroupPopped&) { CheckFreeChicken(); });
    events.Subscribe<BallsDetached>([this](const BallsDetached&) { CheckFreeChicken(); });
    events.Subscribe<FireShotSpent>([this](const FireShotSpent&) { CheckFreeChicken(); });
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
    // What a shot asks of the clearing, at the moment it asks it.
    events.Subscribe<ShotLost>([](const ShotLost& e) {
        ball& b = *e.shot->GetComponent<ball>();
        b.Destroyed(true);
        b.StartRoutine(b.explode());
    });
    events.Subscribe<BallRemoved>(
        [](const BallRemoved& e) { e.ball->GetComponent<ball>()->DestroySingle(e.ball, 0); });
    events.Subscribe<FireBallTouched>(
        [](const FireBallTouched& e) { e.shot->GetComponent<ball>()->FireBallContact(*e.other); });
    events.Subscribe<FireShotEnded>(
        [](const FireShotEnded& e) { e.shot->GetComponent<ball>()->EndFireShot(); });
    events.Subscribe<FireShotAtTop>([](const FireShotAtTop& e) {
        ball& b = *e.shot->GetComponent<ball>();
        b.StartRoutine(b.DestroyCor(b.fireballArray, 0.000000000001f));
    });
    events.Subscribe<ColourBallStopped>(
        [](const ColourBallStopped& e) { e.shot->GetComponent<ball>()->DestroyAround(); });
    events.Subscribe<ShotLanded>([this](const ShotLanded&) { connectNearBallsGlobal(); });
    events.Subscribe<LauncherBoxEmpty>([](const LauncherBoxEmpty& e) {
        if (creatorBall* builder = creatorBall::Instance.get())
            *e.ball = MakeLauncherBall(Level(), *builder, e.where);
    });
    events.Subscribe<WinShotReleased>(
        [](const WinShotReleased& e) { e.shot->GetComponent<ball>()->StartFall(); });
    // A boost bought or taken from the record works on the level at once.
    events.Subscribe<BoostUsed>([this](const BoostUsed& e) { UseBoost(e.type); });
    // The freed centre piece, once home, asks for a video ad; the ads controller decides whether
    // one may cover the screen now. It follows play: the frame loop delivers it.
    events.SubscribeQueued<GoalReached>([](const GoalReached& e) {
        if (!e.centrePiece) return;
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVidraAd();
    });
}
