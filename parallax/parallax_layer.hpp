#pragma once
// A screen-overlay layer that shifts with the view direction. It wraps itself in a rectangle
// "P_Layer (name)" that takes its old place, so the shift is an offset inside the wrapper; it
// can grow on chosen sides and keep chosen edges of its parent covered.
#include "parallax/parallax_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/render/rect.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Parallax {

class Parallax_Layer : public pf::Component, public IParallaxLayer {
  public:
    float _Depth = 0;
    Vector2 _DepthFactor{1, 1};
    bool _Constrain_Top = false, _Constrain_Bottom = false, _Constrain_Left = false,
         _Constrain_Right = false;
    float _AutoExpand_Top = 0, _AutoExpand_Bottom = 0, _AutoExpand_Left = 0, _AutoExpand_Right = 0;

    pf::Ref<pf::UIRect> mTransform_Child;
    pf::Ref<pf::UIRect> mTransform_Parent;  // the wrapper
    // xMin, yMin, width, height of the allowed offsets.
    pf::Rect mConstrainRegion{-1e30f, -1e30f, 2e30f, 2e30f};
    Vector2 mChildOffset;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLayer(Vector2 dir) override;
    // Returns whether the layer is ready (its wrapper exists).
    bool Initialize();

  private:
    void AutoExpand();
    void ComputeConstrainRegion();
};

}  // namespace Parallax
