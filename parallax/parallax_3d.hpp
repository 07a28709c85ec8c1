#pragma once
// World-space parallax. Our camera is orthographic: a screen offset of so many pixels moves an
// object by the same world distance at any depth, so the depth of a layer is its `_Depth` (the
// scenes give farther sprites a smaller one), and the turn the child gets has no effect on a
// flat sprite beyond its placement.
#include "parallax/parallax_manager.hpp"
#include "platform/core/object.hpp"

namespace pf {
class Camera;
}

namespace Parallax {

// Moves its single child by the view direction, `_Depth` screen points per unit of it.
class Parallax_3DObject : public pf::Component, public IParallaxLayer {
  public:
    float _Depth = 0;
    float _DepthFactor = 0;
    pf::Transform* mTransform = nullptr;
    pf::Transform* mTransform_Child = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLayer(Vector2 dir) override;

  private:
    bool registered_ = false;
};

// Swings its camera around a point `_Depth` in front of its rest position, looking at it.
class Parallax_3DCamera : public pf::Component, public IParallaxLayer {
  public:
    float _Depth = 0;
    Vector2 _Extends;
    pf::Transform* mTransform = nullptr;
    Quaternion mCameraInitialRot;
    Vector3 mCameraInitialPos;
    float mAspectRatio = 1;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLayer(Vector2 v) override;
};

}  // namespace Parallax
