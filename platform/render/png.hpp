#pragma once
// Pictures to and from files (SDL2_image).
#include <string>

#include "platform/render/image.hpp"

namespace pf {

// False, with a log line, when the file cannot be written.
bool SavePng(const Image& image, const std::string& path);
// An empty image, with a log line, when the file cannot be read.
Image LoadImageFile(const std::string& path);

}  // namespace pf
