/*
 * Shows one line of text and restarts a single timer; when it runs out, the task hands over to
 * PopupBoxManager, which closes the tip.
 */
#include "game/ui/popups/PopupBoxTipUI.h"

#include "engine/scene/Engine.h"
#include "game/ui/popups/PopupBoxManager.h"

void PopupBoxTipUI::InitView() {
  PopupBoxUIBase::InitView();
  lblText = GetChildElement<engine::Label>("lblText");
}

void PopupBoxTipUI::Open(const std::string& text) {
  Show(true, 0, {});
  UIBase::Open(ViewValues{});
  if (lblText) lblText->SetText(text);
  // The timer runs on the tip's own object: it ends with the object.
  if (closeTask) engine::Tasks().Stop(closeTask);
  closeTask = engine::Tasks().Start(CloseAfter(engine::Ref<PopupBoxTipUI>(this), kShowSeconds), &gameObject());
}

bool PopupBoxTipUI::isTiming() const { return closeTask && engine::Tasks().IsRunning(closeTask); }

engine::Task PopupBoxTipUI::CloseAfter(engine::Ref<PopupBoxTipUI> tip, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (!tip) co_return;
  // Cleared before CloseTip, whose idle check asks isTiming: this task has not ended yet, and its
  // handle could keep the root open.
  tip->closeTask = {};
  PopupBoxManager::CloseTip();
}
