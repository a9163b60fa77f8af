/*
 * Keeps the player's progress in fields that mirror the settings store, and drives a run from its
 * start through death and revive to its end. Item counts have no field and are read from the store
 * each time. The run's steps are passed on to PlayerControl, with isDie guarding death and revive.
 * EndGame may leave a reward box waiting, which OnBoxReward pays through SendReward and Cost, the
 * path that also tells listeners of the new count.
 */
#include "game/gameplay/PlayerInfo.h"

#include "engine/platform/Log.h"
#include "engine/time/Random.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/EventNames.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/PlayerPrefsTools.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/ResourcesManager.h"
#include "game/services/SoundManager.h"

namespace {

// Gives nullptr when there is no actor module, so currActor can be null and its users must allow
// for that.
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

// Stores even a lower score, so comparing it with the old best is up to the caller.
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
  // Reached only by a value outside the enum: 7 would give Item_7. Stored counts are found by
  // these names, so changing one loses the count kept under it.
  return "Item_" + std::to_string(static_cast<int>(type));
}

double PlayerInfo::GetItemType(ItemType type, double defValue) const {
  return PlayerPrefsTools::GetData(ItemKey(type), defValue);
}

void PlayerInfo::SetItemType(ItemType type, double value) { PlayerPrefsTools::SetData(ItemKey(type), value); }

void PlayerInfo::Cost(ItemType type, double value, bool isReset) {
  // Here value turns from the change into the new total: with 50 stored, -20 stores 30, while
  // isReset stores -20 itself.
  if (!isReset) value += GetItemType(type, 0);
  SetItemType(type, value);
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, type);
}

void PlayerInfo::OnActorEquip(const std::any& v) {
  // The pointer form of any_cast gives null instead of throwing, and it matches the exact type: a
  // payload of long is refused too.
  const int* id = std::any_cast<int>(&v);
  if (!id) {
    engine::log::Warning("OnActorEquip: the payload is not a skin id");
    return;
  }
  PlayerPrefsTools::SetData(PlayerPrefsKey::CurrActorID, *id);
  currActor = FindSkin(*id);
  PlayerControl::Instance().OnLoadActor(currActor);  // reloads the skin only during a run
}

bool PlayerInfo::WearForReplay(int skinId) {
  ActorDataItem* skin = FindSkin(skinId);
  if (!skin) return false;
  currActor = skin;
  return true;
}

void PlayerInfo::WearOwnSkin() { currActor = FindSkin(PlayerPrefsTools::GetData(PlayerPrefsKey::CurrActorID, 1)); }

void PlayerInfo::StartGame() {
  isDie = false;
  PlayerControl::Instance().StartGame();
  if (RunRecorder::getInstance().replaying()) return;  // a replay is no run of the player's
  gameCount += 1;
  Cost(ItemType::GameTotal, 1, false);
}

void PlayerInfo::OnDie() {
  if (isDie) return;
  isDie = true;
  SoundManager::getInstance().PlaySound(SoundName::TriggerBox, false);
  PlayerControl::Instance().OnPlayerDie();
}

void PlayerInfo::Restart() {
  if (!isDie) return;
  isDie = false;
  RunRecorder::getInstance().NoteRevive();
  PlayerControl::Instance().OnPlayerRestart();
}

void PlayerInfo::EndGame() {
  PlayerControl::Instance().EndGame();
  if (isShowBoxReward) return;  // the chance does not grow while a box waits
  // The first entry whose limit reaches gameCount adds its chance, so the order of the entries
  // matters. The sum carries over from run to run until a box is paid; past the last limit nothing
  // is added.
  for (const auto& [maxGames, chance] : GameConfig::DicBoxShowProbability) {
    if (maxGames >= gameCount) {
      boxShowProbability += chance;
      break;
    }
  }
  const int draw = engine::Random::Range(1, 101);
  // A sum of 0.25 gives 25, so draws 1 to 25 win.
  if (static_cast<int>(boxShowProbability * 100.0f) >= draw) {
    isShowBoxReward = true;
    boxRewardMultiple = engine::Random::Range(GameConfig::BoxRewardMultiple[0], GameConfig::BoxRewardMultiple[1] + 1);
  }
}

void PlayerInfo::OnBoxReward() {
  const int m = boxRewardMultiple;
  // Reset before the events below, so their listeners already see no waiting box.
  isShowBoxReward = false;
  boxShowProbability = 0;
  SendReward(ItemType::Gold, m * GameConfig::BoxRewardGoldValue, false);
  EventManager::Call(EventNames::OnBoxReward);
}

void PlayerInfo::SendReward(ItemType type, double value, bool isShowBox) {
  Cost(type, value, false);
  if (type == ItemType::Gold && isShowBox) GameScreens::Current().ShowRewardBox(type, value);
}

std::shared_ptr<engine::Sprite> PlayerInfo::GetItemIcon(ItemType type, const std::string& name) {
  switch (type) {
    case ItemType::Gold: return ResourcesManager::GetSprite(GameConfig::GoldImage, true);
    case ItemType::Diamond: return ResourcesManager::GetSprite(GameConfig::DiamondImage, true);
    default: return nullptr;
  }
}
