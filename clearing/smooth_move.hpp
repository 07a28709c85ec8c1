#pragma once
// `SmoothMove`: the target star of a Vertical level. It counts one target the moment it is made;
// during play it also flies to the goal counter and vanishes, otherwise it stays in the field as
// a marker.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"

class SmoothMove : public pf::Component {
  public:
    pf::Vector3 targetPos;  // the goal counter's place on screen, in world units

    void Awake() override;

  private:
    pf::Routine Fly();
    pf::Ref<pf::SceneObject> starRoot_;
};
