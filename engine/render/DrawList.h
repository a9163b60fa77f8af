#pragma once
// The world's draw requests, in world units, sorted by (sorting order, registration
// order, index within the renderer) and replayed through each camera: a camera culls
// the quads against the world it shows and maps the rest to its pixels as it draws
// them. Nothing in the list depends on a camera, so a moving camera makes nothing
// again. The render stage keeps it between frames: renderers that draw one quad own a
// slot rewritten only when they change, the rest add to the tail each frame. Steady
// play allocates nothing.
#include <algorithm>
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
    keys_.clear();
    kept_ = 0;
    orderStale_ = true;
  }
  // Tail commands; invisible ones are dropped.
  void Add(const DrawCommand& command) {
    if (command.color.a <= 0) return;
    const Key key = KeyOf(command);
    // A tail made again as it was (the same renderers, the same counts) keeps its order.
    if (commands_.size() >= kept_ || !(keys_[commands_.size()] == key)) orderStale_ = true;
    if (commands_.size() < keys_.size()) keys_[commands_.size()] = key;
    else keys_.push_back(key);
    commands_.push_back(command);
    Grow(command);
  }
  // Kept slots: one per renderer, rewritten in place when it changes.
  void SetSlot(size_t slot, const DrawCommand& command) {
    const Key key = KeyOf(command);
    if (!(keys_[slot] == key)) {
      keys_[slot] = key;
      orderStale_ = true;
    }
    commands_[slot] = command;
    Grow(command);
  }
  // Keeps the first `count` commands (the kept slots), dropping the tail, or grows to
  // `count` with hidden ones.
  void KeepFirst(size_t count) {
    kept_ = commands_.size();  // the old tail's keys stay, to tell whether it comes back the same
    if (kept_ == count) return;
    DrawCommand hidden;
    hidden.shown = false;
    commands_.resize(count, hidden);
    if (keys_.size() < count) keys_.resize(count, KeyOf(hidden));
    orderStale_ = orderStale_ || count > kept_;
  }
  // Orders the commands for Replay (the commands themselves stay where they were added).
  // The order is kept between frames, and a frame mostly draws what the last one did in
  // the same order: when it changed in a few places those are moved into place, and
  // only a large change sorts the whole list.
  void Sort();
  // Draws the shown commands that lie in the view, mapped to its pixels, in order;
  // returns how many.
  size_t Replay(Renderer& renderer, const CameraView& view) const;
  size_t size() const { return commands_.size(); }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }

 private:
  // (sorting order, sequence, index within the renderer) in two words that compare in
  // that order.
  struct Key {
    uint64_t major = 0, minor = 0;
    bool operator==(const Key&) const = default;
    bool operator<(const Key& o) const { return major != o.major ? major < o.major : minor < o.minor; }
  };
  static Key KeyOf(const DrawCommand& c) {
    return {static_cast<uint64_t>(static_cast<uint32_t>(c.sortingOrder) ^ 0x80000000u),
            (c.sequence << 24) | (c.subIndex & 0xFFFFFFu)};
  }
  // The bounds of everything shown only grow between exact recounts: a camera that
  // sees none of it (the UI's, say) skips the list in one test.
  void Grow(const DrawCommand& c) {
    if (!c.shown) return;
    minX_ = std::min(minX_, c.minX);
    minY_ = std::min(minY_, c.minY);
    maxX_ = std::max(maxX_, c.maxX);
    maxY_ = std::max(maxY_, c.maxY);
  }

  std::vector<DrawCommand> commands_;
  std::vector<Key> keys_;  // commands_'s, beside it (and a dropped tail's, past its end)
  std::vector<uint32_t> order_;  // indexes into commands_, in drawing order
  mutable std::vector<Quad> run_;  // what Replay sends in one call
  size_t kept_ = 0;  // commands_'s size before the tail was dropped
  bool orderStale_ = true;
  uint32_t sortsSinceRecount_ = 0;
  float minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;  // empty while min > max
};

}  // namespace engine
