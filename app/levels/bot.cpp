#include "app/levels/bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/game_setup.hpp"
#include "field/creator_ball.hpp"
#include "field/field_model.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/levelmap/level_map.hpp"
#include "platform/render/camera.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "shooting/draw_line.hpp"
#include "shooting/flight_rules.hpp"

namespace popfield::levels {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Centres of a flying ball and a field ball this near touch: a little wider than the field's
// pitch, so the bot does not count on threading a shot through a gap it would clip.
constexpr float kTouch = 0.66f;
// The guide's directions tried, in degrees from the right wall.
constexpr float kMinAngle = 15, kMaxAngle = 165, kAngleStep = 1.5f;
constexpr int kCellRows = kRows + 1;
// Where the pointer goes for an aim: along it, a little above the line below which a release
// does not shoot.
pf::Vector2 AimPoint(pf::Vector2 from, float degrees) {
    const float rad = degrees * 3.14159265f / 180;
    const pf::Vector2 dir{std::cos(rad), std::sin(rad)};
    const float reach = std::max(1.0f, (shot::kLaunchLineY + 0.3f - from.y) / dir.y);
    return from + dir * reach;
}

// A finger can only touch the screen: flatter aims than the screen's edge allows are no shots.
bool OnScreen(pf::Vector2 p) {
    const pf::Camera* cam = pf::Camera::main();
    if (!cam) return true;
    const pf::Rect view = cam->ViewRect();
    return p.x > view.xMin() + 0.05f && p.x < view.xMax() - 0.05f && p.y > view.yMin() &&
           p.y < view.yMax();
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(kFrame);
}

// The field as the bot sees it: each cell's place and what occupies it, each tag of the field's
// balls numbered from 1 (0 is a free cell).
struct Field {
    std::vector<pf::Vector2> at;
    field::FieldModel cells{kCellRows, kColumns};
    std::vector<std::string> tags;  // occupant k is tags[k - 1]
    std::vector<bool> rescues;      // occupant k is a piece the goal counts when it falls
    bool rounded = false;           // it hangs from its centre piece
    bool rescuing = false;          // the goal is to drop the pieces freed by falling
    int centre = -1;                // the centre piece's occupant; -1 when it has none
    float topY = 1e9f;

    static Field Read() {
        Field f;
        const ModeRow& rules = LevelData::Rules();
        f.rounded = rules.anchor == ModeAnchor::CentrePiece;
        f.rescuing = rules.goal == ModeGoal::RescuePieces;
        creatorBall* cb = creatorBall::Instance.get();
        f.at.assign(kCellRows * kColumns, {0, -1e9f});
        f.rescues.push_back(false);
        for (int r = 0; r < kCellRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                pf::SceneObject* cell = cb ? cb->GetSquare(r, c) : nullptr;
                if (!cell) continue;
                f.at[r * kColumns + c] = cell->transform().position();
                if (Grid* g = cell->GetComponent<Grid>();
                    g && g->Busy() && !g->Busy()->tag().empty())
                    f.cells.Set(r * kColumns + c, f.Add(g->Busy()->tag()));
            }
        f.centre = f.Occupant(std::string(TagOfKind(PieceKind::Centre)));
        if (f.centre > static_cast<int>(f.tags.size())) f.centre = -1;  // none in the field
        if (pf::SceneObject* top = pf::Find("TopBorder")) f.topY = top->transform().position().y;
        return f;
    }

    // The occupant of a tag; one no field ball carries matches none of them.
    int Occupant(const std::string& tag) const {
        if (tag.empty()) return 0;
        for (size_t k = 0; k < tags.size(); ++k)
            if (tags[k] == tag) return static_cast<int>(k) + 1;
        return static_cast<int>(tags.size()) + 1;
    }
    int Add(const std::string& tag) {
        const int k = Occupant(tag);
        if (k > static_cast<int>(tags.size())) {
            tags.push_back(tag);
            rescues.push_back(PieceOfTag(tag).freedByFalling);
        }
        return k;
    }

    bool IsBall(int i) const { return cells.Occupied(i); }
    // The shot's colour may be one no field ball has: it rescues nothing.
    bool Rescues(int occupant) const {
        return occupant < static_cast<int>(rescues.size()) &&
               rescues[static_cast<size_t>(occupant)];
    }
};

// What a shot of `colour` into cell `land` does to the field: a worth to compare shots by.
double Worth(const Field& f, int land, const std::string& colour) {
    field::FieldModel m = f.cells;
    const int shot = f.Occupant(colour);
    m.Set(land, shot);
    const std::vector<int> group = m.Group(land);
    double worth = 0;
    int topFreed = 0;
    if (group.size() >= 3) {
        worth += 10.0 * static_cast<double>(group.size());
        for (int i : group) {
            topFreed += i < kColumns;
            m.Set(i, 0);
        }
        // What no longer hangs from the top (or, on a turning field, from the centre piece) falls.
        const std::vector<bool> held = m.Held(f.rounded ? m.Holding(f.centre) : m.TopRow());
        int dropped = 0, rescued = 0;
        for (int i = 0; i < m.cells(); ++i)
            if (m.Occupied(i) && !held[i] && m.At(i) != f.centre) {
                ++dropped;
                topFreed += i < kColumns;
                rescued += f.Rescues(m.At(i));
            }
        worth += 25.0 * dropped + (f.rescuing ? 200.0 * rescued : 40.0 * topFreed);
    } else {
        // A ball that waits for a partner is worth a little; one buried among others less.
        worth += 3.0 * static_cast<double>(group.size() - 1);
        int strangers = 0;
        for (int n : m.Neighbours(land)) strangers += m.Occupied(n) && m.At(n) != shot;
        worth -= 1.5 * strangers;
        // On a hanging field only the top row's balls win it, and they never fall: a pair that
        // a third ball can pop there is worth building.
        if (!f.rounded && group.size() == 2)
            for (int i : group) worth += i < kColumns ? 12.0 : 0.0;
    }
    if (f.rounded) {
        // The centre piece is freed when nothing touches it.
        for (int i = 0; i < m.cells(); ++i)
            if (m.At(i) == f.centre) {
                int touching = 0;
                for (int n : m.Neighbours(i)) touching += m.Occupied(n);
                if (touching == 0) worth += 1000;
                worth -= 2.0 * touching;
                worth -= 4.0 * (f.at[land] - f.at[i]).magnitude() * (group.size() < 3);
            }
    } else {
        worth += 0.5 * f.at[land].y;  // higher is nearer the goal
    }
    return worth;
}

// The first point of the guide's path at which the flying ball touches the field, and the cell
// it then snaps into; -1 when the path touches nothing.
int Landing(const Field& f, const std::array<pf::Vector2, 3>& way) {
    const pf::Vector2 legs[2][2] = {{way[0], way[1]}, {way[1], way[2]}};
    for (const auto& leg : legs) {
        const pf::Vector2 d = leg[1] - leg[0];
        const float len = d.magnitude();
        if (len < 1e-4f) continue;
        const pf::Vector2 u = d * (1 / len);
        float first = len + 1;
        for (size_t i = 0; i < f.at.size(); ++i) {
            if (!f.IsBall(static_cast<int>(i))) continue;
            const pf::Vector2 m = leg[0] - f.at[i];
            const float b = pf::Vector2::Dot(m, u), c = pf::Vector2::Dot(m, m) - kTouch * kTouch;
            const float disc = b * b - c;
            if (disc < 0) continue;
            const float t = -b - std::sqrt(disc);
            if (t >= 0 && t < first) first = t;
        }
        if (!f.rounded && f.topY < 1e8f) {
            const float toTop = u.y > 1e-4f ? (f.topY - 0.3f - leg[0].y) / u.y : len + 1;
            if (toTop >= 0 && toTop < first) first = toTop;
        }
        if (first <= len) {
            const pf::Vector2 stop = leg[0] + u * first;
            // The game takes the highest free cell of the nearest ring around the stop.
            int best = -1;
            float nearest = 1e9f;
            for (size_t i = 0; i < f.at.size(); ++i)
                if (!f.IsBall(static_cast<int>(i)))
                    nearest = std::min(nearest, (f.at[i] - stop).magnitude());
            for (size_t i = 0; i < f.at.size(); ++i) {
                if (f.IsBall(static_cast<int>(i)) || (f.at[i] - stop).magnitude() > nearest + 0.15f)
                    continue;
                if (best < 0 || f.at[i].y > f.at[best].y) best = static_cast<int>(i);
            }
            return best;
        }
    }
    return -1;
}

std::string BoxColour(const pf::Ref<pf::SceneObject>& box) {
    Grid* g = box ? box->GetComponent<Grid>() : nullptr;
    return g && g->Busy() ? g->Busy()->tag() : "";
}

struct Shot {
    double worth = -1e18;
    pf::Vector2 aim{0, 3};
};

// The best shot of `colour` among those the aim guide shows.
Shot Best(DrawLine& guide, const Field& f, const std::string& colour) {
    Shot best;
    const pf::Vector2 from = guide.transform().position();
    for (float a = kMinAngle; a <= kMaxAngle; a += kAngleStep) {
        const pf::Vector2 aim = AimPoint(from, a);
        if (!OnScreen(aim)) continue;
        guide.Aim(aim);
        const int land = Landing(f, DrawLine::waypoints);
        if (land < 0) continue;
        // Near the middle of a range of equal shots beats its edge: a small tie-break.
        const double w = Worth(f, land, colour) - 0.001 * std::fabs(a - 90);
        if (w > best.worth) best = {w, aim};
    }
    guide.HidePoints();
    return best;
}

}  // namespace

PlayResult PlayLevel(int level, Player player, uint64_t seed, const std::string& levelsDir) {
    PlayResult result;
    pf::Engine::Reset();
    Options o;
    o.level = level;
    o.seed = seed;
    o.levelsDir = levelsDir;
    if (!StartGame(o, true, &result.error)) {
        StopGame();
        pf::Engine::Reset();
        return result;
    }
    result.started = true;
    for (int i = 0; i < 900 && GamePlay::Instance &&
                    GamePlay::Instance->GameStatus() != GameState::PreTutorial;
         ++i)
        Frames(1);
    if (!GamePlay::Instance || GamePlay::Instance->GameStatus() != GameState::PreTutorial) {
        result.started = false;
        result.error = "the level never reached its goal popup";
        StopGame();
        pf::Engine::Reset();
        return result;
    }
    GamePlay::Instance->GameStatus(GameState::Playing);
    SetPopupActive("Canvas", "PreTutorial", false);

    auto& hooks = pf::sim::GetHooks();
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 1);
    const float startMoves = LevelData::LimitAmount();
    bool swapped = false;
    float lastMoves = -1;
    // The win's bonus shots spend the moves left, and they start while a shot settles: the
    // moves used are those left when the win came.
    float movesAtWin = -1;
    auto frame = [&movesAtWin] {
        Frames(1);
        if (movesAtWin < 0 && GamePlay::Instance &&
            GamePlay::Instance->GameStatus() == GameState::Win)
            movesAtWin = LevelData::LimitAmount();
    };
    int idle = 0;
    for (int guard = 0; guard < 40000; ++guard) {
        const GameState s = GamePlay::Instance->GameStatus();
        if (s == GameState::Win || s == GameState::GameOver) break;
        if (!hooks.canLaunch || !hooks.canLaunch() || s == GameState::WaitForTarget2) {
            frame();
            continue;
        }
        mainscript* m = mainscript::Instance.get();
        DrawLine* guide = pf::FindObjectOfType<DrawLine>();
        pf::Vector2 aim{0, 3};
        if (player == Player::Random || !guide) {
            std::uniform_real_distribution<float> angle(kMinAngle, kMaxAngle);
            const pf::Vector2 from = m->boxCatapult->transform().position();
            for (int tries = 0; tries < 100; ++tries)
                if (OnScreen(aim = AimPoint(from, angle(rng)))) break;
        } else {
            const Field f = Field::Read();
            const Shot now = Best(*guide, f, BoxColour(m->boxCatapult));
            const std::string waiting = BoxColour(m->boxSecond);
            if (!swapped && !waiting.empty() && waiting != BoxColour(m->boxCatapult)) {
                const Shot other = Best(*guide, f, waiting);
                if (other.worth > now.worth + 5) {
                    m->ChangeBoost();
                    swapped = true;
                    Frames(30);
                    continue;
                }
            }
            aim = now.aim;
        }
        swapped = false;
        // A release that takes no move twenty times running is a stuck game, not a slow one.
        if (LevelData::LimitAmount() == lastMoves) {
            if (++idle > 20) break;
        } else {
            idle = 0;
            lastMoves = LevelData::LimitAmount();
        }
        const pf::Vector3 screen = pf::Camera::main()->WorldToScreenPoint({aim.x, aim.y, 0});
        pf::Input::QueuePointerDown({screen.x, screen.y});
        frame();
        pf::Input::QueuePointerUp({screen.x, screen.y});
        frame();
        for (int i = 0; i < 900 && !(hooks.settled && hooks.settled()); ++i) frame();
    }
    if (std::getenv("POPFIELD_BOT_DEBUG"))
        std::fprintf(stderr, "bot: ended in %s, moves left %.0f\n",
                     GameStateName(GamePlay::Instance->GameStatus()).data(),
                     LevelData::LimitAmount());
    result.won = GamePlay::Instance->GameStatus() == GameState::Win;
    if (result.won && movesAtWin < 0) movesAtWin = LevelData::LimitAmount();
    result.movesUsed = static_cast<int>(
        std::lround(startMoves - (result.won ? movesAtWin : LevelData::LimitAmount())));
    if (result.won)  // the bonus shots of the win score too
        for (int i = 0; i < 90 * 60 && !pf::Find("MenuComplete"); ++i) Frames(1);
    result.score = mainscript::Score();
    // The stars the game gave: none for a lost level, at least one for a won one.
    result.stars = result.won && mainscript::Instance ? mainscript::Instance->stars : 0;
    result.storedStars = pf::LevelMapView::StoredStars(level);
    result.nextOpen = !pf::LevelMapView::LockedInStore(level + 1);
    StopGame();
    pf::Engine::Reset();
    return result;
}

}  // namespace popfield::levels
