#include "game/gameplay/PlayerInfo.h"

#include "engine/platform/Log.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"

namespace {

ActorDataItem* FindSkin(int id) {
  ActorDataModule* skins = DataModuleManger::GetActorDataModule();
  return skins ? skins->GetData(id) : nullptr;
}

}  // namespace

void PlayerInfo::Init() {
  currLevelId = PlayerPrefsTools::GetData(PlayerPrefsKey::CurrLevel, 1);
  selectLevelId = PlayerPrefsTools::GetData(PlayerPrefsKey::SelectLevelId, 1);
  endLessBestScore = PlayerPrefsTools::GetData(PlayerPrefsKey::EndLessBestScore, 0.0);
  currActor = FindSkin(PlayerPrefsTools::GetData(PlayerPrefsKey::CurrActorID, 1));
  const GameEvent handler = GameEvent::Of(this, &PlayerInfo::OnActorEquip);
  EventManager::Remove(EventNames::OnActorEquip, handler);  // a second Init must not subscribe twice
  EventManager::Add(EventNames::OnActorEquip, handler);
}

void PlayerInfo::SetCurrLevelId(int id) {
  currLevelId = id;
  PlayerPrefsTools::SetData(PlayerPrefsKey::CurrLevel, id);
}

void PlayerInfo::SetSelectLevelId(int id) {
  selectLevelId = id;
  PlayerPrefsTools::SetData(PlayerPrefsKey::SelectLevelId, id);
}

void PlayerInfo::SetEndLessBestScore(double score) {
  endLessBestScore = score;
  PlayerPrefsTools::SetData(PlayerPrefsKey::EndLessBestScore, score);
}

std::string PlayerInfo::ItemKey(ItemType type) {
  switch (type) {
    case ItemType::Gold: return "Item_Gold";
    case ItemType::Diamond: return "Item_Diamond";
    case ItemType::GameTotal: return "Item_GameTotal";
  }
  return "Item_" + std::to_string(static_cast<int>(type));
}

double PlayerInfo::GetItemType(ItemType type, double defValue) const {
  return PlayerPrefsTools::GetData(ItemKey(type), defValue);
}

void PlayerInfo::SetItemType(ItemType type, double value) { PlayerPrefsTools::SetData(ItemKey(type), value); }

void PlayerInfo::Cost(ItemType type, double value, bool isReset) {
  if (!isReset) value += GetItemType(type, 0);
  SetItemType(type, value);
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, type);
}

void PlayerInfo::OnActorEquip(const std::any& v) {
  const int* id = std::any_cast<int>(&v);
  if (!id) {
    engine::log::Warning("OnActorEquip: the payload is not a skin id");
    return;
  }
  PlayerPrefsTools::SetData(PlayerPrefsKey::CurrActorID, *id);
  currActor = FindSkin(*id);
}
