#include "game/ui/widgets/LanguageText.h"
#include "game/data/GameToolLanguage.h"

#include "game/core/GameTool.h"

engine::Label* LanguageText::LblText() {
  if (!searched_) {
    lblText = gameObject().GetComponent<engine::Label>();
    searched_ = true;
  }
  return lblText.Get();
}

void LanguageText::OnEnable() {
  if (languageId <= 0) return;
  if (engine::Label* label = LblText()) label->SetText(GameToolLanguage::ToLangeuage(languageId));
}
