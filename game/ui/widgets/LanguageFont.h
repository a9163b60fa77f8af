#pragma once
// A label's face in the current language: "Font/<Font>" of the language table's row
// (the language's own font: Chinese needs its glyphs), "-Bold" added for a label
// designed in a bold face. The designed font stays when the language names none or its
// file is missing.
#include <memory>

#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

class LanguageFont {
 public:
  void Apply(engine::Label& label);

 private:
  std::shared_ptr<engine::Font> designed_;
  bool known_ = false;
};
