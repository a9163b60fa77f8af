/*
 * Runs one cell of the skin page: InitView finds the widgets and binds the buttons, then
 * RefreshItem copies a ScreenSkin into actorData and derives every visible part from it. Button
 * presses go to ScreenHost, and picking a cell goes through the OnSelectShopItem event, so cells
 * never touch each other directly. Unlock records the unlock first, plays the animation, then
 * refreshes and selects the cell.
 */
#include "game/ui/screens/ShopGroupItem.h"

#include <fmt/format.h>

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/core/TypeName.h"
#include "game/services/ResourcesManager.h"
#include "game/ui/screens/OfferButton.h"
#include "game/ui/views/GameToolUi.h"

namespace {

// Does nothing for a widget the template lacks. The branch is chosen at compile time: a GameObject
// is switched itself, a component through its object.
template <class T>
void SetOn(const engine::Ref<T>& c, bool on) {
  if (!c) return;
  if constexpr (std::is_same_v<T, engine::GameObject>) c->SetActive(on);
  else c->gameObject().SetActive(on);
}

}  // namespace

ShopGroupItem* ShopGroupItem::Create(engine::Transform& parent) {
  return ResourcesManager::Instantiate<ShopGroupItem>(TypeName<ShopGroupItem>(), GameConfig::UIItemPath, &parent);
}

void ShopGroupItem::InitView() {
  // Must come first: it fills objDic, which each GetChildElement below reads.
  UIBase::InitView();
  lblName = GetChildElement<engine::Label>("Title");
  lblDes = GetChildElement<engine::Label>("Des");
  picIcon = GetChildElement<engine::UiImage>("Role");
  sequenceFrame = GetChildElement<SequenceFrame>("Role");
  objEquipTip = GetChildElement<engine::GameObject>("Equip");
  objSelect = GetChildElement<engine::GameObject>("Chosse");
  objLockTip = GetChildElement<engine::GameObject>("Lock");
  btnEquip = GetChildElement<engine::Button>("btnEquip");
  btnVideo = GetChildElement<engine::Button>("btnVideo");
  btnGold = GetChildElement<engine::Button>("btnGold");
  btnSelect = GetChildElement<engine::Button>("btnSelect");
  if (btnGold) {
    // Searched under the button, not in objDic, which keeps a single object per name and could
    // return another button's "Text".
    if (engine::Transform* t = btnGold->transform().Find("Text")) lblGold = t->gameObject().GetComponent<engine::Label>();
  }
  btnEquiped = GetChildElement<engine::GameObject>("btnEquiped");
  objMilestone = GetChildElement<engine::GameObject>("Milestone");
  if (objMilestone) {
    if (engine::Transform* t = objMilestone->transform().Find("lbl")) lblMilestone = t->gameObject().GetComponent<engine::Label>();
  }
  unlockTween = GetChildElement<engine::Animator>("Lock");

  SetBtnFunc(btnSelect.Get(), [this] { Select(); });
  SetBtnFunc(btnEquip.Get(), [this] {
    // Handlers test actorData at the time of the press, so one binding serves whichever skin the
    // cell currently holds.
    if (!actorData.IsUnlock || actorData.IsEquip) return;
    ScreenHost::Current().EquipSkin(actorData.id);
    Select();
  });
  engine::Ref<ShopGroupItem> self(this);
  SetBtnFunc(btnVideo.Get(), [this, self] {
    if (actorData.IsUnlock || actorData.isGoldPrice || !actorData.condition.empty()) return;
    ScreenHost::Current().ShowVideo(ScreenVideo::GetActor, [self] {
      // Checked again when the reward arrives: the cell may be gone or the skin unlocked by then.
      if (self && !self->actorData.IsUnlock) self->Unlock();
    });
  });
  SetBtnFunc(btnGold.Get(), [this] {
    if (actorData.IsUnlock || !actorData.isGoldPrice) return;
    ScreenHost& host = ScreenHost::Current();
    // Read before Unlock, which may refresh actorData at once when no animation can play.
    const double cost = GameTool::ToDouble(actorData.CurrencyCost);
    // Holding exactly the price is enough: 500 gold buys a skin costing 500.
    if (host.Gold() >= cost) {
      Unlock();
      host.TakeGold(cost);
    } else {
      ScreenHost::Current().ShowTip(GameConfig::ShortageOfGold);
    }
  });
}

// Listens only while the cell is active; OnDisActive must remove the same two handlers.
void ShopGroupItem::OnActive() {
  EventManager::Add(EventNames::OnActorEquip, GameEvent::Of(this, &ShopGroupItem::OnActorEquip));
  EventManager::Add(EventNames::OnSelectShopItem, GameEvent::Of(this, &ShopGroupItem::OnSelectChange));
}

void ShopGroupItem::OnDisActive() {
  EventManager::Remove(EventNames::OnActorEquip, GameEvent::Of(this, &ShopGroupItem::OnActorEquip));
  EventManager::Remove(EventNames::OnSelectShopItem, GameEvent::Of(this, &ShopGroupItem::OnSelectChange));
}

void ShopGroupItem::RefreshItem(const ScreenSkin& skin, bool isNormalSelect) {
  // Drops an unlock animation still running, so its finish cannot act on the data set below.
  if (unlockTween) {
    unlockTween->onStateFinished = nullptr;
    unlockTween->Stop();
  }
  actorData = skin;
  gameObject().SetName(fmt::format("Skin{}", skin.id));  // scripts find a skin's cell by this
  if (lblName) lblName->SetText(skin.Name);
  if (lblDes) lblDes->SetText(skin.Des);
  if (lblGold) lblGold->SetText(skin.CurrencyCost);
  if (btnGold)
    if (auto* offer = btnGold->gameObject().GetComponent<GoldButton>()) offer->price = GameTool::ToDouble(skin.CurrencyCost);
  SetOn(objEquipTip, skin.IsEquip);
  SetOn(objLockTip, !skin.IsUnlock);
  // True forces the highlight on; false keeps the current one and never clears it.
  if (isNormalSelect) isSelect = true;
  // Needs the new actorData, since it also redraws the picture from it.
  SetIsSelect(isSelect);
  SetOn(btnEquiped, skin.IsUnlock && skin.IsEquip);
  SetOn(btnEquip, skin.IsUnlock && !skin.IsEquip);
  SetOn(btnGold, !skin.IsUnlock && skin.isGoldPrice);
  const bool earned = !skin.condition.empty();
  // Video is the fallback price: a locked skin with no gold price and an empty condition shows
  // btnVideo, and neither btnGold nor objMilestone.
  SetOn(btnVideo, !skin.IsUnlock && !skin.isGoldPrice && !earned);
  SetOn(objMilestone, !skin.IsUnlock && earned);
  if (lblMilestone) lblMilestone->SetText(skin.condition);
}

void ShopGroupItem::SetIsSelect(bool value) {
  isSelect = value;
  SetOn(objSelect, value);
  ShowPicture();
}

// The first icon is the still; the rest are the frames the picked cell plays. Frames
// load only once a cell is picked.
void ShopGroupItem::ShowPicture() {
  std::vector<std::shared_ptr<engine::Sprite>> shown;
  // An unpicked cell stops after icon 0; icons that fail to load are skipped.
  for (size_t i = 0; i < actorData.ListIcon.size() && (isSelect || i == 0); ++i)
    if (auto sprite = ResourcesManager::GetSprite(actorData.ListIcon[i], false)) shown.push_back(std::move(sprite));
  // With four icons loaded in a picked cell, the still is dropped and three frames play; a lone
  // icon stays as the picture.
  if (shown.size() > 1) shown.erase(shown.begin());
  if (picIcon) {
    if (!shown.empty()) picIcon->SetSprite(shown.front());
    picIcon->SetColor(actorData.IsUnlock ? engine::Color::White() : kLockedTint);
  }
  if (sequenceFrame) sequenceFrame->Play(std::move(shown));
}

// Every active cell receives the picked id, so one call highlights the match and clears the
// others. The event must carry an int; anything else deselects.
void ShopGroupItem::OnSelectChange(const std::any& id) {
  const int* selected = std::any_cast<int>(&id);
  SetIsSelect(selected && *selected == actorData.id);
}

// Ignores the event's value and reads this cell's own skin again, so both the newly equipped cell
// and the previous one update. Selection is kept.
void ShopGroupItem::OnActorEquip(const std::any&) {
  if (auto skin = ScreenHost::Current().Skin(actorData.id)) RefreshItem(*skin, false);
}

void ShopGroupItem::Select() const { EventManager::Call(EventNames::OnSelectShopItem, actorData.id); }

void ShopGroupItem::Unlock() {
  // Hides the ways to pay or equip while the animation plays.
  SetOn(btnEquip, false);
  SetOn(btnGold, false);
  SetOn(btnVideo, false);
  SetOn(objMilestone, false);
  ScreenHost::Current().UnlockSkin(actorData.id);
  // Keeps the local copy in step, so the gold and video handlers refuse another press before the
  // refresh.
  actorData.IsUnlock = true;
  engine::Ref<ShopGroupItem> self(this);
  auto finish = [self] {
    if (!self) return;
    const auto skin = ScreenHost::Current().Skin(self->actorData.id);
    // Falls back to the local copy, already marked unlocked, if the host has no such skin.
    self->RefreshItem(skin ? *skin : self->actorData, false);
    self->Select();
  };
  // Without an active animator no end of state would arrive, so the cell finishes immediately.
  if (!unlockTween || !unlockTween->gameObject().activeInHierarchy()) {
    finish();
    return;
  }
  // Refreshing clears onStateFinished, which owns this lambda: run a copy.
  unlockTween->onStateFinished = [finish](const std::string&) {
    auto run = finish;
    run();
  };
  unlockTween->Play("Unlock");
}
