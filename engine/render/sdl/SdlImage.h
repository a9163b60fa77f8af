#pragma once
// Image files through SDL_image: PNG screenshots and image loading.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// False on failure, with `error` saying why (without the file's name).
bool LoadImageFile(const std::string& path, Image& out, std::string& error);
// False on failure, with `error` naming the file.
bool SavePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
