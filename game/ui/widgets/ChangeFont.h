#pragma once
// Gives the label of its object the current language's font (LanguageFont) each time
// it is shown and when the language changes: for labels whose words the code fills in.
#include <any>

#include "engine/ui/Label.h"
#include "game/core/MonoBase.h"
#include "game/ui/widgets/LanguageFont.h"

class ChangeFont : public MonoBase {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChange(const std::any&);

  LanguageFont font_;
};
