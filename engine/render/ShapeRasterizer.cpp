#include "engine/render/ShapeRasterizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

// Bounds an image at 4096 x 4096 x 4 bytes, 64 MiB. The error text in ParseShape spells the number
// out and has to change with it.
constexpr int kMaxSide = 4096;

std::optional<ShapeKind> KindByName(const std::string& n) {
  if (n == "circle") return ShapeKind::Circle;
  if (n == "ring") return ShapeKind::Ring;
  if (n == "rect") return ShapeKind::Rect;
  if (n == "roundedRect") return ShapeKind::RoundedRect;
  if (n == "triangle") return ShapeKind::Triangle;
  if (n == "capsule") return ShapeKind::Capsule;
  if (n == "polygon") return ShapeKind::Polygon;
  return std::nullopt;
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

constexpr float kPi = 3.14159265f;

struct Point {
  float x, y;
};

// The corners of a polygon (or a star, its inner corners between) inscribed in a circle
// of radius r, worked out once a shape rather than once a pixel.
std::vector<Point> PolygonCorners(const ShapeDesc& s, float r) {
  std::vector<Point> corners;
  if (s.kind != ShapeKind::Polygon) return corners;
  const int count = s.inner < 1 ? 2 * s.sides : s.sides;
  for (int i = 0; i < count; ++i) {
    const float radius = s.inner < 1 && i % 2 ? r * s.inner : r;
    const float a = (s.rotation + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * kPi / 180.0f;
    corners.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  return corners;
}

// Signed distance to the polygon through these corners: the nearest edge gives the
// distance, the crossings of a ray the sign.
float PolygonDistance(const std::vector<Point>& corners, float px, float py) {
  float best = 1e30f, sign = 1;
  auto [bx, by] = corners.back();
  for (const auto [ax, ay] : corners) {
    const float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, Length(wx - ex * t, wy - ey * t));
    if ((py >= ay) != (py >= by) && px < ax + (py - ay) * ex / ey) sign = -sign;
    bx = ax;
    by = ay;
  }
  return sign * best;
}

// Signed distance in pixels from p (relative to the centre, y down) to the edge of the
// shape: negative inside.
float Distance(const ShapeDesc& s, const std::vector<Point>& corners, float px, float py) {
  const float hw = static_cast<float>(s.width) * 0.5f, hh = static_cast<float>(s.height) * 0.5f;
  switch (s.kind) {
    case ShapeKind::Circle: {
      // An ellipse: the distance in normalised space, scaled back by the smaller radius.
      const float k = Length(px / hw, py / hh);
      return (k - 1) * std::min(hw, hh);
    }
    case ShapeKind::Ring: {
      const float r = std::min(hw, hh), d = Length(px, py);
      if (s.sweep >= 360) return std::max(d - r, (r - s.thickness) - d);
      // An arc: the band where its angle (clockwise from the top) is swept, round
      // caps at both ends.
      const float mid = r - s.thickness * 0.5f, half = s.thickness * 0.5f;
      float a = std::atan2(px, -py) * 180.0f / kPi;
      if (a < 0) a += 360;
      if (a <= s.sweep) return std::abs(d - mid) - half;
      const float end = s.sweep * kPi / 180.0f;
      const float toStart = Length(px, py + mid), toEnd = Length(px - mid * std::sin(end), py + mid * std::cos(end));
      return std::min(toStart, toEnd) - half;
    }
    case ShapeKind::Rect:
      return std::max(std::abs(px) - hw, std::abs(py) - hh);
    case ShapeKind::RoundedRect: {
      const float r = std::clamp(s.radius, 0.0f, std::min(hw, hh));
      const float qx = std::abs(px) - (hw - r), qy = std::abs(py) - (hh - r);
      return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case ShapeKind::Triangle: {
      // Apex at the top middle, base along the bottom: the largest of three half-plane distances.
      const float ex = hw, ey = 2 * hh, len = Length(ex, ey);
      const float nx = ey / len, ny = -ex / len;  // outward normal of the right edge
      const float right = std::abs(px) * nx + (py + hh) * ny;
      return std::max(py - hh, right);
    }
    case ShapeKind::Polygon:
      return PolygonDistance(corners, px, py);
    case ShapeKind::Capsule: {
      const bool wide = hw >= hh;
      const float r = wide ? hh : hw, half = (wide ? hw : hh) - r;
      const float along = wide ? px : py, across = wide ? py : px;
      const float t = std::clamp(along, -half, half);
      return Length(along - t, across) - r;
    }
  }
  return 1;
}

// The shape with its hatch: the rim, and the stripes inside it.
float HatchedDistance(const ShapeDesc& s, const std::vector<Point>& corners, float px, float py) {
  const float d = Distance(s, corners, px, py);
  if (s.hatchPeriod <= 0) return d;
  const float a = s.hatchAngle * kPi / 180.0f;
  const float across = px * std::cos(a) + py * std::sin(a);
  const float phase = across - s.hatchPeriod * std::floor(across / s.hatchPeriod);
  const float stripe = std::abs(phase - s.hatchPeriod * 0.5f) - s.hatchWidth * 0.5f;
  const float rim = -s.border - d;
  return std::max(d, std::min(rim, stripe));
}

}  // namespace

std::optional<ShapeDesc> ParseShape(std::string_view text, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ShapeDesc s;
  try {
    const auto kind = KindByName(j.value("shape", std::string()));
    if (!kind) {
      error = "\"shape\" must be circle, ring, rect, roundedRect, triangle, capsule or polygon";
      return std::nullopt;
    }
    s.kind = *kind;
    // Read as numbers first: a huge value must fail the range check, not overflow an int.
    const auto side = [&j](const char* key) {
      const double v = j.value(key, 0.0);
      return v >= 1 && v <= kMaxSide ? static_cast<int>(v) : 0;
    };
    s.width = side("width");
    s.height = side("height");
    s.radius = j.value("radius", 0.0f);
    s.thickness = j.value("thickness", 0.0f);
    s.sweep = j.value("sweep", 360.0f);
    const double sides = j.value("sides", 0.0);
    s.sides = sides >= 3 && sides <= 64 ? static_cast<int>(sides) : 0;
    s.inner = j.value("inner", 1.0f);
    s.rotation = j.value("rotation", 0.0f);
    s.hatchAngle = j.value("hatchAngle", 45.0f);
    s.border = j.value("border", 0.0f);
    if (j.contains("hatch")) {
      const auto& h = j.at("hatch");
      if (!h.is_array() || h.size() != 2 || !h[0].is_number() || !h[1].is_number() || !(h[0].get<float>() > 0) ||
          !(h[1].get<float>() > 0) || h[1].get<float>() >= h[0].get<float>()) {
        error = "\"hatch\" must be [period, width] in pixels, the width less than the period";
        return std::nullopt;
      }
      s.hatchPeriod = h[0].get<float>();
      s.hatchWidth = h[1].get<float>();
    }
    s.pixelsPerUnit = j.value("pixelsPerUnit", 100.0f);
    if (j.contains("pivot")) {
      const auto& p = j.at("pivot");
      if (!p.is_array() || p.size() != 2) {
        error = "\"pivot\" must be [x, y]";
        return std::nullopt;
      }
      s.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
  } catch (const nlohmann::json::exception&) {
    error = "a field has the wrong type";
    return std::nullopt;
  }
  // A number past a float's range reads as infinity, and the distances would turn NaN.
  const float numbers[] = {s.radius, s.thickness, s.sweep, s.inner, s.rotation, s.hatchPeriod, s.hatchWidth,
                           s.hatchAngle, s.border, s.pixelsPerUnit, s.pivot.x, s.pivot.y};
  if (!std::all_of(std::begin(numbers), std::end(numbers), [](float v) { return std::isfinite(v); })) {
    error = "a number is out of range";
    return std::nullopt;
  }
  if (s.width < 1 || s.height < 1 || s.width > kMaxSide || s.height > kMaxSide) {
    error = "\"width\" and \"height\" must be 1 to 4096 pixels";
    return std::nullopt;
  }
  if (!(s.pixelsPerUnit > 0)) {
    error = "\"pixelsPerUnit\" must be positive";
    return std::nullopt;
  }
  if (s.kind == ShapeKind::Ring && !(s.thickness > 0)) {
    error = "a ring needs a positive \"thickness\"";
    return std::nullopt;
  }
  if (s.kind == ShapeKind::Polygon && (s.sides < 3 || s.sides > 64 || !(s.inner > 0 && s.inner <= 1))) {
    error = "a polygon needs 3 to 64 \"sides\" and an \"inner\" share above 0 and at most 1";
    return std::nullopt;
  }
  if (s.kind == ShapeKind::Ring && !(s.sweep > 0 && s.sweep <= 360)) {
    error = "a ring's \"sweep\" must be more than 0 and at most 360 degrees";
    return std::nullopt;
  }
  return s;
}

Image RasterizeShape(const ShapeDesc& s) {
  Image img;
  img.width = s.width;
  img.height = s.height;
  img.pixels.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
  const float centreX = static_cast<float>(s.width) * 0.5f, centreY = static_cast<float>(s.height) * 0.5f;
  const std::vector<Point> corners = PolygonCorners(s, std::min(centreX, centreY));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const float d =
          HatchedDistance(s, corners, static_cast<float>(x) + 0.5f - centreX, static_cast<float>(y) + 0.5f - centreY);
      // Coverage of a one-pixel-wide edge: the antialiasing.
      const float a = std::isnan(d) ? 0.0f : std::clamp(0.5f - d, 0.0f, 1.0f);
      img.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)] =
          0xFFFFFF00u | static_cast<uint32_t>(a * 255.0f + 0.5f);
    }
  return img;
}

}  // namespace engine
