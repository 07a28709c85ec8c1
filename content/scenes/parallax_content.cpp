#include "content/scenes/parallax_content.hpp"

#include "content/art/parallax_layers.hpp"
#include "content/assets/assets.hpp"
#include "parallax/parallax_3d.hpp"
#include "parallax/parallax_layer.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;
using pf::Vector3;

// A layer: its pictures, how far it sits behind the camera's focus (z, the drawing depth) and
// how many screen points it moves at full tilt. Nearer layers move more.
struct WorldLayerDef {
    const char* name;
    const char* picture;
    float z;
    float depth;
    int orderAbove;  // drawing order above the scene's background
    float alpha;
};

// Map: between the meadow (order -10) and the path (-5).
constexpr WorldLayerDef kMapLayers[] = {
    {"ParallaxBubblesFar", "parallax_bubbles_far", 9, -12, 1, 1.0f},
    {"ParallaxBubblesNear", "parallax_bubbles_near", 8, -28, 2, 1.0f},
};
// Game: one faint layer, so the field reads as before.
constexpr WorldLayerDef kGameLayers[] = {
    {"ParallaxBubbles", "parallax_bubbles_far", 19, -16, 1, 0.7f},
};

// The map's leaves: a screen layer in front, under the HUD (order 3), grown on every side by
// as much as it moves so that its edges stay off the screen.
constexpr int kLeavesCanvasOrder = 2;
constexpr float kLeavesDepth = 24;
constexpr float kLeavesExpand = 1;

void WorldLayer(pf::SceneObject& camera, const WorldLayerDef& def, int backgroundOrder) {
    pf::SceneObject* holder = pf::CreateObject(def.name, &camera.transform());
    // The camera sits at z -10; the layer is z units in front of the scene's plane.
    holder->transform().SetLocalPosition({0, 0, 10 + def.z});
    // The layer's one child, which the layer moves, carries its pieces.
    pf::SceneObject* picture = pf::CreateObject("Picture", &holder->transform());
    for (const art::LayerPiece& piece : art::LayerPieces(def.picture)) {
        pf::SceneObject* o = pf::CreateObject("Piece", &picture->transform());
        o->transform().SetLocalPosition({piece.x, piece.y, 0});
        auto* sr = o->AddComponent<pf::SpriteRenderer>();
        sr->sprite = LayerSpriteNamed(piece.picture);
        sr->sortingOrder = backgroundOrder + def.orderAbove;
        sr->color = {1, 1, 1, def.alpha};
    }
    auto* layer = holder->AddComponent<Parallax::Parallax_3DObject>();
    layer->_Depth = def.depth;
}
}  // namespace

void BuildMapParallax(pf::SceneObject& camera) {
    for (const WorldLayerDef& def : kMapLayers) WorldLayer(camera, def, -10);

    pf::SceneObject* canvasObj = pf::CreateObject("ParallaxCanvas");
    auto* canvas = canvasObj->AddComponent<pf::Canvas>();
    canvas->sortingOrder = kLeavesCanvasOrder;
    canvas->blocksRaycasts = false;
    pf::SceneObject* leaves = pf::CreateObject("Leaves", &canvasObj->transform());
    auto* rect = leaves->AddComponent<pf::UIRect>();
    rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const art::CornerPiece& corner : art::LeafCorners()) {
        pf::SceneObject* o = pf::CreateObject("Corner", &leaves->transform());
        o->AddComponent<pf::UIRect>()->Set(corner.anchor, corner.anchor, corner.anchor, {0, 0},
                                           corner.size);
        auto* img = o->AddComponent<pf::UIImage>();
        img->sprite = LayerSpriteNamed(corner.picture);
        img->raycastTarget = false;
    }
    auto* layer = leaves->AddComponent<Parallax::Parallax_Layer>();
    layer->_Depth = kLeavesDepth;
    layer->_AutoExpand_Top = layer->_AutoExpand_Bottom = kLeavesExpand;
    layer->_AutoExpand_Left = layer->_AutoExpand_Right = kLeavesExpand;
    layer->_Constrain_Top = layer->_Constrain_Bottom = true;
    layer->_Constrain_Left = layer->_Constrain_Right = true;
}

void BuildGameParallax(pf::SceneObject& camera, int backgroundOrder) {
    for (const WorldLayerDef& def : kGameLayers) WorldLayer(camera, def, backgroundOrder);
}

}  // namespace popfield::content
