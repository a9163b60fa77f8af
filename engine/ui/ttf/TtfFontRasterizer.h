#pragma once
// Fonts through SDL_ttf (FreeType), opened from the bytes Font keeps.
#include <memory>

#include "engine/ui/FontRasterizer.h"

namespace engine {

std::unique_ptr<FontRasterizer> MakeTtfFontRasterizer();

}  // namespace engine
