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
  // Drops quads that lie wholly outside the output.
  void Add(const DrawCommand& command);
  void Sort();
  void Replay(Renderer& renderer) const;
  void SetBounds(float width, float height) { width_ = width; height_ = height; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

 private:
  std::vector<DrawCommand> commands_;
  float width_ = 0, height_ = 0;
};

}  // namespace engine
