/*
 * Lays out one enemy record: seventeen four-byte numbers, then four texts. The numbers are decoded
 * into members, while the texts are viewed in place through their index, and Fields() names both
 * kinds in one order for the shared table code.
 */
#pragma once
// Enemy tuning; shipped for completeness, not read by the game.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Enemy_Item final : public TableRecord<Enemy_Item> {
 public:
  static constexpr std::string_view data_file = "Enemy_Item";

  int32_t ID = 0;
  int32_t Type = 0;
  // Integers and floats both take four bytes in the file, so giving a member the wrong one of the
  // two types would not shift the fields after it; its bits would just be misread. A stored 1.5
  // would come out as the integer 1069547520.
  float AttackAngle = 0;
  float AttackDistance = 0;
  float VisualAngle = 0;
  float VisualDistance = 0;
  float VisualDistance1 = 0;
  float VisualDistance2 = 0;
  float ListenRangeA = 0;
  float ListenRangeB = 0;
  int32_t Hp = 0;
  float MoveSpeed = 0;
  float SearchSpeed = 0;
  float VigilanceMoveSpeed = 0;
  float PreDistance = 0;
  int32_t AttackDamage = 0;
  float AttackCD = 0;
  // The first text comes after 17 numbers of 4 bytes, so it starts 68 bytes into the fields, or 70
  // into the record with its 2-byte length.
  std::string_view Reward() const { return Text(0); }
  std::string_view IdleAni() const { return Text(1); }
  std::string_view MoveAni() const { return Text(2); }
  std::string_view AttackAni() const { return Text(3); }

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Enemy_Item>> Fields();
};

inline std::span<const TableField<Enemy_Item>> Enemy_Item::Fields() {
  static constexpr TableField<Enemy_Item> fields[] = {
      {"ID", &Enemy_Item::ID},
      {"Type", &Enemy_Item::Type},
      {"AttackAngle", &Enemy_Item::AttackAngle},
      {"AttackDistance", &Enemy_Item::AttackDistance},
      {"VisualAngle", &Enemy_Item::VisualAngle},
      {"VisualDistance", &Enemy_Item::VisualDistance},
      {"VisualDistance1", &Enemy_Item::VisualDistance1},
      {"VisualDistance2", &Enemy_Item::VisualDistance2},
      {"ListenRangeA", &Enemy_Item::ListenRangeA},
      {"ListenRangeB", &Enemy_Item::ListenRangeB},
      {"Hp", &Enemy_Item::Hp},
      {"MoveSpeed", &Enemy_Item::MoveSpeed},
      {"SearchSpeed", &Enemy_Item::SearchSpeed},
      {"VigilanceMoveSpeed", &Enemy_Item::VigilanceMoveSpeed},
      {"PreDistance", &Enemy_Item::PreDistance},
      {"AttackDamage", &Enemy_Item::AttackDamage},
      {"AttackCD", &Enemy_Item::AttackCD},
      {"Reward", &Enemy_Item::Reward},
      {"IdleAni", &Enemy_Item::IdleAni},
      {"MoveAni", &Enemy_Item::MoveAni},
      {"AttackAni", &Enemy_Item::AttackAni},
  };
  return fields;
}
