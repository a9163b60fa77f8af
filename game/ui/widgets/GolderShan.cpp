/*
 * Advances shanValue each frame while golden and writes it to the material.
 */
#include "game/ui/widgets/GolderShan.h"

#include <cmath>

#include "engine/time/Time.h"

void GolderShan::Awake() {
  shanValue = shanValueMin;
  mesh = gameObject().GetComponent<engine::RenderComponent>();
}

void GolderShan::Update() {
  if (!isGolden) return;
  shanValue += engine::Time::deltaTime() * shanValueSpeed;
  if (shanValue > shanValueMax) {
    shanValue = shanValueMax;
    // The sign is forced by abs, not flipped, so the value heads back into the range whatever sign
    // the speed had before.
    shanValueSpeed = -std::abs(shanValueSpeed);
  } else if (shanValue < shanValueMin) {
    shanValue = shanValueMin;
    shanValueSpeed = std::abs(shanValueSpeed);
  }
  if (mesh) mesh->material().SetFloat("_Size", shanValue);
}
