#pragma once
// `mainscript`: the level controller on the main camera. It is the level's shared record (the
// level, the shot in progress, score, goals, the launcher boxes and effects: state/level_state.hpp)
// and runs the two endless routines of the scene. Its methods follow in sections, each naming the
// file that defines them (the file of their subsystem).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field/field_colors.hpp"
#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_object.hpp"
#include "state/level_state.hpp"

class ball;
class creatorBall;
class Grid;

class mainscript : public pf::Component, public LevelState {
  public:
    // ---- class-wide state; lives across levels --------------------------------------------
    // (score, doubleScore, lastBall, ElectricBoost and StopControl are the record's.)
    static pf::Ref<mainscript> Instance;
    static inline std::map<int, BallColor>& colorsDict = FieldColors::colorsDict;
    // The controller of the level in play, for code that runs only inside a started level (the
    // level start refuses a scene without one).
    static mainscript& Live();

    // ---- level and scene (the rest of the level's state is the record) --------------------
    pf::Ref<creatorBall> creatorBall_;  // `creatorBall` in the game's terms

    // ---- the controller itself (levelplay/mainscript.cpp) ----------------------------------
    void Awake() override;
    void OnEnable() override;
    // Subscribes the level's parts to its events (levelplay/subscribers.cpp).
    void SubscribeToLevel();
    // The first value the level needs that the scene did not set, as "mainscript.boxCatapult";
    // empty when every one is there. The level start refuses the level on it.
    std::string MissingSceneValue() const;
    // Asks every field ball to check the bottom border (levelplay/aftermath_ops.cpp).
    void CheckBallsBorderCross();
    // The endless routines started when the controller is created.
    pf::Routine ShowArrows();
    pf::Routine CheckColors();

    // ---- the frame loop (levelplay/frame_loop.cpp) ----------------------------------------
    void Update() override;

    // ---- score, combo and stars (levelplay/scoring_ops.cpp, done in scoring/score.cpp) -----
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
    // Refreshes the star bar and lights the stars reached.
    void UpdateStars();

    // ---- launcher and field colours (levelplay/launcher_ops.cpp, done in shooting/launcher.cpp,
    //      field/grid.cpp, field/field_colors.cpp and field/creator_ball.cpp) ----------------
    // The catapult's holder, and the ball in it (none for a frame right after a launch).
    Grid& Catapult() const;
    pf::SceneObject* CatapultBall() const;
    // A new launcher ball at `position`, in a colour still on the field.
    pf::SceneObject* createFirstBall(pf::Vector3 position);
    // The colour of a new launcher ball.
    BallColor NewBallColor();
    // Rebuilds the field colour list from the balls of the field.
    void GetColorsInGame();
    // Recolours the catapult ball if its colour has left the field.
    void SetColorsForNewBall();
    // Swaps the catapult ball with the ball of the second box.
    void ChangeBoost();
    // A boost bought or chosen during play: five more moves, or the catapult ball changes.
    void UseBoost(BoostType type);

    // ---- popping (levelplay/clearing_ops.cpp, done in clearing/popping.cpp) ---------------
    // A single pop with no score.
    void destroy(pf::SceneObject* obj);
    // Pops every ball of the field but the centre piece (a debugging aid).
    void destroyAllballs();
    static bool findInArray(const std::vector<pf::Ref<pf::SceneObject>>& b,
                            const pf::SceneObject* o);

    // ---- detached balls and the shot's aftermath (levelplay/clearing_ops.cpp and
    //      aftermath_ops.cpp, done in clearing/falling.cpp) ---------------------------------
    // Every field ball rebuilds its neighbour list.
    void connectNearBallsGlobal();
    // The shot's aftermath: releases the launch lock, lets detached clusters fall, scrolls and
    // ends the shot.
    pf::Routine destroyAloneBall();
    // Makes every ball of the list fall.
    void destroy(const std::vector<pf::Ref<pf::SceneObject>>& b);
    // Every cell learns its occupant again.
    pf::Routine getBallsForMesh();

    // ---- the centre piece goal of Rounded levels (levelplay/goals.cpp) ---------------------
    void CheckFreeChicken();
    pf::Routine CheckFreeChickenCor();
    // No coloured ball left under "-Ball": only the centre piece and balls on their way out.
    bool CentrePieceFree() const;
    // A group pop has ended (it began in frame `startFrame`): a second pop during the check
    // makes the check look again after another wait.
    void PopEnded(long long startFrame);

    // ---- field scrolling (levelplay/launcher_ops.cpp, done in field/creator_ball.cpp) -------
    // The arcade drop: every ball one row down and a new top row.
    void dropDown();

    // ---- spiders and butterflies (levelplay/clearing_ops.cpp and bonus_ops.cpp, done in
    //      clearing/bug.cpp and clearing/butterfly.cpp) ----------------------------------------
    // Sends up to two spiders away.
    void DestroyBugs();
    // Every 5 to 9 s a butterfly crosses the field, from alternate sides.
    pf::Routine startButterfly();

    // ---- bonus pickups and the electric liana (levelplay/bonus_ops.cpp, done in
    //      clearing/bonus.cpp) -------------------------------------------------------------
    // Endless: a score pickup every 5 to 19 s, a liana pickup every 30 to 119 s.
    pf::Routine startBonusScore();
    pf::Routine startBonusLiana();
    // Turns the electric liana on or off; it shows exactly while it is on.
    void SwitchLianaBoost();
    // At level start: the liana is off, and the levels that bring pickups start sending them.
    void StartBonuses();
    // While the liana is on, the next landed shot strikes its whole row and the liana goes out.
    void LianaStrike(pf::SceneObject& landed);

  private:
    bool enabledOnce_ = false;
};
