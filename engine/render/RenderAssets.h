#pragma once
// Loaders of drawable assets: ".png" files (a texture and a sprite of the whole image)
// and ".shape.json" descriptions rasterised at load (ShapeRasterizer.h). On failure they
// return null with `error` naming the file.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> LoadPngSprite(const std::string& file, std::string& error);
std::shared_ptr<Sprite> LoadShapeSprite(const std::string& file, std::string& error);

}  // namespace engine
