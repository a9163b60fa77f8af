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
    engine::Font::RegisterLoader();
    font = engine::Assets::Load<engine::Font>("Font/" + std::string(name) + (bold ? "-Bold" : ""));
  }
  label.SetFont(font ? std::move(font) : designed_);
}
