#pragma once
// A short message that stays up 2 seconds after the last one asked for.
#include <string>

#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"
#include "game/ui/popups/PopupBoxUIBase.h"

class PopupBoxTipUI : public PopupBoxUIBase {
 public:
  using PopupBoxUIBase::Open;
  static constexpr float kShowSeconds = 2;

  engine::Ref<engine::Label> lblText;

  void InitView() override;
  // Shows text unchanged and restarts the 2-second timer.
  void Open(const std::string& text);
  bool isTiming() const;

 private:
  static engine::Task CloseAfter(engine::Ref<PopupBoxTipUI> tip, float seconds);
  engine::TaskHandle closeTask;
};
