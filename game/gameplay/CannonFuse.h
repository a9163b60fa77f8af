#pragma once
// The self-firing cannon's mark: a ring of dots (the child "Fuse" of Cannon/Body) that
// lights up round the cannon while the ball waits in it, full just as it fires, so the
// shot can be seen coming without telling the cannons apart by colour.
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/MonoBase.h"

class Element_Cannon_Auto;

class CannonFuse : public MonoBase {
 public:
  float unlitAlpha = 0.45f;  // a dot not yet burnt, as a share of the cannon's colour

  void Start() override;
  void OnEnable() override { shownLit = -1; }
  void Update() override;
  int LitDots() const { return shownLit; }

 private:
  engine::Ref<Element_Cannon_Auto> cannon;
  std::vector<engine::Ref<engine::SpriteRenderer>> dots;
  int shownLit = -1;  // -1: not drawn yet
};
