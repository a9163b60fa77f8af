#pragma once
// The world's draw requests, in world units, sorted by (sorting order, registration
// order, index within the renderer) and replayed through each camera: a camera culls
// the quads against the world it shows and maps the rest to its pixels as it draws
// them. Nothing in the list depends on a camera, so a moving camera makes nothing
// again. The render stage keeps it between frames: renderers that draw one quad own a
// slot rewritten only when they change, the rest add to the tail each frame. Steady
// play allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct CameraView;

struct DrawCommand {
  int sortingOrder = 0;
  uint64_t sequence = 0;  // registration order of the renderer
  uint32_t subIndex = 0;  // order inside one renderer (particles)
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  QuadCorners corners{};  // world units
  Color color;
  bool shown = true;  // a kept slot whose renderer shows nothing this frame is skipped
  // The corners' bounds, which cameras cull against (SetCorners keeps them).
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  void SetCorners(const QuadCorners& world);
};

class DrawList {
 public:
  void Clear() {
    commands_.clear();
    orderStale_ = true;
  }
  // Tail commands; invisible ones are dropped.
  void Add(const DrawCommand& command) {
    if (command.color.a > 0) {
      commands_.push_back(command);
      orderStale_ = true;
    }
  }
  // Kept slots: one per renderer, rewritten in place when it changes.
  void SetSlot(size_t slot, const DrawCommand& command) {
    DrawCommand& kept = commands_[slot];
    if (kept.sortingOrder != command.sortingOrder || kept.sequence != command.sequence) orderStale_ = true;
    kept = command;
  }
  // Keeps the first `count` commands (the kept slots), dropping the tail, or grows to
  // `count` with hidden ones.
  void KeepFirst(size_t count) {
    if (commands_.size() == count) return;
    DrawCommand hidden;
    hidden.shown = false;
    commands_.resize(count, hidden);
    orderStale_ = true;
  }
  // Orders the commands for Replay (the commands themselves stay where they were added).
  // The order is kept between frames, and a frame mostly draws what the last one did in
  // the same order: when it changed in a few places those are moved into place, and
  // only a large change sorts the whole list. It also finds the bounds of everything
  // shown, so a camera that sees none of it (the UI's, say) skips the list in one test.
  void Sort();
  // Draws the shown commands that lie in the view, mapped to its pixels, in order;
  // returns how many.
  size_t Replay(Renderer& renderer, const CameraView& view) const;
  size_t size() const { return commands_.size(); }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }

 private:
  std::vector<DrawCommand> commands_;
  std::vector<uint32_t> order_;  // indexes into commands_, in drawing order
  bool orderStale_ = true;
  float minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;  // of the shown commands; empty when min > max
};

}  // namespace engine
