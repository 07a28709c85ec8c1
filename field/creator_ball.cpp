#include "field/creator_ball.hpp"

#include <algorithm>
#include <string>

#include "field/ball.hpp"
#include "field/bouncer.hpp"
#include "field/color_ball_script.hpp"
#include "field/field_colors.hpp"
#include "field/grid.hpp"
#include "field/lock_level_rounded.hpp"
#include "levels/names.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

pf::Ref<creatorBall> creatorBall::Instance;
// Defined here and not beside the class's own methods; a second definition there would clash at
// link time.
pf::Ref<LockLevelRounded> LockLevelRounded::Instance;

namespace {
// A field ball becomes the piece of `piece`, with its picture from the ball's looks.
void MakePiece(pf::SceneObject& b, const PieceRow& piece) {
    if (auto* cbs = b.GetComponent<ColorBallScript>())
        cbs->ShowAs(std::string(piece.name), std::string(piece.picture));
    else
        b.SetTag(std::string(piece.name));
}

// A part of the game scene the level start made sure of: missing, it is a fault.
pf::SceneObject* Need(const char* name) {
    pf::SceneObject* o = pf::Find(name);
    PF_CHECK(o, std::string("the scene lost \"") + name + "\"");
    return o;
}
}  // namespace

void creatorBall::Awake() {
    Instance = this;
    ball = ball_hd;
    bug = bug_hd;
    cellScale = {0.67f, 0.58f, 1};
    Meshes = pf::Find("-Ball");
    // Whether the level may start, and what its start brings besides the field, is the
    // controller's: it installs the start, which calls BuildField.
    if (levelStart) levelStart(*this);
}

void creatorBall::BuildField() {
    loaded_ = true;
    createMesh();
    LoadMap(LevelData::map);

    if (!LevelData::Rules().scrolls) {
        pf::SceneObject* top = Need("TopBorder");
        top->transform().SetParent(nullptr, true);
        if (auto* sr = top->GetComponent<pf::SpriteRenderer>()) sr->SetEnabled(false);
        // Nor does it stop anything: a shot that passes the wheel is turned back at the top
        // border by its own rule and lost below; the bar's box would catch it under it.
        if (auto* box = top->GetComponent<pf::BoxCollider2D>()) box->SetEnabled(false);
        pf::SceneObject* field = Need("-Meshes");
        field->transform().Translate({0, 3, 0});
        field->AddComponent<LockLevelRounded>();
        SetGameState(GameState::PreTutorial);
    } else {
        StartRoutine(MoveUpDownCor(false));
    }
}

std::string creatorBall::MissingSceneValue() const {
    if (!ball_hd) return "creatorBall.ball_hd";
    if (!cellTemplate) return "creatorBall.cellTemplate";
    if (!Meshes) return "\"-Ball\"";
    if (!pf::Find("-Meshes")) return "\"-Meshes\"";
    return "";
}

pf::SceneObject* creatorBall::MakeCell(int row, int col, bool local) {
    const pf::Vector3 o = transform().position();
    pf::SceneObject* cell = pf::Instantiate(cellTemplate, o, transform().rotation());
    if (!cell) return nullptr;
    cell->transform().SetLocalScale(cellScale);
    const float px = cell->transform().localScale().x, py = cell->transform().localScale().y;
    pf::Vector3 at{o.x + col * px + RowShift(row), o.y - row * py, o.z};
    cell->transform().SetParent(&Need("-Meshes")->transform(), true);
    if (local)
        cell->transform().SetLocalPosition(at);
    else
        cell->transform().SetPosition(at);
    // The count of "Mesh" objects at this moment, the new cell included.
    cell->SetName(cell->name() + std::to_string(++meshTagCount_));
    if (Grid* g = cell->GetComponent<Grid>()) g->offset = RowShift(row);
    squares.emplace_back(cell);
    lastRow = row;
    return cell;
}

// Lays one row more than LoadMap fills, since the loop includes `rows` itself. Tagged cells are
// counted once here and MakeCell counts on from there, which spares a search per cell.
void creatorBall::createMesh() {
    meshTagCount_ = static_cast<int>(pf::FindObjectsWithTag(tag::Mesh).size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < columns; ++i) MakeCell(j, i, true);
    OffGridColliders();
}

void creatorBall::AddMesh() {
    const int r = lastRow + 1;
    meshTagCount_ = static_cast<int>(pf::FindObjectsWithTag(tag::Mesh).size());
    for (int i = 0; i < columns; ++i) MakeCell(r, i, false);
    lastRow = r;
}

void creatorBall::LoadMap(const std::array<int, kMapCells>& pMap) {
    map = pMap;
    const pf::Template star = pf::Resources::LoadTemplate("Prefabs/TargetStar");
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int v = pMap[static_cast<size_t>(r * columns + c)];
            pf::SceneObject* cell = GetSquare(r, c);
            if (!cell) continue;
            const PieceRow* piece = PieceOfValue(v);
            const PieceKind kind = piece ? piece->kind : PieceKind::Empty;
            if (kind == PieceKind::Creature) {
                createCreature(cell->transform().position(), r);
            } else if (piece && IsRepaintedPiece(*piece)) {
                if (pf::SceneObject* b =
                        createBall(cell->transform().position(), piece->builtAs, false, r))
                    MakePiece(*b, *piece);
            } else if (kind != PieceKind::Empty) {
                createBall(cell->transform().position(), piece->builtAs, false, r);
            } else if (v == 0 && r == 0 && LevelData::Rules().goal == ModeGoal::ClearTop) {
                pf::Instantiate(star, cell->transform().position(), pf::Quaternion::identity());
            }
            // Values off the table leave the cell empty, as do 0 and negative values.
        }
    // An Animals level is won by freeing every creature of its map.
    if (LevelData::Rules().goal == ModeGoal::RescuePieces)
        if (LevelState* m = LevelOrNull()) m->TotalTargets = LevelData::CreatureCount(pMap);
}

pf::SceneObject* creatorBall::createBall(pf::Vector3 vec, BallColor color, bool newball, int row) {
    if (color == BallColor::random) color = DrawColor(LevelData::colorsDict).value_or(color);
    if (newball && !FieldColors::colorsDict.empty()) {
        if (CurrentGameState(GameState::Playing) == GameState::Playing) {
            CollectFieldColors(Level());
            color = DrawColor(FieldColors::colorsDict).value_or(color);
        } else {
            color = DrawColor(LevelData::colorsDict).value_or(color);
        }
    }
    pf::SceneObject* b = MakeBall(vec, color);
    if (!b) return nullptr;
    if (newball) {
        ToLauncher(*b);
        return b;
    }
    if (::ball* bc = b->GetComponent<::ball>()) {
        bc->SetEnabled(false);
        if (LevelData::Rules().goal == ModeGoal::ClearTop && row == 0) bc->isTarget = true;
    }
    if (auto* box = b->GetComponent<pf::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({0.5f, 0.5f});
    }
    return b;
}

pf::SceneObject* creatorBall::MakeBall(pf::Vector3 vec, BallColor color) {
    pf::SceneObject* b = pf::Instantiate(ball, transform().position(), transform().rotation());
    if (!b) return nullptr;
    b->transform().SetPosition({vec.x, vec.y, b->transform().position().z});
    if (auto* cbs = b->GetComponent<ColorBallScript>()) cbs->SetColor(color);
    if (Meshes) b->transform().SetParent(&Meshes->transform(), true);
    b->SetTag(std::string(BallColorName(color)));
    b->SetName(b->name() + std::to_string(pf::ObjectCount()));
    return b;
}

void creatorBall::ToLauncher(pf::SceneObject& b) {
    b.SetLayer(layer::Launcher);
    b.transform().SetParent(&LevelOwner().transform(), true);
    auto* rb = b.GetComponent<pf::Rigidbody2D>();
    if (!rb) rb = b.AddComponent<pf::Rigidbody2D>();
    rb->SetGravityScale(0);
    if (auto* circle = b.GetComponent<pf::CircleCollider2D>()) circle->SetEnabled(false);
    if (CurrentGameState(GameState::Playing) == GameState::Playing)
        if (auto* anim = b.GetComponent<pf::Animation>()) anim->Play();
}

// Adds balls only, no cells. Passing 1 as the row keeps them from becoming targets in Vertical
// mode, whatever `j` is.
void creatorBall::createRow(int j) {
    const pf::Vector3 o = transform().position();
    for (int i = 0; i < columns; ++i) {
        pf::Vector3 at{o.x + i * cellScale.x + RowShift(j), o.y - j * cellScale.y, o.z};
        createBall(at, BallColor::random, false, 1);
    }
}

pf::SceneObject* creatorBall::GetSquare(int row, int col) const {
    const size_t i = static_cast<size_t>(row * columns + col);
    // The column needs its own check, because col == columns would land on the first cell of the
    // next row. The upper row limit comes from squares.size(), since AddMesh adds rows after the
    // start.
    return row >= 0 && col >= 0 && col < columns && i < squares.size() ? squares[i].get() : nullptr;
}

void creatorBall::EnableGridColliders() {
    for (auto& s : squares)
        if (s)
            if (auto* box = s->GetComponent<pf::BoxCollider2D>()) box->SetEnabled(true);
}

void creatorBall::OffGridColliders() {
    for (auto& s : squares)
        if (s)
            if (auto* box = s->GetComponent<pf::BoxCollider2D>()) box->SetEnabled(false);
}

pf::Routine creatorBall::getBallsForMesh() {
    constexpr int kBallMask = layer::Mask(layer::Ball);
    for (pf::SceneObject* cell : pf::FindObjectsWithTag(tag::Mesh)) {
        Grid* g = cell->GetComponent<Grid>();
        if (!g) continue;
        pf::Vector3 p = cell->transform().position();
        // If several balls touch the circle, the last one reported stays in the cell. A cell
        // without a hit keeps what it had.
        for (pf::Collider2D* hit : pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.2f, kBallMask))
            g->Busy(&hit->sceneObject());
    }
    co_await pf::Wait(0.5);
}

pf::Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
    // The lowest ball is kept at a fixed height above the launch line.
    constexpr float L = -1.3f;
    co_await pf::Wait(0.1);
    if (!inGameCheck) SetGameState(GameState::BlockedGame);
    const pf::Ref<pf::SceneObject> top = Level().TopBorder;
    auto topY = [&top] { return top->transform().position().y; };
    bool up = false;
    std::vector<float> heights;
    if (Meshes)
        for (pf::Transform* t : Meshes->transform().children()) {
            // A ball's resting place: a push-back moves it for a moment only.
            ::ball* rest = t->sceneObject().GetComponent<::ball>();
            const float y = rest ? rest->RestingPosition().y : t->position().y;
            if (!inGameCheck) {
                if (y < L) heights.push_back(y);
                continue;
            }
            if (::ball* b = t->sceneObject().GetComponent<::ball>(); b && b->destroyed) continue;
            if (y > L && topY() > 5) {
                heights.push_back(y);
            } else if (y < L + 1) {
                heights.push_back(y);
                up = true;
            }
        }
    pf::SceneObject* field = Need("-Meshes");
    if (!heights.empty()) {
        if (up) AddMesh();
        std::sort(heights.begin(), heights.end());
        const float shift = (L - heights.front()) + (inGameCheck ? 1.5f : 2.5f);
        const pf::Vector3 start = field->transform().position();
        const pf::Vector3 target = start + pf::Vector3{0, shift, 0};
        const double t0 = pf::Time::time();
        float speed = 0.5f, progress = 0;
        while (progress < 1) {
            speed += pf::Time::deltaTime() / 1.5f;
            progress = static_cast<float>(pf::Time::time() - t0) / speed;
            field->transform().SetPosition(pf::Vector3::Lerp(start, target, progress));
            co_await pf::EndOfFrame();
            if (start.y > target.y && inGameCheck && topY() <= 5.5f) break;
        }
    }
    const GameState s = CurrentGameState(GameState::Playing);
    if (s == GameState::BlockedGame)
        SetGameState(GameState::PreTutorial);
    else if (s != GameState::GameOver && s != GameState::Win)
        SetGameState(GameState::Playing);
}

void creatorBall::MoveLevelDown() {
    StartRoutine(MoveUpDownCor(true));
}

// The arcade drop: every field ball moves one row down and a new row of random balls hangs at
// the top.
void DropFieldOneRow(LevelState& level, creatorBall& builder) {
    level.dropingDown = true;  // the aftermath clears it
    level.CheckLosing();
    for (auto& o : level.fixedBalls)
        if (o && o->layer() == layer::Ball)
            if (auto* b = o->GetComponent<bouncer>()) b->dropDown();
    const pf::Vector3 origin = builder.transform().position();
    for (int c = 0; c < creatorBall::columns; ++c)
        builder.createBall({origin.x + c * builder.cellScale.x, origin.y, origin.z},
                           BallColor::random, false, 1);
}

pf::SceneObject* MakeLauncherBall(LevelState& level, creatorBall& builder, pf::Vector3 position) {
    const BallColor c = DrawLauncherColor(level);
    pf::SceneObject* b = builder.MakeBall(position, c);
    if (!b) return nullptr;
    builder.ToLauncher(*b);
    // In front of the launcher's frame.
    if (auto* sr = b->GetComponent<pf::SpriteRenderer>()) sr->sortingOrder = 20;
    return b;
}
