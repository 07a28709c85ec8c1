#pragma once
// The SDL_Renderer backend: accelerated in the window, or SDL's own software renderer on an
// off-screen surface (tests, no display needed).
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/backend.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace pf {

class SdlBackend final : public RenderBackend, public TextureObserver {
  public:
    // Draws with `renderer`; destroys it at the end when it owns it.
    SdlBackend(SDL_Renderer* renderer, bool ownsRenderer);
    // SDL's software renderer on a surface of its own; none (with a log line) if SDL refuses.
    // `sdlDraws` false: drawn as the window draws without a GPU (below).
    static std::unique_ptr<SdlBackend> CreateOffscreen(int width, int height, bool sdlDraws = true);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Begin(Color clear) override;
    void DrawQuad(const QuadCmd& q) override;
    void PrepareQuad(const QuadCmd& q, bool onlyKeep) override {
        if (ours_) ours_->PrepareQuad(q, onlyKeep);
    }
    bool Prepares() const override { return ours_ && ours_->Prepares(); }
    void DrawTriangles(const Vertex2D* v, int vertexCount) override;
    void Present() override;
    bool ReadPixels(Image& out) override;
    void OnTextureDestroyed(uint64_t textureId) override;

    // Reads the output size again (after the window changed size).
    void RefreshSize();
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    SDL_Texture* Upload(const Texture& t);
    // Keeps `ours_` at the output's size.
    void FitOurs();

    SDL_Renderer* renderer_;
    bool owns_;
    SDL_Surface* surface_ = nullptr;  // the off-screen target, if any
    int w_ = 0, h_ = 0;
    std::unordered_map<uint64_t, Entry> textures_;
    std::vector<unsigned char> vertexScratch_;
    bool warnedUpload_ = false;
    // With SDL's software renderer, the frame is drawn by ours (which keeps pre-scaled copies,
    // where SDL scales and blends every picture at every draw) and shown as one picture.
    std::unique_ptr<RenderBackend> ours_;
    SDL_Texture* frame_ = nullptr;
};

}  // namespace pf
