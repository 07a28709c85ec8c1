// The aim guide at the launcher and its dots.
#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/draw_line.hpp"
#include "shooting/line_point.hpp"

namespace popfield::content {

namespace {
// Above every field ball (a ball low on the screen sorts near 20), below the top bar and walls.
constexpr int kDotOrder = 45;
constexpr float kDotScale = 1.6f;  // the dot art is 0.15 units across: 0.24, easy to follow
// Where the guide starts when the scene has no catapult to start from.
constexpr pf::Vector3 kGuideStart{0, -4.0f, 0};

void BuildDot(pf::SceneObject& root) {
    root.SetName("dot");
    root.transform().SetLocalScale({kDotScale, kDotScale, 1});
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("dot");
    sr->sortingOrder = kDotOrder;
    sr->SetEnabled(false);
    root.AddComponent<LinePoint>();
}
}  // namespace

void BuildAimGuide(mainscript& controller) {
    pf::SceneObject* guide = pf::CreateObject("DrawLine");
    // The guide starts where the shot starts: at the ball in the catapult.
    pf::Vector3 at = kGuideStart;
    if (pf::SceneObject* catapult = controller.boxCatapult.get())
        at = catapult->transform().position();
    guide->transform().SetPosition(at);
    // The dots are the guide; its line only carries the three points for whoever looks.
    auto* line = guide->AddComponent<pf::LineRenderer>();
    line->SetPositionCount(3);
    line->SetEnabled(false);
    auto* dl = guide->AddComponent<DrawLine>();
    dl->pointer = pf::Template("dot", BuildDot);
}

}  // namespace popfield::content
