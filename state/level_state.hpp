#pragma once
// The shared state of the level in play: one plain record at the bottom of the level's folders.
// The controller (`mainscript`) is this record, so the names stay `mainscript.TargetCounter` and
// so on; it hands the record down when the level starts, and the parts below it (field, shooting,
// clearing, the subscribers) read and write it through Level() instead of reaching up for the
// controller.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_object.hpp"
#include "state/level_events.hpp"

struct LevelState {
    // ---- class-wide; lives across levels -------------------------------------------------
    static inline int score = 0;
    static inline int doubleScore = 1;
    static inline pf::Vector3 lastBall;  // where the last shot landed
    static inline bool ElectricBoost = false;
    static inline bool StopControl = false;

    // ---- level and scene ------------------------------------------------------------------
    int currentLevel = 1;
    pf::Ref<pf::SceneObject> Balls;  // "-Ball"
    pf::Ref<pf::SceneObject> TopBorder;
    bool noSound = false;

    // ---- shot in progress and its aftermath ------------------------------------------------
    pf::Ref<pf::SceneObject> checkBall;
    pf::Ref<pf::SceneObject> newBall;
    pf::Ref<pf::SceneObject> newBall2;  // the launch lock
    int bounceCounter = 0;
    float dropDownTime = 0;
    bool arcadeMode = false;
    float ArcadedropDownTime = 0;
    bool dropingDown = false;
    bool destringAloneBall = false;
    std::vector<pf::Ref<pf::SceneObject>> fixedBalls;
    // Every scene object of the scene into fixedBalls, as the follow-up check wants it.
    void CheckLosing();
    std::vector<pf::Ref<pf::SceneObject>> controlArray;
    // Bumped when controlArray is emptied: a ball whose controlMark is older is not in it.
    unsigned controlEpoch = 1;
    unsigned clusterWalks = 0;  // the number of the last hanging test's cluster
    // Empties controlArray, and so clears every ball's membership.
    void ClearControlArray();
    // Adds a ball, whose membership mark is `mark`, to controlArray unless it is there; false
    // when it was.
    bool AddToControlArray(pf::SceneObject& ball, unsigned& mark);
    int arraycounter = 0;
    int countOfPreparedToDestroy = 0;
    std::map<uint64_t, pf::Ref<pf::SceneObject>> animTable;  // ball::AnimTable
    // The shots whose aftermath still runs, by a number of their own. A shot ball that popped
    // reads as none while its aftermath still sweeps the field: it must still hold the level's
    // end back.
    std::vector<std::pair<int, pf::Ref<pf::SceneObject>>> aftermathShots;
    int aftermathCount = 0;
    // A shot is flying or waits to be counted, or the aftermath of a shot whose ball has gone
    // has not ended.
    bool ShotInProgress() const;

    // ---- launcher and boosts ---------------------------------------------------------------
    pf::Ref<pf::SceneObject> boxCatapult, boxSecond, boxFirst;
    pf::Ref<pf::SceneObject> ElectricLiana;
    pf::Template BonusLiana, BonusScore;  // the floating pickups

    // ---- borders of the play area ----------------------------------------------------------
    float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
    bool isPaused = false, gameOver = false;

    // ---- score, goals and feedback ---------------------------------------------------------
    int _ComboCount = 0;
    int TargetCounter = 0;
    int TotalTargets = 0;
    int stars = 0;
    std::vector<pf::Ref<pf::SceneObject>> starsObject;  // three icons
    pf::Template popupScore;
    pf::Ref<pf::SceneObject> perfect;
    pf::Ref<pf::SceneObject> FireEffect;
    int bugSounds = 0, potSounds = 0;
    int revertButterFly = 1;
    pf::Ref<pf::SceneObject> arrows;
    // The centre piece's check: another pop ended during it, and the frame the running one began.
    bool chickenLookAgain = false;
    long long chickenCheckFrame = -1;

    // ---- what happened, for the parts that follow it ---------------------------------------
    LevelEvents events;
};

// Hands `record`, owned by the component `owner`, to the parts of the level; it stays theirs
// until the owner is gone or another record is handed down.
void BindLevel(pf::Component& owner, LevelState& record);
// The record of the level in play; a started level always has one.
LevelState& Level();
// The component that holds the record (the controller on the main camera); launcher balls
// wait under it.
pf::Component& LevelOwner();
// The same, or none outside a level (a scene being built, a level that has ended).
LevelState* LevelOrNull();
