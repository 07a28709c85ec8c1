#pragma once
// `DrawLine`: the aim guide at the launcher. While the pointer is held it lays dots from the
// launcher toward the pointer (up to 15) and, where that first leg meets a side border, up to 3
// more along the bounce, tinted with the colour of the ball ready to fly.
#include <array>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene_object.hpp"

namespace pf {
class LineRenderer;
}

class DrawLine : public pf::Component {
  public:
    static constexpr int kFirstLegDots = 15;
    static constexpr int kSecondLegDots = 3;
    static constexpr float kFirstLegSpacing = 1 / 1.5f;
    static constexpr float kSecondLegSpacing = 0.5f;
    static constexpr float kCastLength = 10;

    pf::Ref<pf::LineRenderer> line;
    bool draw = false;
    pf::Color col = pf::Color::white();
    // [0] start of the guide, [1] end of the first leg, [2] the far point the second leg heads
    // for. Shared by every guide and dot; kept between frames and aims.
    static std::array<pf::Vector2, 3> waypoints;
    float addAngle = 90;
    pf::Template pointer;                             // the dot
    std::vector<pf::Ref<pf::SceneObject>> pointers;   // first leg
    std::vector<pf::Ref<pf::SceneObject>> pointers2;  // second leg
    pf::Vector3 lastMousePos;
    bool startAnim = false;

    // Dots laid on each leg by the last placement (before any hid itself).
    int placedFirst = 0, placedSecond = 0;

    void Start() override;
    void Update() override;

    void GeneratePoints();
    void GeneratePositionsPoints();
    void HidePoints();

    // The guide toward world point p, as one aiming frame does after the pointer checks.
    void Aim(pf::Vector2 p);
    // Dots whose sprite is on now, per leg.
    int VisibleFirst() const;
    // Radius of the ball about to fly, in world units.
    float BallRadius() const;
    int VisibleSecond() const;

  private:
    void PlaceLeg(std::vector<pf::Ref<pf::SceneObject>>& dots, pf::Vector2 from, pf::Vector2 to,
                  float spacing, int* placed);
};
