#pragma once
// Records a canvas's UI quads (and fans) in screen pixels: local rectangles of a UI
// object are carried through its Transform to UI world space and on to screen pixels;
// clip rectangles are pushed only when they change between graphics. The canvas keeps
// what was recorded and replays it through the renderer each frame, recording again
// only after something in the UI changed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One quad of a graphic, in the graphic's local rectangle space, with its source
// rectangle (normalised, origin at the texture's top-left).
struct UiQuad {
  UiRect local;
  Rect uv{0, 0, 1, 1};
};

// A triangle fan of a graphic (a radial fill), in its local rectangle space: the
// first point is the centre. Eight points are enough for a rectangle cut by an angle.
struct UiFan {
  std::array<GeometryVertex, 8> points{};
  size_t count = 0;
  void Add(Vec2 local, Vec2 uv) {
    if (count < points.size()) points[count++] = {local, uv};
  }
};

// What a canvas drew, in order, to be sent to a renderer again.
class UiDrawOps {
 public:
  void Clear() {
    ops_.clear();
    fans_.clear();
  }
  void Replay(Renderer& renderer) const;
  bool operator==(const UiDrawOps& o) const;
  size_t size() const { return ops_.size(); }

 private:
  friend class UiDrawList;
  enum class Kind : uint8_t { Quad, Fan, PushClip, PopClip };
  struct Op {
    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;
    Rect uv;
    QuadCorners corners{};
    Color color;
    RectInt clip;
    uint32_t fanFirst = 0, fanCount = 0;  // a fan's vertices in fans_
    bool operator==(const Op&) const = default;
  };
  std::vector<Op> ops_;
  std::vector<GeometryVertex> fans_;
};

class UiDrawList {
 public:
  // `scaleFactor`: screen pixels per canvas unit of the canvas being drawn; `out`
  // receives what is drawn (it is not cleared first).
  UiDrawList(UiDrawOps* out, float scaleFactor) : out_(out), scaleFactor_(scaleFactor) {}
  ~UiDrawList() { SetClip(false, {}); }
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  // The object whose local space the next quads are in (once per graphic).
  void SetTransform(const Transform& t);
  void Add(const UiQuad& q, const Texture* texture, const Color& color);
  void Add(const UiFan& fan, const Texture* texture, const Color& color);
  // `clip` in UI world space.
  void SetClip(bool clipped, const UiRect& clip);
  // Quads and fans sent.
  size_t quadCount() const { return quads_; }
  float scaleFactor() const { return scaleFactor_; }

 private:
  Vec2 ToScreen(float x, float y) const;

  UiDrawOps* out_;
  float scaleFactor_;
  // Local to UI world: scale, then rotate, then move.
  Vec2 origin_{}, scale_{1, 1};
  float cos_ = 1, sin_ = 0;
  size_t quads_ = 0;
  bool clipped_ = false;
  UiRect clip_{};
};

}  // namespace engine
