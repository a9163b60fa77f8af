/*
 * Finds the view's children by name and wires the two buttons to the pop-ups. The box button takes
 * a new PopupBoxData from Box on each click and adds the yes and no events, which write the answer
 * into the label.
 */
#include "game/dev/DemoView.h"

#include "game/ui/views/GameToolUi.h"
#include "game/ui/popups/PopupBoxManager.h"

void DemoView::InitView() {
  UIBase::InitView();
  btnTip = GetChildElement<engine::Button>("btnTip");
  btnBox = GetChildElement<engine::Button>("btnBox");
  lblAnswer = GetChildElement<engine::Label>("lblAnswer");
  SetBtnFunc(btnTip.Get(), [] { PopupBoxManager::ShowTip(kTipText); });
  // Copied into the events so they do not depend on the view; each tests it before writing.
  engine::Ref<engine::Label> answer = lblAnswer;
  SetBtnFunc(btnBox.Get(), [answer] {
    PopupBoxData data = Box();
    data.btnYesEvent = [answer] {
      if (answer) answer->SetText("Revived!");
    };
    data.btnNoEvent = [answer] {
      if (answer) answer->SetText("Maybe next time");
    };
    PopupBoxManager::Show(data);
  });
}

PopupBoxData DemoView::Box() {
  PopupBoxData data;
  data.PopupBoxType = PopupBoxType::YesOrNo;
  data.title = "Keep going?";
  data.info = "Watch a short video to fly on from your last cannon.";
  data.num = 1;
  data.iconName = "IconVideo";
  data.btnYesText = "Revive";
  data.btnNoText = "No thanks";
  return data;
}
