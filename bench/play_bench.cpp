// Every kind of frame the game has, each as a share of the 16.7 ms frame: a whole level played by
// a greedy player (shots, aftermaths, drops, scrolls and the win sequence; worst and mean frame,
// and how much faster than real time `sim` runs it) on the densest shipped level and on a
// 770-ball field; an aftermath on 770 hanging balls; 737 balls dropping at once; the field's
// scroll; a software-rendered 720 x 1280 frame with a popup open, our renderer's and the window's
// (SDL's); start-up to the first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "content/assets/assets.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/image.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/render/sprite.hpp"
#include "platform/sim/sim_hooks.hpp"

namespace {

constexpr double kBudget = 16.7e-3;
constexpr double kDt = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Worst and mean of timed frames.
struct Frames {
    double worst = 0, total = 0;
    long count = 0;
    void Add(double s) {
        worst = std::max(worst, s);
        total += s;
        ++count;
    }
    double Tick() {
        auto t0 = Clock::now();
        pf::Engine::Get().Tick(kDt);
        double s = Since(t0);
        Add(s);
        return s;
    }
    void Report(benchmark::State& state) const {
        state.counters["frames"] = static_cast<double>(count);
        state.counters["worst_frame_budget_%"] = worst / kBudget * 100;
        state.counters["mean_frame_budget_%"] = count ? total / count / kBudget * 100 : 0;
    }
};

std::string LevelText(const std::vector<int>& map, int moves) {
    std::string t =
        "<map><properties><property name=\"GM\" value=\"0\"/><property name=\"LMT\" value=\"" +
        std::to_string(moves) + "\"/></properties><layer><data>";
    for (int i = 0; i < kMapCells; ++i)
        t += "<tile gid=\"" + std::to_string(map[static_cast<size_t>(i)]) + "\"/>";
    return t + "</data></layer></map>";
}

std::vector<int> FullField() {
    std::vector<int> map(kMapCells);
    for (int i = 0; i < kMapCells; ++i) map[static_cast<size_t>(i)] = 1 + (i * 7 + i / 11) % 5;
    return map;
}

// A fresh game on `level` (a shipped one, or the text given), the slide-in done when `settle`.
void Start(int level, const std::string& text = "", int introFrames = 120) {
    pf::Engine::Reset();
    pf::SetLogSink([](const std::string&) {});
    if (!text.empty()) pf::Resources::SetText("Levels/" + std::to_string(level), text);
    popfield::Options o;
    o.level = level;
    o.seed = 7;
    std::string error;
    if (!popfield::StartGame(o, true, &error)) pf::Log("bench", error);
    for (int i = 0; i < introFrames; ++i) pf::Engine::Get().Tick(kDt);
}

std::string BoxColour(const pf::Ref<pf::SceneObject>& box) {
    Grid* g = box ? box->GetComponent<Grid>() : nullptr;
    return g && g->Busy() ? g->Busy()->tag() : "";
}

// The reachable field ball of `colour` with the most neighbours of that colour, else the
// highest reachable ball; false when none is reachable.
bool ChooseAim(pf::Vector2 from, const std::string& colour, pf::Vector2* aim) {
    pf::SceneObject* field = pf::Find("-Ball");
    if (!field) return false;
    int best = -1000;
    for (pf::Transform* t : field->transform().children()) {
        pf::SceneObject& o = t->sceneObject();
        pf::Vector2 p = t->position();
        if (p.y < -1.2f) continue;
        pf::Vector2 dir = (p - from).normalized();
        pf::SceneObject* first = nullptr;
        for (const auto& hit : pf::Physics2D::LinecastAll(from + dir * 0.5f, p, 1 << 9)) {
            first = &hit.collider->sceneObject();
            break;
        }
        if (first != &o) continue;
        int score = static_cast<int>(p.y);
        if (o.tag() == colour) {
            score += 100;
            for (pf::Collider2D* c : pf::Physics2D::OverlapCircleAll(p, 0.75f, 1 << 9))
                if (c->sceneObject().tag() == colour) score += 10;
        }
        if (score > best) {
            best = score;
            *aim = p;
        }
    }
    return best > -1000;
}

// Plays the level in play to its end (or `maxShots`, then wins it), then the win sequence:
// every frame timed, from the first shot to the end of the win sequence.
void PlayWholeLevel(Frames& f, int maxShots) {
    auto& hooks = pf::sim::GetHooks();
    if (GamePlay::Instance) {
        for (int i = 0; i < 600 && GamePlay::Instance->GameStatus() != GameState::PreTutorial; ++i)
            f.Tick();
        GamePlay::Instance->GameStatus(GameState::Playing);
    }
    int shots = 0;
    for (int guard = 0; guard < 60 * 60 * 30; ++guard) {
        GameState s = GamePlay::Instance->GameStatus();
        if (s == GameState::Win || s == GameState::GameOver) break;
        if (shots >= maxShots) {
            GamePlay::Instance->GameStatus(GameState::Win);
            break;
        }
        if (!hooks.canLaunch || !hooks.canLaunch() || s == GameState::WaitForTarget2) {
            f.Tick();
            continue;
        }
        mainscript* m = mainscript::Instance.get();
        pf::Vector2 from = m->boxCatapult->transform().position();
        pf::Vector2 aim{0, 3};
        ChooseAim(from, BoxColour(m->boxCatapult), &aim);
        pf::Vector3 screen = pf::Camera::main()->WorldToScreenPoint({aim.x, aim.y, 0});
        pf::Input::QueuePointerDown({screen.x, screen.y});
        f.Tick();
        pf::Input::QueuePointerUp({screen.x, screen.y});
        f.Tick();
        ++shots;
        for (int i = 0; i < 600 && !(hooks.settled && hooks.settled()); ++i) f.Tick();
    }
    for (int i = 0; i < 60 * 12; ++i) f.Tick();  // the win sequence and its popup
}

void BM_WholeLevel(benchmark::State& state, int level, bool fullField) {
    Frames f;
    for (auto _ : state) {
        state.PauseTiming();
        if (fullField)
            Start(920, LevelText(FullField(), 400), 0);
        else
            Start(level, "", 0);
        state.ResumeTiming();
        PlayWholeLevel(f, fullField ? 60 : 1000);
    }
    f.Report(state);
    // Simulated seconds per wall-clock second.
    state.counters["sim_x_real_time"] = f.total > 0 ? f.count * kDt / f.total : 0;
}
BENCHMARK_CAPTURE(BM_WholeLevel, densest_shipped_level_11, 11, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WholeLevel, field_770, 0, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// One aftermath: the search for detached balls on a full field where all 770 hang.
void BM_AftermathOn770HangingBalls(benchmark::State& state) {
    Frames f;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Start(921, LevelText(FullField(), 30));
        mainscript* m = mainscript::Instance.get();
        state.ResumeTiming();
        auto t0 = Clock::now();
        m->StartRoutine(m->destroyAloneBall());
        for (int i = 0; i < 60 * 30 && (m->destringAloneBall || i < 45); ++i) f.Tick();
        cpu += Since(t0);
    }
    f.Report(state);
    state.counters["aftermath_cpu_budget_%"] = cpu / state.iterations() / kBudget * 100;
}
BENCHMARK(BM_AftermathOn770HangingBalls)->Unit(benchmark::kMillisecond)->Iterations(3);

// Row 0 hangs, rows 1-2 are empty: rows 3-69 (737 balls) fall in one aftermath.
void BM_Drop737Balls(benchmark::State& state) {
    std::vector<int> map = FullField();
    for (int i = kColumns; i < 3 * kColumns; ++i) map[static_cast<size_t>(i)] = 0;
    Frames f;
    for (auto _ : state) {
        state.PauseTiming();
        Start(922, LevelText(map, 30));
        mainscript* m = mainscript::Instance.get();
        state.ResumeTiming();
        m->StartRoutine(m->destroyAloneBall());
        for (int i = 0; i < 60 * 10 &&
                        (m->destringAloneBall || !pf::FindObjectsWithTag("Ball").empty() || i < 60);
             ++i)
            f.Tick();
    }
    f.Report(state);
    state.counters["drop_total_budget_%"] = f.total / state.iterations() / kBudget * 100;
}
BENCHMARK(BM_Drop737Balls)->Unit(benchmark::kMillisecond)->Iterations(3);

// The field's scroll at the start of a 770-ball level: it moves every ball up to the launch line.
void BM_ScrollField770(benchmark::State& state) {
    Frames f;
    for (auto _ : state) {
        state.PauseTiming();
        Start(923, LevelText(FullField(), 30), 0);
        state.ResumeTiming();
        for (int i = 0; i < 150; ++i) f.Tick();
    }
    f.Report(state);
}
BENCHMARK(BM_ScrollField770)->Unit(benchmark::kMillisecond)->Iterations(3);

// The software renderer's 720 x 1280 frame with the goal popup open over the densest level: its
// first frame (every picture new to the renderer) and the frames after it.
void BM_PopupFrame(benchmark::State& state) {
    Frames first, steady;
    pf::Image out;
    for (auto _ : state) {
        state.PauseTiming();
        pf::SpriteLibrary::Clear();
        Start(11, "", 0);
        for (int i = 0; i < 600 && GamePlay::Instance->GameStatus() != GameState::PreTutorial; ++i)
            pf::Engine::Get().Tick(kDt);
        for (int i = 0; i < 30; ++i) pf::Engine::Get().Tick(kDt);  // the popup's opening
        state.ResumeTiming();
        auto t0 = Clock::now();
        pf::Renderer::RenderToImage(out, 720, 1280);
        first.Add(Since(t0));
        for (int i = 0; i < 30; ++i) {
            t0 = Clock::now();
            pf::Renderer::RenderToImage(out, 720, 1280);
            steady.Add(Since(t0));
        }
    }
    steady.Report(state);
    state.counters["first_frame_budget_%"] = first.worst / kBudget * 100;
}
BENCHMARK(BM_PopupFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window without a GPU, offscreen at 720 x 1280: SDL's software renderer drawing the frame
// itself, or showing the one ours drew. A frame is as the window runs it: the tick (which draws),
// then the picture shown.
class OffscreenWindow {
  public:
    explicit OffscreenWindow(bool sdlDraws)
        : backend_(pf::SdlBackend::CreateOffscreen(720, 1280, sdlDraws)), size_(720, 1280) {}
    ~OffscreenWindow() { pf::Renderer::SetBackend(nullptr); }
    bool ok() const { return backend_ != nullptr; }
    void Show() { pf::Renderer::SetBackend(backend_.get()); }
    double Frame() {
        auto t0 = Clock::now();
        pf::Engine::Get().Tick(kDt);
        backend_->Present();
        return Since(t0);
    }

  private:
    std::unique_ptr<pf::SdlBackend> backend_;
    pf::ScopedScreenSize size_;
};

// The window without a GPU through a whole start of the densest level: every frame drawn, from
// the game scene's first frame to 30 frames after the goal popup opened; the popup's first frame
// and the worst frame after the scene's first. Drawn by SDL itself, or (as the window does) by
// our renderer and shown as one picture.
void BM_WindowFramesWithPopup(benchmark::State& state, bool sdlDraws) {
    Frames later;
    double scene = 0, popup = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::SpriteLibrary::Clear();
        std::optional<OffscreenWindow> window(std::in_place, sdlDraws);
        if (!window->ok()) {
            state.SkipWithError("no SDL software renderer");
            return;
        }
        state.ResumeTiming();
        auto t0 = Clock::now();
        Start(11, "", 0);
        window->Show();
        window->Frame();
        scene = std::max(scene, Since(t0));
        bool open = false;
        for (int i = 0; i < 600 && !open; ++i) {
            const double s = window->Frame();
            later.Add(s);
            open = GamePlay::Instance && GamePlay::Instance->GameStatus() == GameState::PreTutorial;
            if (open) popup = std::max(popup, s);
        }
        // The popup shows from the frame after the one that opened it.
        for (int i = 0; i < 30; ++i) {
            const double s = window->Frame();
            later.Add(s);
            if (i == 0) popup = std::max(popup, s);
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    later.Report(state);
    state.counters["scene_first_frame_budget_%"] = scene / kBudget * 100;
    state.counters["popup_first_frame_budget_%"] = popup / kBudget * 100;
}
BENCHMARK_CAPTURE(BM_WindowFramesWithPopup, drawn_by_sdl, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WindowFramesWithPopup, drawn_by_ours, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The window without a GPU on the map, drawn by our renderer and shown as one picture: every
// frame from the map's first to five seconds later (the wheel turning, the marker bobbing).
void BM_WindowFramesOnTheMap(benchmark::State& state) {
    Frames later;
    double first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::SpriteLibrary::Clear();
        std::optional<OffscreenWindow> window(std::in_place, false);
        if (!window->ok()) {
            state.SkipWithError("no SDL software renderer");
            return;
        }
        Start(0, "", 0);
        for (int i = 0; i < 600 && pf::SceneManager::activeSceneName() != "map"; ++i)
            pf::Engine::Get().Tick(kDt);
        window->Show();
        state.ResumeTiming();
        first = std::max(first, window->Frame());
        for (int i = 0; i < 300; ++i) later.Add(window->Frame());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    later.Report(state);
    state.counters["map_first_frame_budget_%"] = first / kBudget * 100;
}
BENCHMARK(BM_WindowFramesOnTheMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level's first frame, as a player enters it: the scene built and its first frame run, with
// the pictures not yet read (the session's first level) or already in the library (a later one).
void BM_LevelFirstFrame(benchmark::State& state, bool picturesLoaded) {
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::Engine::Reset();
        popfield::StopGame();
        if (!picturesLoaded) pf::SpriteLibrary::Clear();
        pf::SetLogSink([](const std::string&) {});
        state.ResumeTiming();
        auto t0 = Clock::now();
        popfield::Options o;
        o.level = 11;
        std::string error;
        popfield::StartGame(o, true, &error);
        pf::Engine::Get().Tick(kDt);
        total += Since(t0);
    }
    state.counters["first_frame_budget_%"] = total / state.iterations() / kBudget * 100;
}
BENCHMARK_CAPTURE(BM_LevelFirstFrame, first_level_of_the_session, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_LevelFirstFrame, later_level, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// From nothing to the first drawn frame of the loading screen, as a player starts the game.
void BM_StartupToFirstFrame(benchmark::State& state) {
    pf::Image out;
    double worst = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::Engine::Reset();
        popfield::StopGame();
        pf::SpriteLibrary::Clear();
        pf::AudioLibrary::Clear();
        pf::SetLogSink([](const std::string&) {});
        state.ResumeTiming();
        auto t0 = Clock::now();
        popfield::Options o;
        std::string error;
        popfield::StartGame(o, true, &error);
        pf::Engine::Get().Tick(kDt);
        pf::Renderer::RenderToImage(out, 720, 1280);
        double s = Since(t0);
        worst = std::max(worst, s);
        total += s;
    }
    state.counters["first_frame_ms"] = total / state.iterations() * 1000;
    state.counters["startup_budget_%"] = total / state.iterations() / kBudget * 100;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first play of each sound, as the win sequence plays them: none may cost a frame.
void BM_FirstPlayOfEverySound(benchmark::State& state) {
    double worst = 0;
    std::string worstName;
    for (auto _ : state) {
        state.PauseTiming();
        pf::Engine::Reset();
        popfield::StopGame();
        pf::AudioLibrary::Clear();
        pf::SetLogSink([](const std::string&) {});
        popfield::Options o;
        std::string error;
        popfield::StartGame(o, true, &error);
        state.ResumeTiming();
        for (const char* name : {"winSound", "aplauds", "gameOver", "music", "pops", "combo7"}) {
            auto clip = popfield::content::ClipNamed(name);
            if (!clip) continue;
            auto t0 = Clock::now();
            benchmark::DoNotOptimize(clip->data().samples.size());
            double s = Since(t0);
            if (s > worst) worst = s, worstName = name;
        }
    }
    state.counters["worst_first_play_budget_%"] = worst / kBudget * 100;
    state.SetLabel("worst: " + worstName);
}
BENCHMARK(BM_FirstPlayOfEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
