#pragma once
// An offscreen image drawn by the software renderer: real pixels with no display and
// no SDL at all, so screenshots work in CI.
#include <cstdint>
#include <vector>

#include "engine/render/software/SoftwareRenderer.h"

namespace engine {

class HeadlessRenderer : public SoftwareRenderer {
 public:
  HeadlessRenderer(int width = 720, int height = 1280);
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

 private:
  std::vector<uint32_t> pixels_;
};

}  // namespace engine
