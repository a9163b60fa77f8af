/*
 * Runs the home screen and switches between its tabs. The tab buttons, the gold button and Open
 * all end in OnMainBottomStateChange, which updates the tab looks, opens or closes the map and
 * endless panels and tells the host whether endless mode is on; the shop is a view of its own,
 * opened through the manager. The gold label is filled on Open and again when an item event
 * concerns gold, with the listener registered in OnActive and removed in OnDisActive.
 */
#include "game/ui/screens/Main.h"

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameTool.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/EndlessUI.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/screens/Setting.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/views/UIManager.h"

void BottomItem::Init(engine::Transform* tab, BottomState state) {
  tra = tab;
  bottomState = state;
  FindLooks(tab, "GroupNormal", "GroupSelect");
  engine::Transform* bg = tab ? tab->Find("GroupNormal/picBg") : nullptr;
  btn = bg ? bg->gameObject().GetComponent<engine::Button>() : nullptr;
  SetBtnFunc(btn.Get(), [state] {
    if (Main* view = UIManager::getInstance().GetView<Main>()) view->OnMainBottomStateChange(state, 0);
  });
}

void BottomItem::SetState(BottomState state) {
  ShowLooks(state == bottomState);
}

void Main::InitView() {
  UIBase::InitView();
  btnSetting = GetChildElement<engine::Button>("Setting");
  btnAddGold = GetChildElement<engine::Button>("btnAdd");
  lblGold = GetChildElement<engine::Label>("lblGold");
  main = GetChildElement<MainUI>("Map");
  endless = GetChildElement<EndlessUI>("Endless");
  groupGuide = GetChildElement<engine::GameObject>("picGuideMask");
  btnGuide = GetChildElement<engine::Button>("btnGuide");
  picStartMask = GetChildElement<engine::UiImage>("picStartMask");
  picLoadingMask = GetChildElement<engine::Button>("picLoadingMask");
  animator = gameObject().GetComponent<engine::Animator>();
  static constexpr const char* kTabs[] = {"Button1", "Button2", "Button3"};
  for (size_t i = 0; i < bottomItems.size(); ++i) {
    // kTabs and bottomStates are matched by position, so their order has to change together.
    bottomItems[i].Init(GetChildElement<engine::Transform>(kTabs[i]), bottomStates[i]);
    bottomItems[i].SetState(BottomState::Main);
  }
  SetBtnFunc(btnSetting.Get(), [] { UIManager::getInstance().Open<Setting>(); });
  SetBtnFunc(btnAddGold.Get(), [this] { OnMainBottomStateChange(BottomState::Shop, 1); });
  // The guide starts level 1 directly, whatever level was selected before.
  SetBtnFunc(btnGuide.Get(), [] {
    ScreenHost& host = ScreenHost::Current();
    host.SetSelectLevelId(1);
    host.SetGameState(ScreenGameState::Gameing);
  });
  // The template's call turns the guide's tips; binding it here adds the click sound.
  SetBtnFunc(GetChildElement<engine::Button>("btnGuideNext"), [] {});
  SetBtnFunc(picLoadingMask.Get(), [this] {
    if (animator) animator->Play("MainOpen");
    if (picLoadingMask) picLoadingMask->gameObject().SetActive(false);
  });
}

// OnDisActive has to name the same object and method as this Add for the listener to be taken off.
void Main::OnActive() { EventManager::Add(EventNames::ITEM_NUM_CHANGE, GameEvent::Of(this, &Main::ITEM_NUM_CHANGE)); }

void Main::OnDisActive() {
  EventManager::Remove(EventNames::ITEM_NUM_CHANGE, GameEvent::Of(this, &Main::ITEM_NUM_CHANGE));
}

void Main::Open(const ViewValues& values) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it does
  // not convert, so the tab must be passed as a BottomState and the shop tab as exactly an int.
  const auto* state = values.empty() ? nullptr : std::any_cast<BottomState>(&values[0]);
  const auto* tag = values.size() > 1 ? std::any_cast<int>(&values[1]) : nullptr;
  if (values.size() > 2) {
    if (const auto* loaded = std::any_cast<bool>(&values[2])) {
      // When the scene has just loaded, the mask stays up and pressing it plays MainOpen;
      // otherwise the animation plays at once. Without a third value neither is touched.
      if (picLoadingMask) picLoadingMask->gameObject().SetActive(*loaded);
      if (!*loaded && animator) animator->Play("MainOpen");
    }
  }
  if (picStartMask) picStartMask->gameObject().SetActive(false);
  if (groupGuide) groupGuide->SetActive(ScreenHost::Current().IsNewUserGuide());
  OnMainBottomStateChange(state ? *state : BottomState::Main, tag ? *tag : 0);
  RefreshGold();
}

void Main::OnMainBottomStateChange(BottomState bottomState, int tagState) {
  for (BottomItem& item : bottomItems) item.SetState(bottomState);
  ScreenHost& host = ScreenHost::Current();
  switch (bottomState) {
    case BottomState::Shop:
      // The shop leaves the host's endless flag as the last tab set it.
      if (main) main->Close();
      if (endless) endless->Close();
      UIManager::getInstance().Open<Shop>({static_cast<TagState>(tagState)});
      break;
    case BottomState::Main:
      if (endless) endless->Close();
      if (main) main->Open();
      host.SetEndless(false);
      break;
    case BottomState::Endless:
      if (main) main->Close();
      if (endless) endless->Open();
      host.SetEndless(true);
      break;
  }
}

void Main::ITEM_NUM_CHANGE(const std::any& value) {
  if (ScreenHost::Current().IsGoldItem(value)) RefreshGold();
}

void Main::RefreshGold() {
  if (lblGold) lblGold->SetText(GameTool::GoldToString(ScreenHost::Current().Gold()));
}

void Main::ShowStartMask() {
  if (picStartMask) picStartMask->gameObject().SetActive(true);
}
