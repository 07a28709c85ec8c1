#pragma once
// Keeps a ball's three faces of its colour together: the BallColor, the sprite "ball_<name>"
// and the tag <name>. Also removes balls that fell far below the field.
#include <memory>
#include <string>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/render/sprite.hpp"

class ColorBallScript : public pf::Component {
  public:
    std::vector<std::shared_ptr<pf::Sprite>> sprites;  // the ball's possible looks
    BallColor mainColor = BallColor::blue;

    // A colour without a picture of its name (`random`) leaves picture and tag as they were.
    void SetColor(BallColor color);
    // The ball becomes the special piece of `tag`: that tag and the picture `picture` of its
    // looks. Looks without that picture are a fault of the scene, logged once a name.
    void ShowAs(const std::string& tag, const std::string& picture);
    void ChangeRandomColor();
    void Update() override;
};
