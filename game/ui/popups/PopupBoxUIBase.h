#pragma once
// Base of the tip and the boxes.
#include "game/ui/popups/PopupBoxData.h"
#include "game/ui/views/UIBase.h"

class PopupBoxUIBase : public UIBase {
 public:
  using UIBase::Open;
  // Seconds of the exit animation: the open tweens played back.
  static constexpr float kExitSeconds = 0.15f;

  PopupBoxType _popupBoxType = PopupBoxType::Yes;

  // Shows the view (its plain Open runs with no values).
  virtual void Open(const PopupBoxData& data) {
    Show(true, 0, {});
    UIBase::Open(ViewValues{});
  }
  // Plays the view's open tweens backwards, then hides it; `time` is not used.
  void Close(float time) override;

 protected:
  // Asked for again during the exit: the open tweens turn round and play forward.
  void OnCloseCancelled() override { PlayOpenTweens(true); }

 private:
  void PlayOpenTweens(bool forward);
};
