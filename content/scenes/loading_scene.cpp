// The loading scene "loading": the game's title over the dusk background, a row of the balls,
// and the "Loading..." line while the map loads behind it.
#include "content/scenes/loading_scene.hpp"

#include <memory>
#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/ads_content.hpp"
#include "content/scenes/sound_bank.hpp"
#include "content/scenes/ui_kit.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "ui/asychroniousloadscene.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;
using pf::Vector3;

// ---- values a designer tunes -------------------------------------------------------------
const char* const kBalls[] = {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow"};
constexpr float kBallsY = -0.6f, kBallStep = 1.15f, kBallScale = 1.5f;
constexpr float kBounce = 0.28f, kBounceTime = 0.9f;  // units, seconds a hop
constexpr Vector2 kTitlePos{0, 300}, kSubtitlePos{0, 190}, kLoadingPos{60, -300};
const pf::Color kTitle{1, 0.86f, 0.35f, 1};
const pf::Color kSubtitle{1, 0.93f, 0.84f, 1};

// Gives each ball its own looping clip, because the keys hold that ball's x and its share of the
// delay. The ball count comes from the name array, so a new entry there also changes the centring
// and the delays.
void BuildBalls() {
    pf::SceneObject* row = pf::CreateObject("Balls");
    const int n = static_cast<int>(sizeof kBalls / sizeof kBalls[0]);
    for (int i = 0; i < n; ++i) {
        pf::SceneObject* b = pf::CreateObject(kBalls[i], &row->transform());
        // Half of n - 1 is taken in floating point so that an even count would centre too. This
        // must come before the clip is built, which reads x back from the transform.
        b->transform().SetPosition(
            {(static_cast<float>(i) - (n - 1) / 2.0f) * kBallStep, kBallsY, 0});
        b->transform().SetLocalScale({kBallScale, kBallScale, 1});
        b->AddComponent<pf::SpriteRenderer>()->sprite = SpriteNamed(kBalls[i]);
        // Each ball hops a little after the one before it: a wave along the row.
        auto* anim = b->AddComponent<pf::Animation>();
        auto hop = std::make_shared<pf::AnimationClip>("hop", kBounceTime, pf::WrapMode::Loop);
        const float x = b->transform().position().x;
        // Spreads the starts evenly over one hop: with five balls the delays are 0, 0.18, 0.36,
        // 0.54 and 0.72 s.
        const float phase = kBounceTime * static_cast<float>(i) / n;
        const float lo = kBallsY, hi = kBallsY + kBounce;
        // Keys shifted by the ball's phase, wrapped into one loop.
        auto yAt = [&](float t) {
            // Time since this ball's own takeoff. For the second ball t = 0 gives -0.18, which
            // wraps to 0.72; the phase stays below one hop, so a single addition is enough.
            float f = t - phase;
            while (f < 0) f += kBounceTime;
            const float u = f / kBounceTime;
            // A parabola over the hop: at u = 0 and u = 1 the ball is at lo, at u = 0.25 it has
            // three quarters of the height, and at u = 0.5 it peaks at -0.6 + 0.28 = -0.32.
            return u < 0.5f ? lo + (hi - lo) * (1 - (1 - 2 * u) * (1 - 2 * u))
                            : lo + (hi - lo) * (1 - (2 * u - 1) * (2 * u - 1));
        };
        // Thirteen keys, 0.075 s apart, include both ends of the clip. The ends lie one full hop
        // apart and so have the same height, which lets the loop restart without a jump.
        for (int k = 0; k <= 12; ++k) {
            const float t = kBounceTime * static_cast<float>(k) / 12;
            // A key holds a whole position, so x is repeated to keep the ball in its column.
            hop->PositionKey(t, {x, yAt(t), 0});
        }
        anim->AddClip(hop);
    }
}

void BuildScene() {
    BuildSoundBankAndMusic();
    BuildAdsManager();

    pf::SceneObject* cam = pf::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<pf::Camera>();

    pf::SceneObject* bg = pf::CreateObject("Background");
    bg->transform().SetPosition({0, 0, 20});
    auto* sr = bg->AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("background");
    // Far below the balls, whose order is left at its default, so the picture stays behind them.
    sr->sortingOrder = -1000;

    BuildBalls();

    pf::SceneObject* canvas = pf::CreateObject("CanvasLoading");
    canvas->AddComponent<pf::Canvas>();
    UiLabel(canvas, {.name = "Title",
                     .text = "Popfield",
                     .fontSize = 132,
                     .pos = kTitlePos,
                     .size = {700, 170},
                     .color = kTitle});
    UiLabel(canvas, {.name = "Subtitle",
                     .text = "Pop them all!",
                     .fontSize = 48,
                     .pos = kSubtitlePos,
                     .size = {600, 70},
                     .color = kSubtitle});
    pf::UIText* text = UiLabel(canvas, {.name = "LoadingText",
                                        .text = "Loading.",
                                        .fontSize = 56,
                                        .pos = kLoadingPos,
                                        .size = {420, 80}});
    // Left-aligned, so the word stays still while the dots grow.
    text->alignment = pf::TextAnchor::MiddleLeft;
    auto* loader = canvas->AddComponent<asychroniousloadscene>();
    // Set after the component is attached, so the loader has no label from here while it is being
    // added.
    loader->loadingtext = text;
}
}  // namespace

// Hands over the builder without calling it, so no object is created here.
void RegisterLoadingScene() {
    pf::SceneManager::Register("loading", BuildScene);
}

}  // namespace popfield::content
