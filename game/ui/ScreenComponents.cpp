/*
 * Registers the UI component types under their names, so that they can be created through the
 * component registry. Screens are also registered with UIManager, while child views and plain
 * components go to the registry alone. RegisterScreenComponents is the single entry point and ends
 * by registering the sequence frame component.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/RegisterGameplay.h"
#include "game/ui/BattleUI.h"
#include "game/ui/Box.h"
#include "game/ui/EndlessUI.h"
#include "game/ui/GameResult.h"
#include "game/ui/GoldText.h"
#include "game/ui/LoadSceneUI.h"
#include "game/ui/Main.h"
#include "game/ui/MainItem.h"
#include "game/ui/MainUI.h"
#include "game/ui/Restart.h"
#include "game/ui/Setting.h"
#include "game/ui/Shop.h"
#include "game/ui/ShopGroupItem.h"
#include "game/ui/UIManager.h"

namespace {

// For views that UIManager opens and closes by type; T must have an isMaxLayer member, which is
// exposed as a field.
template <class T>
void AddView(engine::ComponentRegistry& r, const char* name) {
  r.Add<T>(name).Field("isMaxLayer", &T::isMaxLayer);
  UIManager::getInstance().RegisterView<T>();
}

// For views that live inside a screen: UIManager is not told about them here.
template <class T>
void AddChildView(engine::ComponentRegistry& r, const char* name) {
  r.Add<T>(name);
}

}  // namespace

void RegisterScreenComponents(engine::ComponentRegistry& r) {
  AddView<Main>(r, "Main");
  AddView<BattleUI>(r, "BattleUI");
  AddView<GameResult>(r, "GameResult");
  AddView<Restart>(r, "Restart");
  AddView<Shop>(r, "Shop");
  AddView<Box>(r, "Box");
  AddView<Setting>(r, "Setting");
  AddView<LoadSceneUI>(r, "LoadSceneUI");
  AddChildView<MainUI>(r, "MainUI");
  AddChildView<EndlessUI>(r, "EndlessUI");
  AddChildView<MainItem>(r, "MainItem");
  AddChildView<ShopGroupItem>(r, "ShopGroupItem");
  // GroupItem's item list is exposed by name as a field, so the string and the member must stay in
  // step.
  r.Add<GroupItem>("GroupItem").Field("mItemList", &GroupItem::mItemList);
  r.Add<GoldText>("GoldText");
  RegisterSequenceFrameComponent(r);
}
