#include "game/ui/widgets/LanguageFont.h"

#include <string>

#include "engine/assets/Assets.h"
#include "game/data/LanguageManager.h"

void LanguageFont::Apply(engine::Label& label) { ApplyFace(label, LanguageManager::GetFont()); }

void LanguageFont::ApplyFace(engine::Label& label, std::string_view name) {
  if (!known_) {
    designed_ = label.font();
    known_ = true;
  }
  std::shared_ptr<engine::Font> font;
  if (!name.empty()) {
    const bool bold = designed_ && designed_->assetPath().ends_with("-Bold");
    const std::string regular = "Font/" + std::string(name), heavy = regular + "-Bold";
    engine::Font::RegisterLoader();
    // A build may carry one weight of a face (the browser's CJK faces are bold only):
    // the other weight of the language's face still has its glyphs.
    if (engine::Assets::Find(bold ? heavy : regular)) font = engine::Assets::Load<engine::Font>(bold ? heavy : regular);
    else if (engine::Assets::Find(bold ? regular : heavy)) font = engine::Assets::Load<engine::Font>(bold ? regular : heavy);
  }
  label.SetFont(font ? std::move(font) : designed_);
}
