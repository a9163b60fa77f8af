/*
 * Describes one enemy record, mixing whole numbers, fractions and texts, looked up by ID.
 */
#pragma once
// Enemy tuning; shipped for completeness, not read by the game.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// INT and FLOAT both take four bytes, so swapping them would still walk the file correctly but
// give wrong values.
#define CC_ENEMY_ITEM_FIELDS(INT, FLOAT, TEXT) \
  INT(ID) INT(Type) FLOAT(AttackAngle) FLOAT(AttackDistance) FLOAT(VisualAngle) FLOAT(VisualDistance) \
  FLOAT(VisualDistance1) FLOAT(VisualDistance2) FLOAT(ListenRangeA) FLOAT(ListenRangeB) INT(Hp) \
  FLOAT(MoveSpeed) FLOAT(SearchSpeed) FLOAT(VigilanceMoveSpeed) FLOAT(PreDistance) INT(AttackDamage) \
  FLOAT(AttackCD) TEXT(Reward) TEXT(IdleAni) TEXT(MoveAni) TEXT(AttackAni)

class Enemy_Item final : public TableRecord<Enemy_Item> {
 public:
  static constexpr std::string_view data_file = "Enemy_Item";

  CC_TABLE_FIELDS(Enemy_Item, CC_ENEMY_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_ENEMY_ITEM_FIELDS
