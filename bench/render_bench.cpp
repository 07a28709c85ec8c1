// A software-rendered 720 x 1280 frame: 1,600 ball sprites (128-pixel pictures drawn 0.67 units
// wide) and a full HUD (a canvas with ten texts and ten images), as a share of the 16.7 ms frame
// of a phone. Two layouts: every ball on screen at once (about six balls deep everywhere, the
// worst case), and the balls in the field's grid, where most hang above the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace {

using namespace pf;

// Kept in seconds, like the clock sums it is divided into.
constexpr double kFrameBudget = 1.0 / 60.0;

// A shaded ball: a stand-in for the generated art, with soft edges and a highlight.
Image Ball(float r, float g, float b) {
    const int n = 128;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The pixel's centre is mapped to the range -1 to 1: x = 0 gives -0.996 and x = 127
            // gives 0.996, so the ball is symmetric in the picture.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // One unit of d is 64 pixels, so (1 - d) * 64 is the distance to the rim in pixels.
            // Alpha falls from 1 to 0 over the last pixel (d = 0.99 gives 0.64), and the corners,
            // where d is above 1, clamp to 0.
            float a = std::clamp((1.0f - d) * n * 0.5f, 0.0f, 1.0f);
            // The brightest point lies at (-0.35, -0.35), with shade 1. The shade drops to 0.6 at
            // a distance of 1 and stays there.
            float shade = 0.6f + 0.4f * std::max(0.0f, 1.0f - std::hypot(dx + 0.35f, dy + 0.35f));
            uint8_t* p = img.at(x, y);
            p[0] = ToByte(r * shade), p[1] = ToByte(g * shade), p[2] = ToByte(b * shade),
            p[3] = ToByte(a);
        }
    // 128 pixels over 0.67 units is about 191 pixels per unit. The width equals the column step of
    // the grid layout in Build, so neighbours in a row just touch.
    img.pixelsPerUnit = n / 0.67f;
    return img;
}

// The rim is 4 pixels wide and so fits inside the 8-unit border that Build sets on this sprite for
// slicing. Alpha 235 leaves the panel slightly see-through, so it has to be blended with what is
// behind it.
Image Panel() {
    Image img(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = img.at(x, y);
            bool rim = x < 4 || y < 4 || x >= 44 || y >= 44;
            p[0] = rim ? 250 : 60, p[1] = rim ? 200 : 40, p[2] = rim ? 80 : 110, p[3] = 235;
        }
    return img;
}

struct Scene {
    UIText* score = nullptr;
};

// Resets the engine before it creates anything, so a run does not depend on what the one before
// left behind. The only object handed back is the score text, which the timed loop changes.
Scene Build(bool allOnScreen) {
    Engine::Reset();
    UI::Install();
    SceneObject* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    std::vector<std::shared_ptr<Sprite>> balls;
    const float colours[5][3] = {{0.2f, 0.45f, 1},
                                 {0.2f, 0.85f, 0.3f},
                                 {1, 0.25f, 0.2f},
                                 {0.7f, 0.3f, 0.9f},
                                 {1, 0.85f, 0.2f}};
    for (auto& c : colours) balls.push_back(Sprite::Create(Ball(c[0], c[1], c[2]), "ball"));
    SceneObject* field = CreateObject("-Ball");
    for (int i = 0; i < 1600; ++i) {
        SceneObject* o = CreateObject("ball", &field->transform());
        Vector3 p;
        // In the first layout ball 0 lands at (-3.8, -6.8) and ball 1599 at (3.8, 6.8). Dividing
        // by 39 rather than 40 puts the last column and row exactly on the far edge.
        if (allOnScreen) {
            // 40 x 40 over the whole view (8 x 14.2 units).
            p = {-3.8f + 7.6f * (i % 40) / 39.0f, -6.8f + 13.6f * (i / 40) / 39.0f, 0};
        } else {
            // Eleven balls to a row, so ball 25 is row 2, column 3. Odd rows shift right by 0.33,
            // about half a ball, and rows are 0.58 apart, less than a ball's width, so they nest.
            // The 60 added to y is taken off again by the field's own position below, which leaves
            // row 0 at world y 6.5.
            int row = i / 11, col = i % 11;
            p = {-3.35f + col * 0.67f + (row % 2) * 0.33f, 6.5f - row * 0.58f + 60.0f, 0};
        }
        o->transform().SetLocalPosition(p);
        // The five pictures are shared and dealt out in turn, 320 balls to each, so neighbours in
        // the drawing order differ in sprite.
        o->AddComponent<SpriteRenderer>()->sprite = balls[static_cast<size_t>(i) % balls.size()];
    }
    if (!allOnScreen) field->transform().SetPosition({0, -60, 0});  // the bottom rows in view

    // The HUD: a top bar, star bar, boosts and labels.
    Scene s;
    SceneObject* canvasObj = CreateObject("Canvas");
    Canvas* canvas = canvasObj->AddComponent<Canvas>();
    auto panel = Sprite::Create(Panel(), "ui_panel");
    panel->SetBorder({8, 8, 8, 8});
    auto icon = Sprite::Create(Ball(1, 0.9f, 0.3f), "ui_star");
    // Creates a child of the canvas with its rect already set and returns the object, so that each
    // caller can add an image or a text to it.
    auto add = [&](const std::string& name, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos,
                   Vector2 size) {
        SceneObject* o = CreateObject(name, &canvas->transform());
        o->AddComponent<UIRect>()->Set(aMin, aMax, pivot, pos, size);
        return o;
    };
    auto* bar = add("TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150})->AddComponent<UIImage>();
    bar->sprite = panel;
    bar->type = ImageType::Sliced;
    for (int i = 0; i < 3; ++i)
        add("Star" + std::to_string(i), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-60.0f + 60 * i, -90},
            {48, 48})
            ->AddComponent<UIImage>()
            ->sprite = icon;
    auto* fill = add("Progress", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -140}, {400, 20})
                     ->AddComponent<UIImage>();
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.6f;
    fill->sprite = icon;
    // The four boosts stand at x = -240, -80, 80 and 240, evenly about the middle of the bottom
    // edge.
    for (int i = 0; i < 4; ++i) {
        auto* b = add("Boost" + std::to_string(i), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                      {-240.0f + 160 * i, 20}, {120, 120})
                      ->AddComponent<UIImage>();
        b->sprite = panel;
        b->type = ImageType::Sliced;
    }
    add("Pause", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {90, 90})->AddComponent<UIImage>()->sprite =
        icon;
    const char* labels[] = {
        "Moves",          "Score",         "Level", "Target", "5BallsBoost",
        "ColorBallBoost", "FireBallBoost", "Gems",  "Lifes",  "TargetDescription"};
    // Three columns 220 apart and rows 40 apart: label 4 goes to (240, -60), and label 9 starts a
    // fourth row at (20, -140). Index 1, "Score", is the text handed back, so the order of the
    // labels matters.
    for (int i = 0; i < 10; ++i) {
        auto* t = add(labels[i], {0, 1}, {0, 1}, {0, 1},
                      {20.0f + (i % 3) * 220, -20.0f - (i / 3) * 40}, {200, 40})
                      ->AddComponent<UIText>();
        t->text = i == 9 ? "Clear the top" : std::string(labels[i]) + " 25";
        t->fontSize = i == 9 ? 28 : 34;
        t->outline = i < 3;
        if (i == 1) s.score = t;
    }
    // The scene gets its one tick here. The timed loop never ticks the engine, so its figure is
    // for drawing alone.
    Engine::Get().Tick(1.0 / 60.0);
    return s;
}

void RenderFrame(benchmark::State& state, bool allOnScreen) {
    Scene s = Build(allOnScreen);
    auto out = CreateSoftwareBackend(720, 1280);
    Renderer::RenderFrame(*out);  // textures prepared once, as after a level's first frame
    int score = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The score changes now and then in play; here every frame, the dearer case.
        s.score->text = std::to_string(score += 10);
        Renderer::RenderFrame(*out);
        // Makes the compiler treat memory as read at this point, so it cannot drop the pixel
        // writes of a frame that nobody looks at.
        benchmark::ClobberMemory();
        // Only the text change and the drawing lie between the two clock readings. The sum is kept
        // by hand because the counter below needs wall time per frame.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // For example, 100 frames in 0.5 s are 5 ms each, which is 30 % of the budget.
    state.counters["frame_budget_%"] =
        100.0 * seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    // Read from the last frame only. The scene has the same objects in each pass, so one frame
    // stands for the run.
    state.counters["drawables"] = Renderer::lastFrameStats().drawables;
    Engine::Reset();
}

void BM_SoftwareFrame_AllBallsOnScreen(benchmark::State& state) {
    RenderFrame(state, true);
}
void BM_SoftwareFrame_FieldLayout(benchmark::State& state) {
    RenderFrame(state, false);
}

BENCHMARK(BM_SoftwareFrame_AllBallsOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrame_FieldLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
