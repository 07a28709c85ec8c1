#include "field/creator_ball.hpp"

#include <algorithm>
#include <string>

#include "field/color_ball_script.hpp"
#include "field/grid.hpp"
#include "field/lock_level_rounded.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/level_start.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/ball.hpp"

pf::Ref<creatorBall> creatorBall::Instance;
pf::Ref<LockLevelRounded> LockLevelRounded::Instance;

namespace {
constexpr int kFieldBallLayer = 9;
constexpr int kLauncherBallLayer = 17;

}  // namespace

void creatorBall::Awake() {
    Instance = this;
    ball = ball_hd;
    bug = bug_hd;
    cellScale = {0.67f, 0.58f, 1};
    Meshes = pf::Find("-Ball");

    mainscript* m = mainscript::Instance.get();
    const int level = m ? m->currentLevel : 1;
    if (!LevelData::LoadDataFromXML(level)) {
        // LevelData said what is wrong with which file; the level does not start.
        LevelStart::Fail(level);
        return;
    }
    loaded_ = true;
    createMesh();
    LoadMap(LevelData::map);

    if (LevelData::mode == ModeGame::Rounded) {
        if (pf::SceneObject* top = pf::Find("TopBorder")) {
            top->transform().SetParent(nullptr, true);
            if (auto* sr = top->GetComponent<pf::SpriteRenderer>()) sr->SetEnabled(false);
            // Nor does it stop anything: a shot that passes the wheel is turned back at the top
            // border by its own rule and lost below; the bar's box would catch it under it.
            if (auto* box = top->GetComponent<pf::BoxCollider2D>()) box->SetEnabled(false);
        }
        if (pf::SceneObject* field = pf::Find("-Meshes")) {
            field->transform().Translate({0, 3, 0});
            field->AddComponent<LockLevelRounded>();
        }
        GamePlay::SetCurrent(GameState::PreTutorial);
    } else {
        StartRoutine(MoveUpDownCor(false));
    }
    if (m) m->connectNearBallsGlobal();
    StartRoutine(getBallsForMesh());
    ShowBugs();
    LevelStart::Succeed(level);
}

pf::SceneObject* creatorBall::MakeCell(int row, int col, bool local) {
    const pf::Vector3 o = transform().position();
    pf::SceneObject* cell = pf::Instantiate(cellTemplate, o, transform().rotation());
    if (!cell) return nullptr;
    cell->transform().SetLocalScale(cellScale);
    const float px = cell->transform().localScale().x, py = cell->transform().localScale().y;
    pf::Vector3 at{o.x + col * px + RowShift(row), o.y - row * py, o.z};
    if (pf::SceneObject* field = pf::Find("-Meshes")) {
        cell->transform().SetParent(&field->transform(), true);
        if (local)
            cell->transform().SetLocalPosition(at);
        else
            cell->transform().SetPosition(at);
    } else {
        cell->transform().SetPosition(at);
    }
    // The count of "Mesh" objects at this moment, the new cell included.
    cell->SetName(cell->name() + std::to_string(++meshTagCount_));
    if (Grid* g = cell->GetComponent<Grid>()) g->offset = RowShift(row);
    squares.emplace_back(cell);
    lastRow = row;
    return cell;
}

void creatorBall::createMesh() {
    meshTagCount_ = static_cast<int>(pf::FindObjectsWithTag("Mesh").size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < columns; ++i) MakeCell(j, i, true);
    OffGridColliders();
}

void creatorBall::AddMesh() {
    const int r = lastRow + 1;
    meshTagCount_ = static_cast<int>(pf::FindObjectsWithTag("Mesh").size());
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
            if (v >= 1 && v <= static_cast<int>(BallColor::centerball)) {
                createBall(cell->transform().position(), static_cast<BallColor>(v), false, r);
            } else if (v == kCreatureValue) {
                createCreature(cell->transform().position(), r);
            } else if (v == 0 && r == 0 && LevelData::mode == ModeGame::Vertical) {
                pf::Instantiate(star, cell->transform().position(), pf::Quaternion::identity());
            }
            // Values above the colour table leave the cell empty, as do 0 and negative values.
        }
    // An Animals level is won by freeing every creature of its map.
    if (LevelData::mode == ModeGame::Animals)
        if (mainscript* m = mainscript::Instance.get())
            m->TotalTargets = LevelData::CreatureCount(pMap);
}

pf::SceneObject* creatorBall::createBall(pf::Vector3 vec, BallColor color, bool newball, int row) {
    auto draw = [](const std::map<int, BallColor>& dict, BallColor fallback) {
        if (dict.empty()) return fallback;
        return dict.at(pf::Random::Range(0, static_cast<int>(dict.size())));
    };
    if (color == BallColor::random) color = draw(LevelData::colorsDict, color);
    if (newball && !mainscript::colorsDict.empty()) {
        if (GamePlay::Current(GameState::Playing) == GameState::Playing) {
            if (mainscript* m = mainscript::Instance.get()) m->GetColorsInGame();
            color = draw(mainscript::colorsDict, color);
        } else {
            color = draw(LevelData::colorsDict, color);
        }
    }
    pf::SceneObject* b = pf::Instantiate(ball, transform().position(), transform().rotation());
    if (!b) return nullptr;
    b->transform().SetPosition({vec.x, vec.y, b->transform().position().z});
    if (auto* cbs = b->GetComponent<ColorBallScript>()) cbs->SetColor(color);
    if (Meshes) b->transform().SetParent(&Meshes->transform(), true);
    b->SetTag(std::string(BallColorName(color)));
    b->SetName(b->name() + std::to_string(pf::ObjectCount()));
    ::ball* bc = b->GetComponent<::ball>();
    if (!newball) {
        if (bc) {
            bc->SetEnabled(false);
            if (LevelData::mode == ModeGame::Vertical && row == 0) bc->isTarget = true;
        }
        if (auto* box = b->GetComponent<pf::BoxCollider2D>()) {
            box->SetOffset({0, 0});
            box->SetSize({0.5f, 0.5f});
        }
    } else {
        b->SetLayer(kLauncherBallLayer);
        if (mainscript* m = mainscript::Instance.get())
            b->transform().SetParent(&m->transform(), true);
        auto* rb = b->GetComponent<pf::Rigidbody2D>();
        if (!rb) rb = b->AddComponent<pf::Rigidbody2D>();
        rb->SetGravityScale(0);
        if (auto* circle = b->GetComponent<pf::CircleCollider2D>()) circle->SetEnabled(false);
        if (GamePlay::Current(GameState::Playing) == GameState::Playing)
            if (auto* anim = b->GetComponent<pf::Animation>()) anim->Play();
    }
    return b;
}

void creatorBall::createRow(int j) {
    const pf::Vector3 o = transform().position();
    for (int i = 0; i < columns; ++i) {
        pf::Vector3 at{o.x + i * cellScale.x + RowShift(j), o.y - j * cellScale.y, o.z};
        createBall(at, BallColor::random, false, 1);
    }
}

pf::SceneObject* creatorBall::GetSquare(int row, int col) const {
    const size_t i = static_cast<size_t>(row * columns + col);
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
    constexpr int kBallMask = 1 << kFieldBallLayer;
    for (pf::SceneObject* cell : pf::FindObjectsWithTag("Mesh")) {
        Grid* g = cell->GetComponent<Grid>();
        if (!g) continue;
        pf::Vector3 p = cell->transform().position();
        for (pf::Collider2D* hit : pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.2f, kBallMask))
            g->Busy(&hit->sceneObject());
    }
    co_await pf::Wait(0.5);
}

pf::Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
    // The lowest ball is kept at a fixed height above the launch line.
    constexpr float L = -1.3f;
    co_await pf::Wait(0.1);
    if (!inGameCheck) GamePlay::SetCurrent(GameState::BlockedGame);
    mainscript* m = mainscript::Instance.get();
    auto topY = [m] { return m && m->TopBorder ? m->TopBorder->transform().position().y : 0.0f; };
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
    pf::SceneObject* field = pf::Find("-Meshes");
    if (!heights.empty() && field) {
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
    const GameState s = GamePlay::Current(GameState::Playing);
    if (s == GameState::BlockedGame)
        GamePlay::SetCurrent(GameState::PreTutorial);
    else if (s != GameState::GameOver && s != GameState::Win)
        GamePlay::SetCurrent(GameState::Playing);
}

void creatorBall::MoveLevelDown() {
    StartRoutine(MoveUpDownCor(true));
}
