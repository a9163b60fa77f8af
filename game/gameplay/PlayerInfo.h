#pragma once
// The player's persistent record: the furthest and the selected level, the equipped
// skin, the item counts and the endless best score, all in the settings store; plus
// the run's unsaved state (death flag, runs since launch, the waiting reward box).
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/SingleBase.h"
#include "game/data/LevelProgress.h"

class ActorDataItem;
namespace engine {
class Sprite;
}

enum class ItemType : int32_t { Gold = 0, Diamond = 1, GameTotal = 2 };

class PlayerInfo : public SingleBase<PlayerInfo>, public LevelProgress {
 public:
  // Reads the stored fields (defaults: levels 1, skin 1, best score 0), takes the
  // equipped skin from the skin data and follows "OnActorEquip". Called once at
  // start-up, after the data modules are registered.
  void Init();

  int CurrLevelId() const override { return currLevelId; }
  void SetCurrLevelId(int id) override;
  int SelectLevelId() const override { return selectLevelId; }
  void SetSelectLevelId(int id);
  double EndLessBestScore() const { return endLessBestScore; }
  void SetEndLessBestScore(double score);

  // nullptr when the stored skin id names no skin.
  ActorDataItem* CurrActor() const { return currActor; }
  bool IsDie() const { return isDie; }
  int GameCount() const { return gameCount; }
  bool IsShowBoxReward() const { return isShowBoxReward; }
  int BoxRewardMultiple() const { return boxRewardMultiple; }

  // The stored count ("Item_" + type name), or defValue when absent.
  double GetItemType(ItemType type, double defValue) const;
  // Stores the count; no event.
  void SetItemType(ItemType type, double value);
  // Adds `value` (negative spends) or, with isReset, sets it; then raises
  // "ITEM_NUM_CHANGE" with the type. Callers check a spend is covered.
  void Cost(ItemType type, double value, bool isReset);

  // "OnActorEquip": the payload is the equipped skin's id (int).
  void OnActorEquip(const std::any& v);

  // A run starts: the ball is alive, its run begins, the run is counted.
  // A replay wears the skin it was recorded with (its gold bonus counts), unsaved: the
  // next Init wears the player's own again. False when no such skin exists.
  bool WearForReplay(int skinId);
  void WearOwnSkin();
  void StartGame();
  // The ball dies, once: a second call before the revive does nothing.
  void OnDie();
  // Revive into the last cannon; nothing while the ball is alive.
  void Restart();
  // The run ends (the result screen opens); may draw a reward box for later.
  void EndGame();
  // Pays the waiting box (multiple x 300 gold) and resets its chance.
  void OnBoxReward();
  // Adds `value`; for gold with isShowBox, the reward notice box (GameScreens).
  void SendReward(ItemType type, double value, bool isShowBox);
  // The UI icon of gold or diamonds; nullptr for other types. `name` is unused.
  static std::shared_ptr<engine::Sprite> GetItemIcon(ItemType type, const std::string& name);
  float BoxShowProbability() const { return boxShowProbability; }

 private:
  friend class SingleBase<PlayerInfo>;
  PlayerInfo() = default;

  static std::string ItemKey(ItemType type);

  int currLevelId = 1;
  int selectLevelId = 1;
  ActorDataItem* currActor = nullptr;
  double endLessBestScore = 0;
  bool isDie = false;
  int gameCount = 0;
  bool isShowBoxReward = false;
  int boxRewardMultiple = 1;
  float boxShowProbability = 0;
};
