/*
 * Runs the two-tab shop. InitView wires the tabs and pages, and both Open and a tab press end in
 * OnShopTagStateChange, which shows one page, refreshes it and starts or stops the one-second
 * countdown task. Skin and gold figures are read from ScreenHost at each refresh, while the cells
 * built for skins are kept and reused. Closing by the button hands UIManager a callback that opens
 * the main screen.
 */
#include "game/ui/screens/Shop.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/GameToolLanguage.h"
#include "game/ui/views/ButtonBinder.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/screens/ShopGroupItem.h"
#include "game/ui/views/UIManager.h"

namespace {

// Returns null both for a null parent and for a path that isn't found, so a template lacking the
// element leaves an empty reference that later code tests.
engine::GameObject* ChildObject(engine::Transform* t, const char* path) {
  engine::Transform* c = t ? t->Find(path) : nullptr;
  return c ? &c->gameObject() : nullptr;
}

void CloseComplete() { UIManager::getInstance().Open<Main>({BottomState::Main}); }

// The free-gold count under the button: "XXX left today", "More in XXX".
constexpr int kLeftTodayText = 2013;
constexpr int kMoreInText = 2014;

// Puts value in place of the first "XXX" and leaves a text without one unchanged: "XXX left today"
// with "3" becomes "3 left today".
void Replace(std::string& text, const std::string& value) {
  if (const size_t at = text.find("XXX"); at != std::string::npos) text.replace(at, 3, value);
}

}  // namespace

void TagItem::Init(engine::Transform* tab, TagState state) {
  transform = tab;
  tagState = state;
  groupSelect = ChildObject(tab, "Select");
  groupNormal = ChildObject(tab, "Normal");
  btnTag = tab ? tab->gameObject().GetComponent<engine::Button>() : nullptr;
  // The handler captures only the tab's state and looks the shop up at press time, so it holds no
  // pointer to this TagItem. It passes false because the shop is already open and no opening
  // animation should play.
  SetBtnFunc(btnTag.Get(), [state] {
    if (Shop* shop = UIManager::getInstance().GetView<Shop>()) shop->OnShopTagStateChange(state, false);
  });
}

void TagItem::SetTagState(TagState tag) {
  if (groupSelect) groupSelect->SetActive(tag == tagState);
  if (groupNormal) groupNormal->SetActive(tag != tagState);
}

void GroupInfo::Init(engine::Transform* page) {
  transform = page;
  content = page ? page->Find("Scroll View/Viewport/Content") : nullptr;
}

// Cell j shows skin j, so cells are reused by position and new ones are made only past the end of
// the list. Hiding all the cells first keeps surplus ones out of sight: with 5 cells and 3 skins,
// cells 3 and 4 stay hidden.
void GroupInfo::OnRefresh() {
  for (auto& cell : listItem) {
    if (cell) cell->gameObject().SetActive(false);
  }
  const std::vector<ScreenSkin> skins = ScreenHost::Current().Skins();
  for (size_t j = 0; j < skins.size(); ++j) {
    if (j < listItem.size() && listItem[j]) {
      listItem[j]->gameObject().SetActive(true);
      // False leaves the cell's highlight as it is, so a refresh doesn't move the player's
      // selection.
      listItem[j]->RefreshItem(skins[j], false);
      continue;
    }
    if (!content) return;
    ShopGroupItem* cell = ShopGroupItem::Create(*content);
    // If one cell can't be made the loop ends, and the skins after it are not shown until a later
    // refresh.
    if (!cell) return;
    GameTool::InitTrans(cell->transform());
    // Only the very first cell starts highlighted, and only when it is created.
    cell->RefreshItem(skins[j], j == 0);
    listItem.emplace_back(cell);
  }
}

void CoinBox::Init(engine::Transform* page) {
  transform = page;
  engine::Transform* info = page ? page->Find("CoinInfo") : nullptr;
  lblGold = info ? info->gameObject().GetComponent<engine::Label>() : nullptr;
  engine::Transform* free = page ? page->Find("BtnFree") : nullptr;
  btnFree = free ? free->gameObject().GetComponent<engine::Button>() : nullptr;
  engine::Transform* left = page ? page->Find("lblFreeLeft") : nullptr;
  lblLeft = left ? left->gameObject().GetComponent<engine::Label>() : nullptr;
  SetBtnFunc(btnFree.Get(), [] {
    // The count is tested before the video and again by TakeFreeGold after it, since it may change
    // while the video plays. Gold is paid only when a video was counted.
    if (ScreenHost::Current().FreeGoldLeft() <= 0) return;
    ScreenHost::Current().ShowVideo(ScreenVideo::GetShopGold, [] {
      ScreenHost& host = ScreenHost::Current();
      if (host.TakeFreeGold()) host.SendGold(GameConfig::ShopGoldValue);
      // The shop is looked up anew because it may no longer be there when the reward arrives.
      if (Shop* shop = UIManager::getInstance().GetView<Shop>()) shop->coinBox.RefreshLeft();
    });
  });
}

void CoinBox::OnRefresh() {
  if (lblGold) lblGold->SetText(GameTool::GoldToString(GameConfig::ShopGoldValue));
  RefreshLeft();
}

void CoinBox::RefreshLeft() {
  const ScreenHost& host = ScreenHost::Current();
  const int left = host.FreeGoldLeft();
  if (btnFree) btnFree->SetInteractable(left > 0);
  if (!lblLeft) return;
  std::string text;
  if (left > 0) {
    text = GameToolLanguage::ToLangeuage(kLeftTodayText);
    Replace(text, std::to_string(left));
  } else {
    // A negative time is shown as zero.
    const int64_t s = std::max<int64_t>(0, host.SecondsToMoreFreeGold());
    text = GameToolLanguage::ToLangeuage(kMoreInText);
    // Hours are not wrapped into days. For s = 3725: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 =
    // 5, giving "01:02:05".
    Replace(text, fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60));
  }
  lblLeft->SetText(text);
}

void Shop::InitView() {
  UIBase::InitView();
  static constexpr const char* kTabs[] = {"Tag1", "Tag2"};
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
  // The pointer form of any_cast yields null for a value of another type, so a missing or foreign
  // first value opens the skin page.
  const auto* tag = values.empty() ? nullptr : std::any_cast<TagState>(&values[0]);
  if (picCloseMask) picCloseMask->gameObject().SetActive(false);
  OnShopTagStateChange(tag ? *tag : TagState::Tag1, true);
}

// Switches pages for both opening and tab presses; isOpen only decides whether an opening
// animation plays. curTag is kept so that Close can choose the matching closing animation.
void Shop::OnShopTagStateChange(TagState tag, bool isOpen) {
  curTag = tag;
  for (TagItem& item : tagItems) item.SetTagState(tag);
  if (groupInfo.transform) groupInfo.transform->gameObject().SetActive(tag == TagState::Tag1);
  if (coinBox.transform) coinBox.transform->gameObject().SetActive(tag == TagState::Tag2);
  // The old countdown is stopped before a new one may start; otherwise repeated presses on the
  // coin tab would leave several loops running.
  if (leftTask) engine::Tasks().Stop(leftTask);
  leftTask = {};
  if (tag == TagState::Tag2) {
    if (isOpen && animator) animator->Play("ShopCoinOpen");
    coinBox.OnRefresh();
    leftTask = engine::Tasks().Start(YieldRefreshLeft(engine::Ref<Shop>(this)), &gameObject());
  } else {
    if (isOpen && animator) animator->Play("ShopOpen");
    // Must come before the refresh, so that skins just earned are drawn as unlocked.
    ScreenHost::Current().UnlockReachedSkins();
    groupInfo.OnRefresh();
  }
}

// Real time: the count's clock runs on whatever the game's time scale is.
engine::Task Shop::YieldRefreshLeft(engine::Ref<Shop> self) {
  // Waits first because OnRefresh has just drawn the count. The reference is tested again after
  // the wait, as the shop may have gone meanwhile. Each pass also sets the button, so it becomes
  // pressable by itself once the host reports videos left.
  while (self) {
    co_await engine::WaitForSecondsRealtime{1};
    if (self) self->coinBox.RefreshLeft();
  }
}

void Shop::Close(float) {
  if (picCloseMask) picCloseMask->gameObject().SetActive(true);
  // Played by the page now showing, which may differ from the one the shop opened on.
  if (animator) animator->Play(curTag == TagState::Tag2 ? "ShopCoinClose" : "ShopClose");
  UIBase::Close(kCloseTime);
}
