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
  explicit UiDrawList(Renderer* renderer) : renderer_(renderer) {}
  ~UiDrawList() { SetClip(false, {}); }
  UiDrawList(const UiDrawList&) = delete;
  UiDrawList& operator=(const UiDrawList&) = delete;

  void Add(const Transform& t, const UiQuad& q, const Texture* texture, const Color& color);
  // `clip` in UI world space.
  void SetClip(bool clipped, const UiRect& clip);
  size_t quadCount() const { return quads_; }

 private:
  Renderer* renderer_;
  size_t quads_ = 0;
  bool clipped_ = false;
  UiRect clip_{};
};

}  // namespace engine
