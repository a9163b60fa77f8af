/*
 * Offers gold for watching a video. Open shows the amount and plays the opening animation; the
 * video button asks ScreenHost for the video, whose reward callback pays out and closes the box,
 * while the close button closes it without paying.
 */
#include "game/ui/screens/Box.h"

#include <fmt/format.h>

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIManager.h"

void Box::InitView() {
  UIBase::InitView();
  if (auto* gold = GetChildElement<engine::Transform>("PicGold")) {
    if (engine::Transform* text = gold->Find("Text")) lblRewardGold = text->gameObject().GetComponent<engine::Label>();
  }
  btnVido = GetChildElement<engine::Button>("BtnAD");
  btnClose = GetChildElement<engine::Button>("PicClose");
  picCloseMask = GetChildElement<engine::UiImage>("picCloseMask");
  animator = gameObject().GetComponent<engine::Animator>();
  SetBtnFunc(btnVido.Get(), [] {
    ScreenHost::Current().ShowVideo(ScreenVideo::BoxReward, [] {
      ScreenHost::Current().OnBoxReward();
      UIManager::getInstance().Close<Box>();
    });
  });
  SetBtnFunc(btnClose.Get(), [] { UIManager::getInstance().Close<Box>(); });
}

void Box::Open(const ViewValues&) {
  if (animator) animator->Play("BoxOpen");
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  // With a multiple of 2 and a base of 300 gold, the box offers 600.
  const double gold = ScreenHost::Current().BoxRewardMultiple() * GameConfig::BoxRewardGoldValue;
  if (lblRewardGold) lblRewardGold->SetText(fmt::format("+{}", GameTool::GoldToString(gold)));
}

void Box::Close(float) {
  // The mask covers the exit; Open takes it off again, so a reopened box does not start masked.
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  if (animator) animator->Play("BoxClose");
  // The view has to stay up for the whole closing animation, so the fixed length is passed on and
  // the caller's time is ignored.
  UIBase::Close(kCloseTime);
}
