#pragma once
// Puts a translated text on the label of its object each time the object is shown.
// A languageId of 0 or less keeps the label's designed text.
#include "engine/ui/Label.h"
#include "game/core/MonoBase.h"

class LanguageText : public MonoBase {
 public:
  int languageId = 0;

  void OnEnable() override;
  engine::Label* LblText();

 private:
  engine::Ref<engine::Label> lblText;
  bool searched_ = false;
};
