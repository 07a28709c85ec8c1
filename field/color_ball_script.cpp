/*
 * Gives a ball its colour, picks a new one at random and removes balls that have fallen away.
 * Random changes go through SetColor, which keeps the sprite and tag in step.
 */
#include "field/color_ball_script.hpp"

#include <string>

#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite_renderer.hpp"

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

void ColorBallScript::ChangeRandomColor() {
    mainscript::Live().GetColorsInGame();
    const auto c = DrawColor(mainscript::colorsDict);
    // With no colour to draw, the ball keeps its present one.
    if (!c) return;
    SetColor(*c);
    if (auto* anim = sceneObject().GetComponent<pf::Animation>()) anim->Stop();
}

void ColorBallScript::Update() {
    // Falling balls are detached from the field; this is their final clean-up.
    if (transform().position().y <= -16 && !transform().parent()) pf::Destroy(&sceneObject());
}
