#pragma once
// Flat white shapes drawn at load time with antialiased edges, so colour groups can
// tint them. A shape file (".shape.json") holds, for example:
//   {"shape": "roundedRect", "width": 256, "height": 96, "radius": 24,
//    "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
// Shapes: circle (an ellipse when width != height), ring ("thickness"), rect,
// roundedRect ("radius"), triangle (apex up), capsule (along the longer side).
// Sizes are in pixels, at most 4096 a side.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Circle, Ring, Rect, RoundedRect, Triangle, Capsule };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Rect;
  int width = 64, height = 64;
  float radius = 0;     // roundedRect corners, pixels
  float thickness = 0;  // ring band, pixels
  float sweep = 360;    // ring: degrees of the band, clockwise from the top, round-capped when short of 360
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
};

// Reads a shape description; nullopt with `error` set when it is not valid.
std::optional<ShapeDesc> ParseShape(std::string_view jsonText, std::string& error);
Image RasterizeShape(const ShapeDesc& shape);

}  // namespace engine
