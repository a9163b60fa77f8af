/*
 * Turns the cannon's FuseShare into a number of lit dots by changing only their alpha. Start finds
 * the cannon and the dots, and Update repaints them when the count changes.
 */
#include "game/gameplay/CannonFuse.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/gameplay/Element_Cannon_Base.h"

void CannonFuse::Start() {
  cannon = gameObject().GetComponent<Element_Cannon_Auto>();
  if (engine::Transform* fuse = transform().Find("Cannon/Body/Fuse")) {
    std::vector<engine::SpriteRenderer*> found;
    fuse->gameObject().GetComponentsInChildren(found, true);
    dots.assign(found.begin(), found.end());
  }
}

// Dots change only when one more lights (or all go out as the ball leaves).
void CannonFuse::Update() {
  const float share = cannon ? cannon->FuseShare() : 0;
  // Rounded up, so the first dot lights as soon as the share leaves 0: with 8 dots a share of 0.3
  // gives 2.4, so 3 are lit.
  const int lit = static_cast<int>(std::ceil(share * static_cast<float>(dots.size())));
  if (lit == shownLit) return;
  shownLit = lit;
  for (size_t i = 0; i < dots.size(); ++i) {
    engine::SpriteRenderer* dot = dots[i].Get();
    if (!dot) continue;
    engine::Color c = dot->color();
    c.a = static_cast<int>(i) < lit ? 1 : unlitAlpha;
    dot->SetColor(c);
  }
}
