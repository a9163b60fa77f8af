#pragma once
// Relative luminance of an sRGB colour, and the contrast ratio of two colours (1:1 to
// 21:1), as the common accessibility guidelines define them.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/math/HexColor.h"

namespace contrast {

inline double Luminance(const engine::Color& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double Luminance(std::string_view hex) {
  return Luminance(engine::ParseHexColor(hex).value_or(engine::Color::Black()));
}

inline double Ratio(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
inline double Ratio(std::string_view a, std::string_view b) { return Ratio(Luminance(a), Luminance(b)); }

}  // namespace contrast
