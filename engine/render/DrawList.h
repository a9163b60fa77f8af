#pragma once
// One camera's draw requests, in screen pixels, sorted by (sorting order, registration
// order, index within the renderer) and replayed. The render stage keeps it between
// frames: renderers that draw one quad own a slot that is rewritten only when they
// change, the rest add to the tail each frame. Steady play allocates nothing.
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
  bool shown = true;  // a kept slot whose renderer shows nothing this frame is skipped
};

class DrawList {
 public:
  void Clear() {
    commands_.clear();
    orderStale_ = true;
  }
  // Drops quads that lie wholly outside the output, and invisible ones.
  void Add(const DrawCommand& command) {
    if (OnScreen(command.corners, width_, height_)) AddOnScreen(command);
  }
  // For a quad the caller has found OnScreen itself.
  void AddOnScreen(const DrawCommand& command) {
    if (command.color.a > 0) {
      commands_.push_back(command);
      orderStale_ = true;
    }
  }
  // Kept slots: one per renderer, appended once, rewritten in place when it changes.
  size_t AddSlot(const DrawCommand& command) {
    commands_.push_back(command);
    orderStale_ = true;
    return commands_.size() - 1;
  }
  void SetSlot(size_t slot, const DrawCommand& command) {
    DrawCommand& kept = commands_[slot];
    if (kept.sortingOrder != command.sortingOrder || kept.sequence != command.sequence) orderStale_ = true;
    kept = command;
  }
  // Drops the tail after the first `count` commands (the kept slots).
  void KeepFirst(size_t count) {
    if (commands_.size() == count) return;
    commands_.resize(count);
    orderStale_ = true;
  }
  // Whether any of the quad may show on an output of that size.
  static bool OnScreen(const QuadCorners& corners, float width, float height);
  // Orders the commands for Replay (the commands themselves stay where they were added);
  // nothing to do when no slot changed its order and the tail is as it was.
  void Sort();
  // Draws the shown commands in order and returns how many.
  size_t Replay(Renderer& renderer) const;
  void SetBounds(float width, float height) { width_ = width; height_ = height; }
  size_t size() const { return commands_.size(); }

 private:
  bool InOrder() const;

  std::vector<DrawCommand> commands_;
  // Indexes into commands_ in drawing order. Kept between frames: a frame mostly
  // collects the same draws in the same order as the last, and then checking that
  // order is all the sorting it needs.
  std::vector<uint32_t> order_;
  bool orderStale_ = true;
  float width_ = 0, height_ = 0;
};

}  // namespace engine
