#pragma once
// `mainscript`: the level controller on the main camera. It holds what every subsystem of a
// level in play shares (the level, the shot in progress, score, goals, the launcher boxes and
// effects) and runs the two endless routines of the scene.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_object.hpp"

class creatorBall;

class mainscript : public pf::Component {
  public:
    // ---- class-wide state; lives across levels --------------------------------------------
    static pf::Ref<mainscript> Instance;
    static int score;
    static int doubleScore;
    static std::map<int, BallColor> colorsDict;  // colours still on the field
    static pf::Vector3 lastBall;
    static bool ElectricBoost;
    static bool StopControl;

    // ---- level and scene ------------------------------------------------------------------
    int currentLevel = 1;
    pf::Ref<creatorBall> creatorBall_;  // `creatorBall` in the game's terms
    pf::Ref<pf::SceneObject> Balls;     // "-Ball"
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
    std::vector<pf::Ref<pf::SceneObject>> controlArray;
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
    pf::Ref<pf::SceneObject> ElectricLiana, BonusLiana, BonusScore;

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

    // ---- score and combo (scoring/) ----
    // Combo of popping shots in a row; setting it plays sounds, shows effects and sets
    // doubleScore.
    int ComboCount() const { return _ComboCount; }
    void ComboCount(int value);
    // Adds `value` to the score and shows it as a popup at `pos`.
    void PopupScore(int value, pf::Vector3 pos);

    static int Score() { return score; }
    static void Score(int value) { score = value; }
    int TargetCounter1() const { return TargetCounter; }
    void TargetCounter1(int value) { TargetCounter = value; }

    // Every scene object of the scene, as the follow-up check wants it.
    void CheckLosing();
    // Asks every field ball to check the bottom border.
    void CheckBallsBorderCross();
    // The endless routines started when the controller is created.
    pf::Routine ShowArrows();
    pf::Routine CheckColors();
    // Rebuilds the field colour list from the balls of the field.
    void GetColorsInGame();
    // Recolours the catapult ball if its colour has left the field.
    void SetColorsForNewBall();
    // ---- launcher (shooting/launcher.cpp) ----
    // A new launcher ball at `position`, in a colour still on the field.
    pf::SceneObject* createFirstBall(pf::Vector3 position);
    // The colour of a new launcher ball.
    BallColor NewBallColor();
    // Swaps the catapult ball with the ball of the second box.
    void ChangeBoost();
    // A boost bought or chosen during play: five more moves, or the catapult ball changes.
    void UseBoost(BoostType type);
    // Every field ball rebuilds its neighbour list.
    void connectNearBallsGlobal();
    // The shot's aftermath: releases the launch lock, lets detached clusters fall, scrolls and
    // ends the shot.
    pf::Routine destroyAloneBall();
    // Makes every ball of the list fall.
    void destroy(const std::vector<pf::Ref<pf::SceneObject>>& b);
    // Every cell learns its occupant again.
    pf::Routine getBallsForMesh();
    // The centre piece check of Rounded levels (the goals subsystem).
    void CheckFreeChicken();
    pf::Routine CheckFreeChickenCor();
    // No coloured ball left under "-Ball": only the centre piece and balls on their way out.
    bool CentrePieceFree() const;
    // A group pop has ended (it began in frame `startFrame`): a second pop during the check
    // makes the check look again after another wait.
    void PopEnded(long long startFrame);
    bool chickenLookAgain = false;
    long long chickenCheckFrame = -1;  // the frame the running check began
    // The frame loop.
    void Update() override;
    // The arcade drop: every ball one row down and a new top row.
    void dropDown();
    // Refreshes the star bar and lights the stars reached.
    void UpdateStars();
    // Pops every ball of the field but the centre piece (a debugging aid).
    void destroyAllballs();
    // ---- spiders and butterflies (clearing/bug.cpp, clearing/butterfly.cpp) ----
    // Sends up to two spiders away.
    void DestroyBugs();
    // Every 5 to 9 s a butterfly crosses the field, from alternate sides.
    pf::Routine startButterfly();
    // ---- popping (clearing/popping.cpp) ----
    // A single pop with no score.
    void destroy(pf::SceneObject* obj);
    static bool findInArray(const std::vector<pf::Ref<pf::SceneObject>>& b,
                            const pf::SceneObject* o);

    void Awake() override;
    void OnEnable() override;

  private:
    bool enabledOnce_ = false;
};
