#pragma once
// Rows and columns: a horizontal or vertical group places its active children one
// after another inside its padding, optionally sizing them from what they ask for.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour, public ILayoutSource {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  bool isVertical() const { return vertical_; }
  // Call after changing a field from code.
  void SetDirty();

  ~HorizontalOrVerticalLayoutGroup() override;
  void OnEnable() override;
  void OnDisable() override;

  LayoutSizes GetLayoutSizes(int axis) const override { return sizes_[axis]; }

  // Layout passes, driven by the rebuild queue.
  void CalculateLayoutInput(int axis);
  void SetChildrenAlongAxis(int axis);
  // Queues groups whose set of active children changed since the last look
  // (the scene has no child-changed notice; comparing a signature is cheap).
  static void CheckAllChildren();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  RectTransform* rectTransform() const;
  LayoutSizes ChildSizes(RectTransform& child, int axis) const;

  bool vertical_;
  LayoutSizes sizes_[2];
  uint64_t ChildSignature() const;

  uint64_t childSignature_ = 0;
  std::vector<RectTransform*> children_;  // scratch, kept to avoid allocating per rebuild
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter final : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void OnEnable() override;
  void OnDisable() override;
  void SetDirty();
  void SetLayoutAxis(int axis);
};

}  // namespace engine
