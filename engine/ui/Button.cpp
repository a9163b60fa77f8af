/*
 * Derives the tint from the button's own flag, the canvas groups above it and whether it is
 * pressed. The setters, OnEnable and the press and release handlers change a field and then call
 * RefreshState, which works the colour out afresh.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // A button locked while held must not come back looking pressed when it is unlocked.
  if (!on) pressed_ = false;
  RefreshState();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

void Button::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  RefreshState();
}

Graphic* Button::image() const { return gameObject().GetComponent<Graphic>(); }

void Button::Awake() {
  if (!targetGraphic_) targetGraphic_ = image();
}

void Button::OnEnable() {
  pressed_ = false;
  RefreshState();
}

void Button::OnDisable() {
  pressed_ = false;
  // Hands the graphic back untinted; OnEnable puts the state colour on again.
  if (Graphic* g = targetGraphic_.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Button::RefreshState() {
  Graphic* g = targetGraphic_.Get();
  if (!g || transition != Transition::ColorTint) return;
  const Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  const float m = colors.colorMultiplier;
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshState();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshState();
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked again because the button may have been locked since the press.
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine
