/*
 * Shows the boxes asked of this view one at a time, in order. Open queues the data and fills the
 * widgets at once only when no box is up; the Yes button runs the box's action and closes through
 * PopupBoxManager, after which Close either brings up the next queued box or plays the exit. The
 * two-button box reuses this path through OwnType and FillMore.
 */
#include "game/ui/popups/PopupBoxYesUI.h"

#include <fmt/format.h>

#include "game/core/GameConfig.h"
#include "game/services/ResourcesManager.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/popups/PopupBoxManager.h"

void PopupBoxYesUI::InitView() {
  PopupBoxUIBase::InitView();
  picIcon = GetChildElement<engine::UiImage>("picIcon");
  btnYes = GetChildElement<engine::Button>("btnYes");
  lblInfo = GetChildElement<engine::Label>("lblInfo");
  lblNum = GetChildElement<engine::Label>("lblNum");
  lblTitle = GetChildElement<engine::Label>("lblTitle");
  lblBtnYesText = GetChildElement<engine::Label>("lblBtnYesText");
  picRawIcon = GetChildElement<engine::RawImage>("picRawIcon");
}

void PopupBoxYesUI::Open(const PopupBoxData& data) {
  PopupBoxUIBase::Open(data);
  listQueue.push_back(data);
  if (!isShowing) Show();
}

std::string PopupBoxYesUI::NumText(double num) { return fmt::format("X{}", num); }

void PopupBoxYesUI::Show() {
  if (listQueue.empty()) return;
  gameObject().SetActive(true);
  isShowing = true;
  current = std::move(listQueue.front());
  listQueue.pop_front();
  _popupBoxType = PopupBoxType::Yes;
  if (lblInfo) lblInfo->SetText(current.info);
  if (lblNum) {
    lblNum->gameObject().SetActive(current.num > 0);
    if (current.num > 0) lblNum->SetText(NumText(current.num));
  }
  if (lblTitle) lblTitle->SetText(current.title);
  if (lblBtnYesText) lblBtnYesText->SetText(current.btnYesText);
  if (picIcon) picIcon->gameObject().SetActive(!current.isRawIcon);
  if (picRawIcon) picRawIcon->gameObject().SetActive(current.isRawIcon);
  if (current.isRawIcon) {
    if (picRawIcon) picRawIcon->SetTexture(current.rawIcon);
  } else if (picIcon) {
    std::shared_ptr<engine::Sprite> sprite = current.icon;
    // The name is looked up only when no sprite was given, so icon wins over iconName.
    if (!sprite && !current.iconName.empty()) sprite = ResourcesManager::GetSprite(current.iconName, true);
    picIcon->SetSprite(std::move(sprite));
  }
  const PopupBoxType own = OwnType();
  // A box already answered (playing its exit) takes no second answer.
  SetBtnFunc(btnYes.Get(), [self = engine::Ref<PopupBoxYesUI>(this), yesEvent = current.btnYesEvent, own] {
    if (!self || !self->isShowing) return;
    // The action runs while isShowing is still true, so a box of this type opened inside it is
    // queued, and the close on the next line brings it up.
    if (yesEvent) yesEvent();
    PopupBoxManager::Close(own);
  });
  FillMore(current);
}

void PopupBoxYesUI::Close(float time) {
  // Cleared first so that an empty queue leaves the view marked as answered; Show() sets it again
  // for a waiting box.
  isShowing = false;
  if (!listQueue.empty()) {
    Show();
    return;
  }
  PopupBoxUIBase::Close(time);
}
