// Feeds each input as a shape description (Texture/*.shape.json): parsed and, when it
// reads, rasterised. A description must not make the rasteriser crash, hang or ask for
// more memory than a sprite needs.
#include <string>

#include "engine/render/ShapeRasterizer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (const auto shape = engine::ParseShape(fuzz::Text(data, size), error)) engine::RasterizeShape(*shape);
  return 0;
}
