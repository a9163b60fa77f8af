#pragma once
// Image files through SDL_image: PNG screenshots and image loading.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// False with `error` set (naming the file) on failure.
bool LoadImageFile(const std::string& path, Image& out, std::string& error);
bool SavePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
