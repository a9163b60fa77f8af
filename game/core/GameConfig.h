#pragma once
// Built-in constants: resource folders (each ends with "/" and is joined to an asset
// name by concatenation), sprite names, tip ids and the small economy tables.
#include <array>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/RunWide.h"

struct GameConfig {
  static constexpr const char* UIViewPath = "Prefab/UI/View/";
  static constexpr const char* UIItemPath = "Prefab/UI/View/Item/";
  static constexpr const char* GameObjPath = "Prefab/Game/";
  static constexpr const char* UIImagePath = "Texture/UI/";
  static constexpr const char* ImagePath = "Texture/";
  static constexpr const char* SoundPath = "Sound/";
  static constexpr const char* EffectPath = "Prefab/Effect/";
  static constexpr const char* MapPath = "Rush_map/";
  static constexpr const char* ActorPath = "Prefab/Game/Actor/";
  static constexpr const char* BuffDataTemp = "BuffDataTemp";
  static constexpr const char* GoldImage = "U_Z_zhujiemian019";
  static constexpr const char* DiamondImage = "U_zhujiemian_019";
  static constexpr const char* ShortageOfGold = "ShortageOfGold";
  static constexpr const char* NoVido = "NoVido";
  // The storage refused the save (full, or blocked by the browser): told once a run.
  static constexpr const char* SaveRefused = "SaveRefused";
  // A replay code or link that cannot be played: another version's, damaged; one of a
  // level the player has not reached (it plays, and unlocks nothing).
  static constexpr const char* ReplayOtherVersion = "ReplayOtherVersion";
  static constexpr const char* ReplayDamaged = "ReplayDamaged";
  static constexpr const char* ReplayLockedLevel = "ReplayLockedLevel";
  // The texts (Language_Item ids) those tips show.
  static constexpr int ShortageOfGoldText = 1028;
  static constexpr int NoVidoText = 1029;
  static constexpr int SaveRefusedText = 1201;
  static constexpr int ReplayOtherVersionText = 1301;
  static constexpr int ReplayDamagedText = 1302;
  static constexpr int ReplayLockedLevelText = 1303;

  static constexpr int CloseTweenGroupIndex = 999;
  static constexpr double ShopGoldValue = 700.0;       // free-gold video in the shop
  static constexpr double BoxRewardGoldValue = 300.0;  // per unit of the box multiplier
  static constexpr double ReviveGoldValue = 100.0;  // the revive screen's price, paid only with more

  // Interstitial settings by range of games played; INT_MAX closes the last range.
  static inline bool IsInsertVideoOpen = true;
  static inline int InsertOpenNum = 1;
  static inline std::vector<std::pair<std::array<int, 2>, int>> DicInsertVideoConfig = {
      {{0, 5}, 5}, {{5, 30}, 3}, {{30, INT_MAX}, 2}};

  // Inclusive bounds of the reward-box multiplier.
  static inline std::array<int, 2> BoxRewardMultiple = {2, 5};
  // Walked in this order: the first key not below the number of games played gives
  // the chance of a reward box.
  static inline std::vector<std::pair<int, float>> DicBoxShowProbability = {{3, 0.2f}, {5, 0.3f}, {INT_MAX, 1.0f}};

  // Next entry of ListGameResultRewardGold to offer on the result screen; run only.
  static inline size_t GameResultRewardGoldIndex = 0;
  static inline std::vector<int> ListGameResultRewardGold = {700, 200, 500, 200, 700};
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kGameConfigStaticsReset = engine::EnrolReset([] { GameConfig::GameResultRewardGoldIndex = 0; });
