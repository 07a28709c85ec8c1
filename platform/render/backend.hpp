#pragma once
// What a drawing backend offers. The scene code above turns sprites, lines, text and UI into
// these few commands in output pixels (origin top left, y down), so a new backend (the browser)
// only has to implement this.
#include <cstdint>
#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"
#include "platform/render/rect.hpp"
#include "platform/render/texture.hpp"

namespace pf {

// A textured, tinted rectangle turned about its centre. Without a texture: a solid rectangle.
struct QuadCmd {
    const Texture* texture = nullptr;
    Rect src;                          // texels, origin top left
    float x = 0, y = 0, w = 0, h = 0;  // before the turn
    float angle = 0;                   // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    Color tint = Color::white();
};

struct Vertex2D {
    float x = 0, y = 0;
    Color color;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Starts a frame with every pixel set to `clear`.
    virtual void Begin(Color clear) = 0;
    virtual void DrawQuad(const QuadCmd& q) = 0;
    // Gets `q` ready to be drawn in a later frame (a popup not shown yet) without drawing it: a
    // backend that keeps pre-scaled pictures makes the picture now. With `onlyKeep`, makes
    // nothing new but keeps what is already made from ageing out.
    virtual void PrepareQuad(const QuadCmd& q, bool onlyKeep) {
        (void)q;
        (void)onlyKeep;
    }
    // Whether PrepareQuad does anything.
    virtual bool Prepares() const { return false; }
    // Bytes of the pictures kept ready to draw.
    virtual size_t preparedBytes() const { return 0; }
    // Solid triangles, three vertices each.
    virtual void DrawTriangles(const Vertex2D* v, int vertexCount) = 0;
    // Ends the frame; the window's backend shows it.
    virtual void Present() {}
    // What was drawn, straight RGBA. False when the backend keeps no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    // The frame as it is kept, premultiplied ARGB words row by row (width() a row); none when
    // the backend keeps no such copy.
    virtual const uint32_t* FramePixels() const { return nullptr; }
};

// Draws nothing; counts what it was asked to draw.
class NullBackend final : public RenderBackend {
  public:
    NullBackend(int w = 720, int h = 1280) : w_(w), h_(h) {}
    const char* name() const override { return "null"; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Begin(Color) override { quads = triangles = 0; }
    void DrawQuad(const QuadCmd&) override { ++quads; }
    void DrawTriangles(const Vertex2D*, int n) override { triangles += n / 3; }
    bool ReadPixels(Image&) override { return false; }
    int quads = 0, triangles = 0;

  private:
    int w_, h_;
};

// Our own rasteriser into memory: the software path for `sim` screenshots and tests. It needs
// no SDL video at all, and keeps pre-scaled copies of what it draws so a frame is mostly copies.
std::unique_ptr<RenderBackend> CreateSoftwareBackend(int width, int height);

}  // namespace pf
