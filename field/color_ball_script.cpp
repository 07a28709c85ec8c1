#include "field/color_ball_script.hpp"

#include <set>
#include <string>

#include "field/field_colors.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "state/level_state.hpp"

void ColorBallScript::SetColor(BallColor color) {
    mainColor = color;
    const std::string name(BallColorName(color));
    const std::string want = "ball_" + name;
    for (auto& s : sprites) {
        // The sprite is found by name, such as "ball_" plus the colour name. Without a match the
        // old sprite and tag stay, though mainColor has changed.
        if (!s || s->name() != want) continue;
        if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->sprite = s;
        sceneObject().SetTag(name);
    }
}

void ColorBallScript::ShowAs(const std::string& tag, const std::string& want) {
    sceneObject().SetTag(tag);
    std::shared_ptr<pf::Sprite> look;
    for (auto& s : sprites)
        if (s && s->name() == want) look = s;
    if (!look) {
        // Once a name: a level may hold hundreds of such pieces.
        static std::set<std::string> told;
        if (told.insert(want).second)
            pf::Log("field", "no picture \"" + want + "\" for the piece \"" + tag +
                                 "\"; it is drawn without one");
    }
    // Without its own picture a piece shows none: the ball's last one shows a colour it is not.
    if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->sprite = look;
}

void ColorBallScript::ChangeRandomColor() {
    CollectFieldColors(Level());
    const auto c = DrawColor(FieldColors::colorsDict);
    if (!c) return;
    SetColor(*c);
    if (auto* anim = sceneObject().GetComponent<pf::Animation>()) anim->Stop();
}

void ColorBallScript::Update() {
    // Falling balls are detached from the field; this is their final clean-up.
    if (transform().position().y <= -16 && !transform().parent()) pf::Destroy(&sceneObject());
}
