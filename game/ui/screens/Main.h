#pragma once
// The home screen: bottom tabs (shop, level map, endless), the gold counter, settings,
// the first-play guide and the two masks around loading and starting a level.
#include <any>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/TabItem.h"
#include "game/ui/views/UIBase.h"

enum class BottomState : int32_t { Shop = 0, Main = 1, Endless = 2 };

class MainUI;
class EndlessUI;

// One tab of the bottom bar. Its button sits under "GroupNormal", so the selected tab
// cannot be pressed again.
class BottomItem : public TabItem {
 public:
  engine::Ref<engine::Transform> tra;
  BottomState bottomState = BottomState::Main;
  engine::Ref<engine::Button> btn;

  void Init(engine::Transform* tab, BottomState state);
  void SetState(BottomState state);
};

class Main : public UIBase {
 public:
  engine::Ref<engine::Button> btnSetting;
  engine::Ref<engine::Button> btnAddGold;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<MainUI> main;
  engine::Ref<EndlessUI> endless;
  engine::Ref<engine::GameObject> groupGuide;
  engine::Ref<engine::Button> btnGuide;
  engine::Ref<engine::UiImage> picStartMask;
  engine::Ref<engine::Button> picLoadingMask;
  engine::Ref<engine::Animator> animator;
  std::array<BottomItem, 3> bottomItems;
  static constexpr std::array<BottomState, 3> bottomStates = {BottomState::Shop, BottomState::Main,
                                                              BottomState::Endless};

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  // values: [0] BottomState, [1] optional shop tab (int), [2] optional "scene just loaded".
  void Open(const ViewValues& values) override;

  void OnMainBottomStateChange(BottomState bottomState, int tagState);
  void ITEM_NUM_CHANGE(const std::any& value);
  void ShowStartMask();

 private:
  void RefreshGold();
};
