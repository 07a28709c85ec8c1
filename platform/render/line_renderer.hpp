#pragma once
// A line through indexed points, drawn as a strip of quads (mitred at the joints).
#include <vector>

#include "platform/render/drawable.hpp"

namespace pf {

class LineRenderer : public Drawable {
  public:
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::white(), endColor = Color::white();
    // Points in world space, or in the object's own space when false.
    bool useWorldSpace = true;
    bool loop = false;

    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n);
    // Out-of-range indices are refused with a log line.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { points_ = points; }

    void Draw(const DrawContext& ctx) override;

  private:
    std::vector<Vector3> points_;
    std::vector<Vector2> scratchPx_, scratchOff_;
    std::vector<Vertex2D> scratchTri_;
};

}  // namespace pf
