/*
 * Describes one skin record as a field list that the record macro expands, looked up by ID.
 */
#pragma once
// Ball skins.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// CurrencyCost is text although CurrencyType is a number, so a price needs parsing.
#define CC_ACTOR_ITEM_FIELDS(INT, FLOAT, TEXT) \
  INT(ID) TEXT(Name) TEXT(Des) TEXT(Attribute) INT(CurrencyType) TEXT(CurrencyCost) TEXT(PrefabName) \
  TEXT(ImageName)

class Actor_Item final : public TableRecord<Actor_Item> {
 public:
  static constexpr std::string_view data_file = "Actor_Item";

  CC_TABLE_FIELDS(Actor_Item, CC_ACTOR_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_ACTOR_ITEM_FIELDS
