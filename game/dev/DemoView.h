#pragma once
// A small screen that shows off the pop-ups: one button raises a tip, one a two-button
// box (used by scripted screenshots and as a template example).
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/popups/PopupBoxData.h"
#include "game/ui/views/UIBase.h"

class DemoView : public UIBase {
 public:
  engine::Ref<engine::Button> btnTip;
  engine::Ref<engine::Button> btnBox;
  engine::Ref<engine::Label> lblAnswer;

  void InitView() override;

  // What the demo shows, for the pop-ups' benchmark too: the tip's text, and the
  // two-button box without its answers.
  static constexpr const char* kTipText = "Not enough gold";
  static PopupBoxData Box();
};
