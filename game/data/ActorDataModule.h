#pragma once
// The ball skins: each skin's record, its saved unlocked and equipped flags, its
// bonus attributes and its icon names. Skin 1 is owned and worn from the first start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataItemBase.h"
#include "game/data/DataModuleBase.h"
#include "game/tables/LocalModelManager.h"

enum class AttributeType : int32_t {
  Score = 0,  // endless-mode score bonus
  Gold = 1,   // extra coins per coin picked up
};

// How a skin is unlocked; CurrencyCost is the gold, the videos, the level to clear, the
// endless best to reach or the stars to collect over the levels.
enum class CurrencyType : int32_t { Gold = 0, Video = 1, Level = 2, EndlessBest = 3, Stars = 4 };

// How far the player has got, for the skins earned by play.
struct Milestones {
  std::function<bool(int)> isCleared;  // by level id
  double endlessBest = 0;
  int stars = 0;  // over every level
};

class ActorDataItem : public DataItemBase {
 public:
  // Settings keys: prefix + skin id, stored as bools.
  static constexpr std::string_view unlockKey = "IsUnlock_key_";
  static constexpr std::string_view equipKey = "IsEquip_key_";
  // A skin's name and description in the player's language are the texts with these
  // ids plus the skin id; the table's own Name and Des stand in where there is none.
  static constexpr int kNameText = 3000;
  static constexpr int kDesText = 3500;

  explicit ActorDataItem(const Actor_Item& record);

  const Actor_Item& DataTemp() const { return dataTemp; }
  std::string Name() const;
  std::string Des() const;
  bool IsUnlock() const { return isUnlock; }
  bool IsEquip() const { return isEquip; }
  // Setting a flag stores it at once.
  void SetIsUnlock(bool value);
  void SetIsEquip(bool value);
  CurrencyType GetCurrencyType() const { return currencyType; }
  // Earned by play rather than bought: a level cleared, an endless best or stars.
  bool IsMilestone() const {
    return currencyType == CurrencyType::Level || currencyType == CurrencyType::EndlessBest ||
           currencyType == CurrencyType::Stars;
  }

  // Unlocks once, logging "skinunlock" with the id; an unlocked skin is left alone.
  void Unlock();
  void Equip(bool value) { SetIsEquip(value); }

  // A consumer that finds a type uses 1 + its value as the factor or amount.
  std::map<AttributeType, float> DicAttribute;
  std::vector<std::string> ListIcon;

 private:
  void ReadAttributes();

  const Actor_Item& dataTemp;
  bool isUnlock = false;
  bool isEquip = false;
  CurrencyType currencyType = CurrencyType::Gold;
};

class ActorDataModule final : public DataModuleBase {
 public:
  static constexpr std::string_view ModuleName = "ActorDataModule";

  explicit ActorDataModule(std::shared_ptr<LocalModelManager> tables);
  std::string GetName() const override { return std::string(ModuleName); }

  // nullptr for an id no row has.
  ActorDataItem* GetData(int id) const;
  void Unlock(int id);
  // Makes `id` the only equipped skin among the unlocked ones (locked skins keep their
  // flag) and raises "OnActorEquip" with the id. Does not check that it is unlocked.
  void Equip(int id);
  // Unlocks every milestone skin whose milestone is reached: its level cleared, or an
  // endless best or a star total at or above its figure.
  void UnlockReached(const Milestones& reached);

  std::map<int, ActorDataItem*> dicData;
  // Every skin in table order, the shop's order (owns them).
  std::vector<std::unique_ptr<ActorDataItem>> listData;

 private:
  std::shared_ptr<LocalModelManager> tables_;
};
