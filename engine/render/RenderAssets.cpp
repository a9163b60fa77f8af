#include "engine/render/RenderAssets.h"

#include "engine/platform/RegularFile.h"
#include "engine/render/ShapeRasterizer.h"
#include "engine/render/ImageCodec.h"

namespace engine {

std::shared_ptr<Sprite> DecodePngSprite(const std::string& file, std::string& why) {
  Image img;
  if (!LoadImageFile(file, img, why)) return nullptr;
  return Sprite::FullImage(std::make_shared<Texture>(img.width, img.height, std::move(img.pixels)));
}

std::shared_ptr<Sprite> DecodeShapeSprite(const std::string& file, std::string& why) {
  std::string text;
  if (!ReadRegularFile(file, text, why)) {
    why = "cannot read the shape file: " + why;
    return nullptr;
  }
  const auto shape = ParseShape(text, why);
  if (!shape) return nullptr;
  Image img = RasterizeShape(*shape);
  auto texture = std::make_shared<Texture>(img.width, img.height, std::move(img.pixels));
  const Rect rect{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
  return std::make_shared<Sprite>(std::move(texture), rect, shape->pivot, shape->pixelsPerUnit);
}

std::shared_ptr<Sprite> LoadPngSprite(const std::string& file, std::string& error) {
  auto s = DecodePngSprite(file, error);
  if (!s) error = file + ": " + error;
  return s;
}

std::shared_ptr<Sprite> LoadShapeSprite(const std::string& file, std::string& error) {
  auto s = DecodeShapeSprite(file, error);
  if (!s) error = file + ": " + error;
  return s;
}

}  // namespace engine
