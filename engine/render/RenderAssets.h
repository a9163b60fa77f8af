#pragma once
// Loaders of drawable assets: ".png" files (a texture and a sprite of the whole image)
// and ".shape.json" descriptions rasterised at load (ShapeRasterizer.h).
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Null on failure, with `error` naming the file and saying why.
std::shared_ptr<Sprite> LoadPngSprite(const std::string& file, std::string& error);
std::shared_ptr<Sprite> LoadShapeSprite(const std::string& file, std::string& error);

// The same, with `why` not naming the file (the asset loader adds the name).
std::shared_ptr<Sprite> DecodePngSprite(const std::string& file, std::string& why);
std::shared_ptr<Sprite> DecodeShapeSprite(const std::string& file, std::string& why);

}  // namespace engine
