/*
 * Runs the shop's two pages, skins on Tag1 and free gold on Tag2. Both Open and a tab press end in
 * OnShopTagStateChange, which marks the tabs, shows one page, hides the other and refreshes the
 * one shown. The chosen tab is kept in curTag so that Close can play the matching animation. Once
 * closed by its button, the shop leads back to the main screen.
 */
#include "game/ui/screens/Shop.h"

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/screens/ShopGroupItem.h"
#include "game/ui/views/UIManager.h"

namespace {

void CloseComplete() { UIManager::getInstance().Open<Main>({BottomState::Main}); }

}  // namespace

void TagItem::Init(engine::Transform* tab, TagState state) {
  transform = tab;
  tagState = state;
  FindLooks(tab, "Normal", "Select");
  btnTag = tab ? tab->gameObject().GetComponent<engine::Button>() : nullptr;
  SetBtnFunc(btnTag.Get(), [state] {
    // The shop is looked up at press time and may be absent. False means the page changes without
    // replaying the opening animation.
    if (Shop* shop = UIManager::getInstance().GetView<Shop>()) shop->OnShopTagStateChange(state, false);
  });
}

void TagItem::SetTagState(TagState tag) {
  ShowLooks(tag == tagState);
}

void GroupInfo::Init(engine::Transform* page) {
  transform = page;
  content = page ? page->Find("Scroll View/Viewport/Content") : nullptr;
}

void GroupInfo::OnRefresh() {
  // Cells are kept between refreshes, so all are hidden first and only those with a skin come
  // back: 6 cells and 4 skins leave the last two hidden.
  for (auto& cell : listItem) {
    if (cell) cell->gameObject().SetActive(false);
  }
  const std::vector<ScreenSkin> skins = ScreenHost::Current().Skins();
  for (size_t j = 0; j < skins.size(); ++j) {
    if (j < listItem.size() && listItem[j]) {
      listItem[j]->gameObject().SetActive(true);
      listItem[j]->RefreshItem(skins[j], false);
      continue;
    }
    if (!content) return;
    ShopGroupItem* cell = ShopGroupItem::Create(*content);
    if (!cell) return;
    GameTool::InitTrans(cell->transform());
    cell->RefreshItem(skins[j], j == 0);
    // Kept in skin order, so the next refresh can reuse cell j for skin j.
    listItem.emplace_back(cell);
  }
}

void CoinBox::Init(engine::Transform* page) {
  transform = page;
  engine::Transform* info = page ? page->Find("CoinInfo") : nullptr;
  lblGold = info ? info->gameObject().GetComponent<engine::Label>() : nullptr;
  engine::Transform* free = page ? page->Find("BtnFree") : nullptr;
  btnFree = free ? free->gameObject().GetComponent<engine::Button>() : nullptr;
  SetBtnFunc(btnFree.Get(), [] {
    // The gold is paid in the reward callback, not on the press. The label in OnRefresh reads the
    // same ShopGoldValue, so the amount shown is the amount paid.
    ScreenHost::Current().ShowVideo(ScreenVideo::GetShopGold,
                                    [] { ScreenHost::Current().SendGold(GameConfig::ShopGoldValue); });
  });
}

void CoinBox::OnRefresh() {
  if (lblGold) lblGold->SetText(GameTool::GoldToString(GameConfig::ShopGoldValue));
}

void Shop::InitView() {
  UIBase::InitView();
  static constexpr const char* kTabs[] = {"Tag1", "Tag2"};
  // Names and states are paired by index, so kTabs needs an entry for each tab item.
  for (size_t i = 0; i < tagItems.size(); ++i)
    tagItems[i].Init(GetChildElement<engine::Transform>(kTabs[i]), tagStates[i]);
  btnClose = GetChildElement<engine::Button>("Close");
  groupInfo.Init(GetChildElement<engine::Transform>("GroupInfo"));
  coinBox.Init(GetChildElement<engine::Transform>("CoinBOX"));
  animator = gameObject().GetComponent<engine::Animator>();
  picCloseMask = GetChildElement<engine::UiImage>("picCloseMask");
  SetBtnFunc(btnClose.Get(), [] { UIManager::getInstance().Close<Shop>(&CloseComplete, 0); });
}

void Shop::Open(const ViewValues& values) {
  // The pointer form of any_cast gives null on a value of another type instead of throwing, so an
  // empty list or a foreign value both open Tag1.
  const auto* tag = values.empty() ? nullptr : std::any_cast<TagState>(&values[0]);
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  OnShopTagStateChange(tag ? *tag : TagState::Tag1, true);
}

void Shop::OnShopTagStateChange(TagState tag, bool isOpen) {
  curTag = tag;
  for (TagItem& item : tagItems) item.SetTagState(tag);
  if (groupInfo.transform) groupInfo.transform->gameObject().SetActive(tag == TagState::Tag1);
  if (coinBox.transform) coinBox.transform->gameObject().SetActive(tag == TagState::Tag2);
  if (tag == TagState::Tag2) {
    if (isOpen && animator) animator->Play("ShopCoinOpen");
    coinBox.OnRefresh();
  } else {
    if (isOpen && animator) animator->Play("ShopOpen");
    // Must come before the refresh, which reads the skin list; otherwise a skin just earned would
    // still show as locked.
    ScreenHost::Current().UnlockReachedSkins();
    groupInfo.OnRefresh();
  }
}

void Shop::Close(float) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  // The page showing at the time picks the animation, whichever tab the shop was opened on.
  if (animator) animator->Play(curTag == TagState::Tag2 ? "ShopCoinClose" : "ShopClose");
  UIBase::Close(kCloseTime);
}
