/*
 * Keeps a label in the current language. Enabling subscribes to the language event and refreshes,
 * disabling unsubscribes, and each refresh sets the face before the text.
 */
#include "game/ui/widgets/LanguageText.h"

#include "game/core/EventManager.h"
#include "game/data/GameToolLanguage.h"

engine::Label* LanguageText::LblText() {
  // The search runs once, even when it finds nothing: a label added later is not picked up.
  if (!searched_) {
    lblText = gameObject().GetComponent<engine::Label>();
    searched_ = true;
  }
  return lblText.Get();
}

void LanguageText::OnEnable() {
  EventManager::Add(EventNames::OnLanguageChange, GameEvent::Of(this, &LanguageText::OnLanguageChange));
  Refresh();
}

void LanguageText::OnDisable() {
  EventManager::Remove(EventNames::OnLanguageChange, GameEvent::Of(this, &LanguageText::OnLanguageChange));
}

void LanguageText::OnLanguageChange(const std::any&) { Refresh(); }

void LanguageText::SetLanguageId(int id) {
  languageId = id;
  // A hidden object only stores the id; its next OnEnable shows it.
  if (isActiveAndEnabled()) Refresh();
}

void LanguageText::Refresh() {
  engine::Label* label = LblText();
  if (!label) return;
  font_.Apply(*label);
  if (languageId > 0) label->SetText(GameToolLanguage::ToLangeuage(languageId));
}
