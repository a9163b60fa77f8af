#pragma once
// The layout box of a UI object: anchors in the parent's rectangle, a pivot, a size
// delta and an anchored position, in canvas units. The object's Transform stays the
// truth for position, rotation and scale: the rectangle writes the local position
// from the anchored position when the parent's rectangle changes, and a local
// position written directly (a tween, a pager) is read back as anchored position.
//
// Under a root canvas, world space is "UI world": screen pixels with y up and the
// origin at the bottom-left corner of the window. Screen points passed in (touches,
// camera projections) use the engine's screen convention: origin top-left, y down.
#include <cstdint>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;

// A behaviour only so that it places itself the moment it joins a live tree.
class RectTransform final : public Behaviour {
 public:
  void Awake() override { gameObject().Watch(); }
  void OnEnable() override { Validate(); }

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);

  // Stretch anchors: distance of the lower-left / upper-right corners from the anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Anchors and offsets that fill the parent exactly.
  void StretchToParent();

  // Keeps the anchors and sets the size on one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the box `inset` from it with `size`.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The box relative to the pivot, in the object's local units.
  UiRect rect() const;
  // Lower-left, upper-left, upper-right, lower-right, in world space.
  void GetWorldCorners(Vec3 out[4]) const;
  // Axis-aligned bounds of the world corners.
  UiRect WorldRect() const;
  // The centre of the box in screen pixels (where a script or bot taps it).
  Vec2 ScreenCenter() const;
  // The rectangle of the parent object, or null at the top of a UI tree.
  RectTransform* parentRect() const;
  // Brings position and rectangle up to date with the parents now.
  void ForceUpdate() const { Validate(); }
  // Changes whenever the rectangle's size or pivot changes.
  uint64_t version() const {
    Validate();
    return version_;
  }

  // Screen pixels (origin top-left, y down) to the local space of `rect`. The camera
  // of a camera canvas is accepted for symmetry: camera canvases fill the screen, so
  // the mapping is the same. False when the point cannot be mapped (a flat scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* camera,
                                                 Vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera = nullptr);

 private:
  void Changed();
  void Validate() const;
  void SyncAnchoredFromTransform() const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPos_{};

  // Cached results of the last computation.
  mutable UiRect rect_{};
  mutable Vec2 anchorRef_{};
  mutable Vec2 lastWritten_{};
  mutable const RectTransform* parentUsed_ = nullptr;
  mutable const GameObject* parentObject_ = nullptr;  // cache of parentRect()
  mutable Ref<RectTransform> parentRect_;
  mutable uint64_t parentVersionUsed_ = 0;
  mutable uint64_t version_ = 0;
  mutable bool dirty_ = true;
  mutable bool placed_ = false;    // local position has been written at least once
  mutable bool hasParent_ = false;
};

// Adds a child box to `parent` and returns its object: anchors in the parent's
// rectangle, a pivot, a size and a position from the anchors, in canvas units. For
// UI built in code (the desktop's ad, tests, benchmarks); templates carry their own.
GameObject& AddRectChild(GameObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                         Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
