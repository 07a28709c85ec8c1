/*
 * Moves pictures between memory and files through SDL surfaces, using four bytes per pixel in R,
 * G, B, A order. Failures are logged and returned as false or an empty image, and each surface is
 * freed on every path once it exists.
 */
#include "platform/render/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/log.hpp"

namespace pf {

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log("render", "nothing to write to " + path);
        return false;
    }
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log("render", "cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log("render", "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Image LoadImageFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log("render", "cannot read " + path + ": " + IMG_GetError());
        return {};
    }
    // A file may decode to a palette or to three bytes per pixel, while the copy below needs four.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        Log("render", "cannot read " + path + ": " + SDL_GetError());
        return {};
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace pf
