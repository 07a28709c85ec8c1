#pragma once
// An image whose mesh bends with the view direction: the outer corners move by `_DepthOut`, an
// inner rectangle (inset by the slice sizes) by `_DepthIn`, and the quads between them stretch.
// Our backend draws solid triangles, so each triangle takes the picture's colour at its middle;
// subdivisions make that finer.
#include <vector>

#include "parallax/parallax_manager.hpp"
#include "platform/ui/ui_image.hpp"

namespace Parallax {

struct MeshVertex {
    Vector3 position;
    Vector2 uv;
    pf::Color color = pf::Color::white();
};

class Parallax_SlicedImage : public pf::UIImage, public IParallaxLayer {
  public:
    float _DepthOut = 0, _DepthIn = 0;
    float _Slice_Left = 0.3f, _Slice_Right = 0.3f, _Slice_Top = 0.3f, _Slice_Bottom = 0.3f;
    int _Subdivisions = 0;
    bool _Constrain_Top = false, _Constrain_Bottom = false, _Constrain_Left = false,
         _Constrain_Right = false;
    float _AutoExpand_Top = 0, _AutoExpand_Bottom = 0, _AutoExpand_Left = 0, _AutoExpand_Right = 0;
    Vector2 _DepthFactor_TopLeft{1, 1}, _DepthFactor_TopRight{1, 1}, _DepthFactor_BottomLeft{1, 1},
        _DepthFactor_BottomRight{1, 1};

    std::vector<MeshVertex> mVertices;
    std::vector<int> mIndices;
    Vector3 mPerspDir;
    pf::UIImage* mGraphic = nullptr;
    MeshVertex tempVert;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateLayer(Vector2 dir) override;
    // Builds mVertices and mIndices from the image's quad (0 bottom left, 1 top left, 2 top
    // right, 3 bottom right) and the view direction.
    void ModifyMesh(const std::vector<MeshVertex>& quad);
    // The image's own quad in its local space.
    std::vector<MeshVertex> ImageQuad() const;
    void DrawUI(const pf::UIDrawContext& ctx) override;

  private:
    void AddQuad(int a, int b, int c, int d, int level);
    bool dirty_ = true;
    bool warned_ = false;
};

}  // namespace Parallax
