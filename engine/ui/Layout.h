#pragma once
// Automatic layout: sizes that elements ask for (min, preferred, flexible) and the
// rebuild queue. Layout runs only for trees marked dirty (a size, padding or text
// changed, a child came or went), once, before events and drawing; a frame where
// nothing changed does no layout work.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Something on a UI object that reports the size it wants (images, labels, groups).
class ILayoutSource {
 public:
  virtual ~ILayoutSource() = default;
  // axis 0 horizontal, 1 vertical
  virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
};

// Overrides what the other components report; values below 0 leave them alone.
class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void OnEnable() override;
  void OnDisable() override;
  // Call after changing a field so the parent group lays out again.
  void SetDirty();
};

namespace Layout {

// The sizes a UI object asks for on one axis, from all its layout components.
LayoutSizes GetSizes(const RectTransform& rt, int axis);
// Active, layout-taking children with a rectangle, in child order.
void GetLayoutChildren(const RectTransform& rt, std::vector<RectTransform*>& out);

// Queues the layout tree that `rt` belongs to (its own controllers or its parent's group).
void MarkForRebuild(const RectTransform& rt);
// Lays out every queued tree; cheap when nothing is queued.
void RebuildDirty();
// Lays out the tree rooted at rt at once (tests, code that reads sizes right away).
void ForceRebuildLayoutImmediate(RectTransform& rt);
bool IsRebuilding();

}  // namespace Layout

}  // namespace engine
