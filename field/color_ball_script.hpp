#pragma once
// Keeps a ball's three faces of its colour together: the BallColor, the sprite "ball_<name>"
// and the tag <name>. Also removes balls that fell far below the field.
#include <memory>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/render/sprite.hpp"

class ColorBallScript : public pf::Component {
  public:
    std::vector<std::shared_ptr<pf::Sprite>> sprites;  // the ball's possible looks
    BallColor mainColor = BallColor::blue;

    void SetColor(BallColor color);
    void ChangeRandomColor();
    void Update() override;
};
