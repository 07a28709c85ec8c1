#pragma once
// `RemainLine`: a plain horizontal line across the play area on its own line renderer; it can be
// shortened from both ends and restored.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace pf {
class LineRenderer;
}

class RemainLine : public pf::Component {
  public:
    static constexpr float kHalfLength = 8;

    void Start() override;
    // Shortens the line by step/2 at each end.
    void UpdateLine(float step);
    void ResetLine();

  private:
    void SetEnds(float halfLength);
    pf::Ref<pf::LineRenderer> line_;
};
