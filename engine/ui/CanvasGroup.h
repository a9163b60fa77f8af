#pragma once
// Fades and locks a whole subtree: alpha multiplies every graphic below,
// interactable=false turns buttons and scroll views below off, blocksRaycasts=false
// lets the pointer pass through.
#include "engine/render/ColorTarget.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class CanvasGroup final : public Behaviour, public ColorTarget {
 public:
  ~CanvasGroup() override;
  void Awake() override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  Color GetColor() const override { return {1, 1, 1, alpha}; }
  void SetColor(const Color& c) override { alpha = c.a; }

  // False when this object or an ancestor sits in a non-interactable group.
  static bool GroupsAllowInteraction(const GameObject& g);

 private:
  bool registered_ = false;
};

}  // namespace engine
