#pragma once
// One frame's draw requests for one camera, in screen pixels. Renderers add to it; the
// render stage sorts it by (sorting order, registration order, index within the
// renderer) and replays it. Reused every frame, so steady play allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawCommand {
  int sortingOrder = 0;
  uint64_t sequence = 0;  // registration order of the renderer
  uint32_t subIndex = 0;  // order inside one renderer (particles)
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  QuadCorners corners{};
  Color color;
};

class DrawList {
 public:
  void Clear() { commands_.clear(); }
  // Drops quads that lie wholly outside the output, and invisible ones.
  void Add(const DrawCommand& command) {
    if (OnScreen(command.corners, width_, height_)) AddOnScreen(command);
  }
  // For a quad the caller has found OnScreen itself.
  void AddOnScreen(const DrawCommand& command) {
    if (command.color.a > 0) commands_.push_back(command);
  }
  // Whether any of the quad may show on an output of that size.
  static bool OnScreen(const QuadCorners& corners, float width, float height);
  // Orders the commands for Replay (the commands themselves stay where they were added).
  void Sort();
  void Replay(Renderer& renderer) const;
  void SetBounds(float width, float height) { width_ = width; height_ = height; }
  size_t size() const { return commands_.size(); }

 private:
  bool InOrder() const;

  std::vector<DrawCommand> commands_;
  // Indexes into commands_ in drawing order. Kept between frames: a frame mostly
  // collects the same draws in the same order as the last, and then checking that
  // order is all the sorting it needs.
  std::vector<uint32_t> order_;
  float width_ = 0, height_ = 0;
};

}  // namespace engine
