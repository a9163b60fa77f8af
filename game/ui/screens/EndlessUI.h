#pragma once
// The endless-mode panel inside the main screen: best score and the play button.
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/views/UIBase.h"

class EndlessUI : public UIBase {
 public:
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Label> lblScoreValue;  // fixed text in the template
  engine::Ref<engine::Label> lblBestValue;

  using UIBase::Close;
  using UIBase::Open;
  void InitView() override;
  void Open(const ViewValues& values) override;
  void Open() { Show(true, 0, {}); }
  void Close() { Show(false, 0, {}); }
};
