#pragma once
// Flat white shapes drawn at load time with antialiased edges, so colour groups can
// tint them. A shape file (".shape.json") holds, for example:
//   {"shape": "roundedRect", "width": 256, "height": 96, "radius": 24,
//    "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}
// Shapes: circle (an ellipse when width != height), ring ("thickness"), rect,
// roundedRect ("radius"), triangle (apex up), capsule (along the longer side), polygon
// ("sides", a corner at the top unless "rotation" turns it, in degrees clockwise; with
// "inner" below 1 a star of that many points whose inner corners sit at that share of
// the radius). Any shape may be hatched: "hatch": [period, width] fills only stripes of
// that width every period pixels at "hatchAngle" degrees (45 unless given) inside a
// solid rim "border" pixels wide. Sizes are in pixels, at most 4096 a side.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Circle, Ring, Rect, RoundedRect, Triangle, Capsule, Polygon };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Rect;
  int width = 64, height = 64;
  float radius = 0;     // roundedRect corners, pixels
  float thickness = 0;  // ring band, pixels
  float sweep = 360;    // ring: degrees of the band, clockwise from the top, round-capped when short of 360
  int sides = 0;        // polygon: corners (points of a star), 3 to 64
  float inner = 1;      // polygon: inner corners at this share of the radius; 1 for none
  float rotation = 0;   // polygon: degrees clockwise
  float hatchPeriod = 0, hatchWidth = 0;  // pixels; a period of 0 fills the whole shape
  float hatchAngle = 45;                  // degrees
  float border = 0;                       // a hatched shape's solid rim, pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
};

// Reads a shape description; nullopt with `error` set when it is not valid.
std::optional<ShapeDesc> ParseShape(std::string_view jsonText, std::string& error);
Image RasterizeShape(const ShapeDesc& shape);

}  // namespace engine
