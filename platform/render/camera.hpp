#pragma once
// The orthographic camera. It always shows the whole play area (8 units wide, and the height
// a 720 x 1280 portrait screen shows): a taller screen sees more above and below, a wider one
// more at the sides.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace pf {

class Camera : public Component {
  public:
    // Half the visible height at the reference portrait aspect (8 units wide at 720 x 1280).
    float orthographicSize = 4.0f * 1280.0f / 720.0f;
    // Width in world units that is never cut off; 0 keeps only orthographicSize.
    float playAreaWidth = 8.0f;
    Color backgroundColor{0.09f, 0.11f, 0.2f, 1};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; none if none.
    static Camera* main();

    // Half the visible height in world units on an output of w x h pixels.
    float ViewHalfHeight(int w, int h) const;
    float PixelsPerUnit(int w, int h) const {
        return static_cast<float>(h) / (2.0f * ViewHalfHeight(w, h));
    }
    // The visible world rectangle.
    Rect ViewRect(int w, int h) const;
    Rect ViewRect() const;

    // Screen points are pixels with the origin at the bottom left, y up (as pf::Input). The z of
    // a screen point is the distance in front of the camera: world z = camera z + screen z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same on an output of w x h pixels instead of the Screen.
    Vector3 ScreenToWorldPoint(Vector3 screen, int w, int h) const;
    Vector3 WorldToScreenPoint(Vector3 world, int w, int h) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pf
