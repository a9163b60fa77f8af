#pragma once
// The language picker, opened from the settings: every language of the language table
// by its own name, in its own face, two to a row, the current one ticked. A press makes
// that language the player's choice (every shown label takes its words and face at
// once) and closes the picker.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/data/LanguageDataModule.h"
#include "game/ui/views/UIBase.h"
#include "game/ui/widgets/LanguageFont.h"

class LanguageSelect : public UIBase {
 public:
  static constexpr float kCloseTime = 0.6f;  // length of "LanguageSelectClose"

  struct Cell {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::GameObject> current;  // the tick
    LanguageFont font;
  };
  std::vector<Cell> cells;  // "Language1", "Language2", ... in the table's order
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UiImage> picCloseMask;

  void InitView() override;
  void Open(const ViewValues& values) override;
  void Close(float time) override;

 private:
  // The table's languages, as many as there are cells.
  std::vector<const LanguageDataConfig*> Languages() const;
  void Show();
};
