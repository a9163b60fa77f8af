/*
 * Listens for language changes only while enabled, and applies the font on enabling to catch a
 * change made while the object was hidden.
 */
#include "game/ui/widgets/ChangeFont.h"

#include "game/core/EventManager.h"

void ChangeFont::OnEnable() {
  EventManager::Add(EventNames::OnLanguageChange, GameEvent::Of(this, &ChangeFont::OnLanguageChange));
  OnLanguageChange({});
}

void ChangeFont::OnDisable() {
  EventManager::Remove(EventNames::OnLanguageChange, GameEvent::Of(this, &ChangeFont::OnLanguageChange));
}

void ChangeFont::OnLanguageChange(const std::any&) {
  if (auto* label = gameObject().GetComponent<engine::Label>()) font_.Apply(*label);
}
