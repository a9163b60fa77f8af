#pragma once
// A label's face in the current language: "Font/<Font>" of the language table's row
// (the language's own font: Chinese needs its glyphs), "-Bold" added for a label
// designed in a bold face, the face's other weight when a build carries only one. The
// designed font stays when the language names none or its files are missing.
#include <memory>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

class LanguageFont {
 public:
  void Apply(engine::Label& label);
  // The face of the language table's font `font` ("NotoSansJP"), whatever the current
  // language: the language picker names each language in its own face.
  void ApplyFace(engine::Label& label, std::string_view font);

 private:
  std::shared_ptr<engine::Font> designed_;
  bool known_ = false;
};
