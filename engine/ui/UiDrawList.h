#pragma once
// Sends UI quads to the renderer: local rectangles of a UI object are carried through
// its Transform to UI world space and on to screen pixels; clip rectangles are pushed
// only when they change between graphics.
#include <cstddef>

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

class UiDrawList {
 public:
  // `scaleFactor`: screen pixels per canvas unit of the canvas being drawn.
  UiDrawList(Renderer* renderer, float scaleFactor) : renderer_(renderer), scaleFactor_(scaleFactor) {}
  ~UiDrawList() { SetClip(false, {}); }
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  // The object whose local space the next quads are in (once per graphic).
  void SetTransform(const Transform& t);
  void Add(const UiQuad& q, const Texture* texture, const Color& color);
  // `clip` in UI world space.
  void SetClip(bool clipped, const UiRect& clip);
  size_t quadCount() const { return quads_; }
  float scaleFactor() const { return scaleFactor_; }

 private:
  Renderer* renderer_;
  float scaleFactor_;
  // Local to UI world: scale, then rotate, then move.
  Vec2 origin_{}, scale_{1, 1};
  float cos_ = 1, sin_ = 0;
  size_t quads_ = 0;
  bool clipped_ = false;
  UiRect clip_{};
};

}  // namespace engine
