#pragma once
// `creatorBall`: the field builder on "Creator". At level start it loads the level file, lays out
// 71 rows of cells under "-Meshes", fills them with the balls of the map, places the field for
// the mode and starts telling every cell which ball sits in it. During play it makes balls on
// request and adds rows when the field scrolls.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/game_types.hpp"
#include "levels/level_data.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sprite.hpp"

struct LevelState;

class creatorBall : public pf::Component {
  public:
    static pf::Ref<creatorBall> Instance;
    static constexpr int columns = kColumns;
    static constexpr int rows = kRows;

    pf::Template ball_hd, ball_ld;
    pf::Template bug_hd, bug_ld;
    pf::Template cellTemplate;  // a Grid, a box collider and the tag "Mesh"
    pf::Template ball;
    pf::Template bug;
    std::shared_ptr<pf::Sprite> creature;  // the creature's picture
    int lastRow = -1;
    float offsetStep = 0.33f;
    pf::Ref<pf::SceneObject> Meshes;  // "-Ball"
    std::vector<pf::Ref<pf::SceneObject>> squares;
    std::array<int, kMapCells> map{};
    // The cell template's local scale: the grid's pitch.
    pf::Vector3 cellScale{1, 1, 1};

    void LoadMap(const std::array<int, kMapCells>& pMap);
    void createMesh();
    void AddMesh();
    void createRow(int j);
    pf::SceneObject* createBall(pf::Vector3 vec, BallColor color, bool newball, int row);
    // A ball of `color` at `vec` under "-Ball", before it becomes a field or a launcher ball.
    pf::SceneObject* MakeBall(pf::Vector3 vec, BallColor color);
    // Makes `b` a ball waiting in the launcher: on the launcher layer, held by the controller,
    // still, untouchable, and breathing while the game is played.
    void ToLauncher(pf::SceneObject& b);
    // A creature (map value 8) in the cell at `vec`: it never matches a colour and is freed
    // only by falling (field/creature.cpp).
    pf::SceneObject* createCreature(pf::Vector3 vec, int row);
    pf::SceneObject* GetSquare(int row, int col) const;
    void EnableGridColliders();
    void OffGridColliders();
    pf::Routine getBallsForMesh();
    void ShowBugs();
    // A new spider walks in from `pos`, or with six in place a plain one is promoted
    // (clearing/bug.cpp).
    void CreateBug(pf::Vector3 pos, int value);
    // Slides the field so its lowest ball sits above the launcher (at level start and after shots).
    pf::Routine MoveUpDownCor(bool inGameCheck);
    void MoveLevelDown();

    // The first value the builder needs that the scene did not give, as "creatorBall.ball"; empty
    // when every one is there.
    std::string MissingSceneValue() const;

    // False when the level file could not be loaded: the level does not start.
    bool levelLoaded() const { return loaded_; }

    // The level start, installed by the controller: run when the builder wakes, it refuses a
    // scene or a level file that lacks something and otherwise builds the field.
    static inline void (*levelStart)(creatorBall& builder) = nullptr;
    void Awake() override;
    // The field of the loaded level: the cells, the map's balls, the field placed for the mode.
    void BuildField();

  private:
    pf::SceneObject* MakeCell(int row, int col, bool local);
    float RowShift(int row) const { return row % 2 == 1 ? offsetStep : 0.0f; }
    bool loaded_ = false;
    int meshTagCount_ = 0;
};

// The arcade drop: every field ball one row down and a new top row.
void DropFieldOneRow(LevelState& level, creatorBall& builder);
// A new launcher ball at `position`, in a colour still on the field.
pf::SceneObject* MakeLauncherBall(LevelState& level, creatorBall& builder, pf::Vector3 position);
