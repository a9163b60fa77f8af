/*
 * Swaps the button's sprite and shifts it on press, then reverses both on release, as long as the
 * button is interactable.
 */
#include "game/ui/widgets/ButtonPress.h"

#include "engine/ui/UiImage.h"

engine::Button* ButtonPress::Btn() {
  if (!button) button = gameObject().GetComponent<engine::Button>();
  return button.Get();
}

void ButtonPress::Apply(const std::shared_ptr<engine::Sprite>& sprite, float dy) {
  engine::Button* b = Btn();
  if (!b || !b->IsInteractable()) return;
  if (sprite)
    if (auto* image = dynamic_cast<engine::UiImage*>(b->image())) image->SetSprite(sprite);
  engine::Transform& t = b->transform();
  // Relative to the current position, not a stored one: with offPos 2, y goes from 10 to 8 on
  // press and back to 10 on release.
  t.SetLocalPosition(t.localPosition() + engine::Vec3{0, dy, 0});
}

void ButtonPress::OnPointerDown(engine::PointerEventData&) { Apply(buttonState.Press, -buttonState.offPos); }

void ButtonPress::OnPointerUp(engine::PointerEventData&) { Apply(buttonState.Normal, buttonState.offPos); }
