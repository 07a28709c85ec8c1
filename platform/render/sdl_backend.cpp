/*
 * Draws quads and triangles on an SDL renderer in one of two ways. While ours_ exists, drawing is
 * forwarded to it and Present shows its frame as a single texture; otherwise SDL draws directly,
 * from a cache of textures keyed by id. The constructor picks the first way when SDL reports a
 * software renderer, and FitOurs falls back to the second if the frame texture cannot be made.
 * Each frame starts with Begin, which reads the output size again before anything is drawn.
 */
#include "platform/render/sdl_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace pf {

namespace {
// Transparent texels take the colour of their visible neighbours, so linear filtering on the
// GPU blends edges toward the sprite's own colour instead of black.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
    // Each pass carries colour one texel further out, so two passes give a border of two. Alpha is
    // not touched, so these texels stay transparent.
    for (int pass = 0; pass < 2; ++pass) {
        // Reads come from a copy; otherwise texels filled earlier in the same pass would smear
        // colour along the scan direction.
        std::vector<uint8_t> src = px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
                if (src[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        const uint8_t* s = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                        // Transparent black holds no colour and would darken the average: 240 and
                        // 0 would give 120. Transparent texels that do have colour count, which
                        // lets the second pass build on the first.
                        if (s[3] == 0 && !(s[0] | s[1] | s[2])) continue;
                        r += s[0];
                        g += s[1];
                        b += s[2];
                        ++n;
                    }
                if (n) {
                    d[0] = static_cast<uint8_t>(r / n);
                    d[1] = static_cast<uint8_t>(g / n);
                    d[2] = static_cast<uint8_t>(b / n);
                }
            }
    }
}
}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, bool ownsRenderer)
    : renderer_(renderer), owns_(ownsRenderer) {
    // As an observer, the backend hears when a texture dies and can release its own copy.
    AddTextureObserver(this);
    RefreshSize();
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE))
        FitOurs();
}

// Remakes ours_ and frame_ together, because Present copies the one into the other whole and their
// sizes must match.
void SdlBackend::FitOurs() {
    if (ours_ && ours_->width() == w_ && ours_->height() == h_) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    // RefreshSize reports 0 x 0 on failure, hence the lower bound.
    ours_ = CreateSoftwareBackend(std::max(w_, 1), std::max(h_, 1));
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               ours_->width(), ours_->height());
    if (frame_) {
        // The frame replaces what is on the output, whatever alpha its pixels hold.
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        return;
    }
    Log("render",
        std::string("cannot make the frame picture, SDL draws instead: ") + SDL_GetError());
    // With ours_ empty the drawing methods take the SDL path, and Begin does not try again.
    ours_.reset();
}

std::unique_ptr<SdlBackend> SdlBackend::CreateOffscreen(int width, int height, bool sdlDraws) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log("render", std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log("render", std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // From here the backend owns the renderer, and its destructor frees the surface as well.
    auto b = std::make_unique<SdlBackend>(r, true);
    b->surface_ = s;
    // The constructor has seen a software renderer and set up ours_, so it is taken down again to
    // let SDL draw.
    if (sdlDraws) {
        if (b->frame_) SDL_DestroyTexture(b->frame_);
        b->frame_ = nullptr;
        b->ours_.reset();
    }
    return b;
}

// The order matters: textures belong to the renderer and must go before it, and the surface goes
// last because the renderer draws on it.
SdlBackend::~SdlBackend() {
    RemoveTextureObserver(this);
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    textures_.clear();
    ours_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (owns_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlBackend::RefreshSize() {
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w_, &h_) != 0) w_ = h_ = 0;
}

void SdlBackend::Begin(Color c) {
    RefreshSize();
    if (ours_) {
        // The size is matched here, before anything of the frame is drawn. FitOurs may drop ours_,
        // so it is tested again.
        FitOurs();
        if (ours_) {
            ours_->Begin(c);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
}

// Returns the cached copy while its version matches, or makes a new one. The result is null when
// there is nothing to upload or SDL refuses, and the caller then skips the quad.
SDL_Texture* SdlBackend::Upload(const Texture& t) {
    auto it = textures_.find(t.id());
    if (it != textures_.end() && it->second.version == t.version()) return it->second.texture;
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    const Image& img = t.image();
    if (img.empty()) return nullptr;
    if (t.pixelsTaken()) return nullptr;  // uploaded once already and the texture is gone
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!tex) {
        if (!warnedUpload_)
            Log("render", "cannot upload texture '" + t.name() + "' (" + std::to_string(img.width) +
                              "x" + std::to_string(img.height) + "): " + SDL_GetError());
        // A failed upload is not cached and is tried again at each draw, so one warning per
        // backend keeps the log from filling up.
        warnedUpload_ = true;
        return nullptr;
    }
    // In a page the heap only ever grows, so the large pictures live on the GPU alone once
    // uploaded; the small ones stay, since the game samples some (the aim line takes the ball's
    // colour) and they cost little.
#ifdef __EMSCRIPTEN__
    constexpr size_t kKeepBelow = 256 * 1024;
    // The limit itself is included: 256 x 256 at four bytes is exactly 262144 and is taken, while
    // 255 x 256 stays.
    const bool take = img.rgba.size() >= kKeepBelow;
#else
    const bool take = false;
#endif
    // BleedEdges works on this vector, so when the pixels are copied the texture's own picture
    // keeps its original colours.
    std::vector<uint8_t> px = take ? t.TakePixels() : img.rgba;
    BleedEdges(px, img.width, img.height);
    SDL_UpdateTexture(tex, nullptr, px.data(), img.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    textures_[t.id()] = {tex, t.version()};
    return tex;
}

void SdlBackend::DrawQuad(const QuadCmd& q) {
    if (ours_) {
        ours_->DrawQuad(q);
        return;
    }
    // Whole turns count as unturned: 720 leaves 0 and 359.995 leaves about -0.005, both within the
    // tolerance.
    const bool turned = std::fabs(std::remainder(q.angle, 360.0f)) > 0.01f;
    if (!q.texture) {
        if (!turned) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b),
                                   ToByte(q.tint.a));
            SDL_FRect r{q.x, q.y, q.w, q.h};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        // Turns the corners about the centre. With y pointing down, a positive angle is clockwise,
        // as in SDL_RenderCopyExF: for a 4 x 2 quad at 90 degrees the top left corner (-2, -1)
        // goes to (1, -2).
        const float cx = q.x + q.w * 0.5f, cy = q.y + q.h * 0.5f;
        const float rad = q.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
        Vertex2D v[6];
        const float hx[4] = {-1, 1, 1, -1}, hy[4] = {-1, -1, 1, 1};
        Vertex2D corner[4];
        for (int i = 0; i < 4; ++i) {
            float dx = hx[i] * q.w * 0.5f, dy = hy[i] * q.h * 0.5f;
            corner[i] = {cx + c * dx - s * dy, cy + s * dx + c * dy, q.tint};
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        v[0] = corner[0], v[1] = corner[1], v[2] = corner[2], v[3] = corner[0], v[4] = corner[2],
        v[5] = corner[3];
        DrawTriangles(v, 6);
        return;
    }
    SDL_Texture* tex = Upload(*q.texture);
    if (!tex) return;
    // SDL keeps these on the texture, so they are set at every draw; otherwise the tint of the
    // previous quad would remain.
    SDL_SetTextureColorMod(tex, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b));
    SDL_SetTextureAlphaMod(tex, ToByte(q.tint.a));
    // SDL takes whole source pixels; rounding turns 15.9999 into 16, where a plain cast would give
    // 15.
    SDL_Rect src{static_cast<int>(std::lround(q.src.x)), static_cast<int>(std::lround(q.src.y)),
                 static_cast<int>(std::lround(q.src.width)),
                 static_cast<int>(std::lround(q.src.height))};
    SDL_FRect dst{q.x, q.y, q.w, q.h};
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (!turned && flip == 0)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawTriangles(const Vertex2D* v, int n) {
    if (ours_) {
        ours_->DrawTriangles(v, n);
        return;
    }
    if (n < 3) return;
    // Raw bytes let the header do without SDL_Vertex, and the buffer keeps its capacity between
    // calls.
    vertexScratch_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(n));
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexScratch_.data());
    for (int i = 0; i < n; ++i) {
        out[i].position = {v[i].x, v[i].y};
        out[i].color = {ToByte(v[i].color.r), ToByte(v[i].color.g), ToByte(v[i].color.b),
                        ToByte(v[i].color.a)};
        out[i].tex_coord = {0, 0};
    }
    // Untextured geometry blends with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Vertices that do not fill a triangle are left out: 8 vertices draw 6.
    SDL_RenderGeometry(renderer_, nullptr, out, n - n % 3, nullptr, 0);
}

void SdlBackend::Present() {
    if (ours_ && frame_) {
        // Rows are passed as tightly packed, four bytes per pixel, in the format frame_ was
        // created with.
        SDL_UpdateTexture(frame_, nullptr, ours_->FramePixels(), ours_->width() * 4);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Call it after drawing and before Present, since SDL does not promise the back buffer's content
// after a present.
bool SdlBackend::ReadPixels(Image& out) {
    if (ours_) return ours_->ReadPixels(out);
    if (w_ <= 0 || h_ <= 0) return false;
    out = Image(w_, h_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w_ * 4) !=
        0) {
        Log("render", std::string("cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

// An id not found was not uploaded here or is already gone. Without this, the copies of dead
// textures would stay until the backend is destroyed.
void SdlBackend::OnTextureDestroyed(uint64_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

}  // namespace pf
