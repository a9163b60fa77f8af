#pragma once
// Puts a translated text on the label of its object, in the language's font, each time
// the object is shown and whenever the language changes while it shows. A languageId
// of 0 or less keeps the label's designed text.
#include <any>

#include "engine/ui/Label.h"
#include "game/core/MonoBase.h"
#include "game/ui/widgets/LanguageFont.h"

class LanguageText : public MonoBase {
 public:
  int languageId = 0;

  // Shows another text (now, if the object shows).
  void SetLanguageId(int id);
  void OnEnable() override;
  void OnDisable() override;
  engine::Label* LblText();

 private:
  void OnLanguageChange(const std::any&);
  void Refresh();

  engine::Ref<engine::Label> lblText;
  bool searched_ = false;
  LanguageFont font_;
};
