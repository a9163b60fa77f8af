#pragma once
// Named float parameters of a renderer ("_Size" for a pulsing highlight). Setting an
// existing name allocates nothing, so behaviours may set them every frame.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
 public:
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool HasFloat(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
