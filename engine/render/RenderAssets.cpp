/*
 * Turns image and shape files into sprites. Both kinds end up as pixels placed through
 * TextureAtlas, and the sprite holds the returned texture and rectangle. The Decode functions give
 * a bare reason on failure, and the Load functions call them and put the file name in front.
 */
#include "engine/render/RenderAssets.h"

#include "engine/platform/RegularFile.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

std::shared_ptr<Sprite> DecodePngSprite(const std::string& file, std::string& why) {
  Image img;
  if (!LoadImageFile(file, img, why)) return nullptr;
  TextureAtlas::Placed placed = TextureAtlas::Place(img);
  return std::make_shared<Sprite>(std::move(placed.texture), placed.rect);
}

std::shared_ptr<Sprite> DecodeShapeSprite(const std::string& file, std::string& why) {
  std::string text;
  if (!ReadRegularFile(file, text, why)) {
    why = "cannot read the shape file: " + why;
    return nullptr;
  }
  const auto shape = ParseShape(text, why);
  if (!shape) return nullptr;
  TextureAtlas::Placed placed = TextureAtlas::Place(RasterizeShape(*shape));
  // A shape brings its own pivot and scale, whereas a PNG sprite is built with the constructor's
  // defaults.
  return std::make_shared<Sprite>(std::move(placed.texture), placed.rect, shape->pivot, shape->pixelsPerUnit);
}

std::shared_ptr<Sprite> LoadPngSprite(const std::string& file, std::string& error) {
  auto s = DecodePngSprite(file, error);
  // The decoder has left its bare reason in error, which is wrapped here as "file: reason".
  if (!s) error = file + ": " + error;
  return s;
}

std::shared_ptr<Sprite> LoadShapeSprite(const std::string& file, std::string& error) {
  auto s = DecodeShapeSprite(file, error);
  if (!s) error = file + ": " + error;
  return s;
}

}  // namespace engine
