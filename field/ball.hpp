#pragma once
// `ball`: the component every ball carries; it lives with the field it belongs to. This holds the
// fields the field, the cells and the level flow use; the flight, the snap and the fall are filled
// in by the shooting and clearing subsystems.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sprite.hpp"

namespace pf {
class OverlapBatch;
}

class ball : public pf::Component {
  public:
    pf::Vector2 speed;
    pf::Vector3 target;
    pf::Vector2 worldPos;
    bool setTarget = false;
    float startTime = 0;
    float duration = 1;
    pf::Ref<pf::SceneObject> mesh;  // the cell the ball occupies
    bool findMesh = false;
    pf::Vector3 dropTarget;
    bool newBall = false;
    float mTouchOffsetX = 0, mTouchOffsetY = 0;
    float xOffset = 0, yOffset = 0;
    bool stopedBall = false;
    pf::Ref<pf::SceneObject> Meshes;
    float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
    bool gameOver = false, isPaused = false;
    pf::Vector3 meshPos{-1000, -1000, -10};
    bool fireBall = false;
    bool touchedTop = false;
    int fireBallLimit = 10;
    bool launched = false;
    bool animStarted = false;

    // Set on a top-row ball of a Vertical level: freeing it counts towards the goal.
    bool isTarget = false;
    // While set the cell assignment leaves the ball's drawing order and cell link alone.
    bool NotSorting = false;
    // Set once the ball is on its way out (popped or falling); the scroll no longer counts it.
    bool destroyed = false;

    // ---- falling (clearing/falling.cpp) ----------------------------------------------------
    std::vector<pf::Ref<pf::SceneObject>> nearBalls;  // touching balls, itself included, at most 8
    int countNEarBalls = 0;
    bool falling = false;
    // Spider hits so far, capped at 2: the multiplier of the next hit's points.
    int HitBug = 0;
    // Rebuilds nearBalls from the "Ball" layer around this ball.
    void connectNearBalls();
    // The same from a batch of queries made for the whole field.
    void connectNearBalls(const pf::OverlapBatch& field);
    // The hanging test: true when this ball hangs from the top (or the centre piece); otherwise
    // `b` (empty at the start) ends holding the whole cluster reached from here.
    bool checkNearestBall(std::vector<pf::Ref<pf::SceneObject>>& b);
    // Membership marks of the aftermath sweep, so that no list is scanned: this ball is in
    // mainscript::controlArray while controlMark equals the sweep's controlEpoch, and in the
    // cluster being walked while clusterMark equals that walk's number.
    unsigned controlMark = 0;
    unsigned clusterMark = 0;
    // Lets the ball fall out of the field.
    void StartFall();
    // The flight of a collected target in the Animals mode.
    pf::Routine FlyToTarget();
    // A bonus shot of the win sequence (the shooting subsystem).
    void PushBallAFterWin();
    // Rounded levels: a field ball overlapping a border piece or a launcher ball goes.
    void CheckBallCrossedBorder();
    // Removes the ball where it dropped into a pot (clearing/pots.cpp).
    void SplashDestroy();

    // ---- popping (clearing/popping.cpp) ----------------------------------------------------
    using List = std::vector<pf::Ref<pf::SceneObject>>;
    // Writing true also switches off the box collider and the sprite: the ball can no longer
    // be hit or seen.
    bool Destroyed() const { return destroyed; }
    void Destroyed(bool value);
    // The colour check of a settled shot: a group of 3 or more of its colour pops, else a miss.
    void checkNearestColor();
    // One step of the group search from this ball: same-tagged field balls within 1.0 join
    // `b` and the search goes on from each of them first.
    void checkNextNearestColor(List& b, int counter);
    // Whether `o` is in the list. A dead entry reads as none and matches nothing, and a null
    // `o` is never found.
    static bool findInArray(const List& b, const pf::SceneObject* o);
    // Seconds since the level loaded, as the ball's timers keep them.
    static float Now();
    // Pops the balls of `b` one per frame (20 per frame from 10 on) and scores the group.
    pf::Routine DestroyCor(List b, float popDelay);
    // One ball popped on its own, for 10 points shown at this ball.
    void DestroySingle(pf::SceneObject* obj, float speed);
    // The pop animation: a short swell, the burst effect, gone 1 s later.
    pf::Routine explode();
    void playPop() {}  // silent: the burst effect is the pop

    // ---- flight and landing (shooting/ball.cpp) --------------------------------------------
    // The balls already pushed by one landing, by object identity: names are not unique (a
    // launcher ball's number is the object count when it was made, which a field ball may share).
    using AnimTable = std::map<uint64_t, pf::Ref<pf::SceneObject>>;
    static uint64_t AnimKey(const pf::SceneObject& o) {
        return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation;
    }
    // The cell the last shot ball took (for the sim snapshot and the tests).
    static pf::Ref<pf::SceneObject> lastShotCell;
    // The component's callbacks are defined with the field (field/ball.cpp), so that the field
    // can make, hold and look up balls without the shooting code: the class's vtable and type
    // live there. Each callback runs the flight that shooting/ball.cpp installs here, so the
    // ball is the one component it was, updated in the same order, with the same ids and draws.
    struct Flight {
        void (*start)(ball&);
        void (*update)(ball&);
        void (*fixedUpdate)(ball&);
        void (*contact)(ball&, pf::SceneObject& other);
    };
    static inline const Flight* flight = nullptr;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(pf::Collider2D& other) override;
    void OnCollisionEnter2D(pf::Collision2D& collision) override;
    // What those run: the borders read at the start, the launch on release, then the speed and
    // border rules while flying, the snap into the chosen cell, a touch in flight.
    void StartFlight();
    void UpdateFlight();
    void SnapToCell();
    void Contact(pf::SceneObject& other);
    void StopBall(bool pulltoMesh, pf::Transform* otherBall);
    // The cell search: the highest free cell found in growing circles around the ball.
    pf::Routine pullToMesh(pf::Transform* otherBall);
    // The push-back of the balls around a landing at `newBallPos`.
    void PlayHitAnim(pf::Vector3 newBallPos, AnimTable& animTable);
    void PlayHitAnimCorStart(pf::Vector3 newBallPos, float force, AnimTable& animTable);
    pf::Routine PlayHitAnimCor(pf::Vector3 newBallPos, float force, AnimTable& animTable);
    // ---- boost balls and special pieces (clearing/boost_balls.cpp, clearing/pieces.cpp) -
    // The boost looks: entry 0 the colour ball, entry 1 the fire ball.
    std::vector<std::shared_ptr<pf::Sprite>> boosts;
    // What a fire ball pops when it ends: the fire ball itself.
    List fireballArray;
    static int fireworks;
    // Turns this ball into a colour ball or a fire ball.
    void SetBoost(BoostType boostType);
    // The colour ball's burst where it stopped.
    void DestroyAround();
    // A fire ball touched the field ball `o`: it burns through or it ends.
    void FireBallContact(pf::SceneObject& o);
    // A fire ball's shot ends without a cell (off the screen, swallowed by a black hole).
    void EndFireShot();
    // A light's line burst: its whole row falls.
    void DestroyLine();
    // Lights and clouds next to the landed ball `activatedByBall`.
    void FindLight(pf::SceneObject* activatedByBall);
    // Clouds next to this popping ball show a colour.
    void CheckNearCloud();
    void ShowFirework();
    // Where the ball rests in the field: its place before a push-back moved it for a moment.
    pf::Vector3 RestingPosition();

  private:
    // One step of the hanging test's walk (`walk` numbers the cluster being walked).
    bool WalkCluster(std::vector<pf::Ref<pf::SceneObject>>& b, unsigned walk);
    // World point of the launch release; launches when the rules allow.
    void TryLaunch();
    void Lose();
    // One ring of the cell search: free cells overlapping the circle; the highest becomes best.
    bool ScanCells(pf::Vector3 c, float radius, pf::Ref<pf::SceneObject>& best);
    // Moves a ball that has just touched `o` back along its last physics step to where it first
    // touched it.
    void BackToFirstTouch(pf::SceneObject& o);

    pf::Vector3 stepFrom_;               // the ball's position when the current step began
    pf::Ref<pf::SceneObject> pushFrom_;  // the ball this one hit, for its own push-back
    pf::Vector3 pushHome_;               // local place the push-back returns to
};
