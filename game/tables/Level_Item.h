#pragma once
// Normal levels: segment numbers separated by "|", start and end segment lists joined by ";".
// A level's new idea and its hint card are in a table of our own (LevelIdea_Item.h).
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

#define CC_LEVEL_ITEM_FIELDS(INT, FLOAT, TEXT) \
  INT(ID) INT(Index) INT(PreconditionID) TEXT(Name) TEXT(MapID) TEXT(StartAndEndMap) INT(ColorGroup)

class Level_Item final : public TableRecord<Level_Item> {
 public:
  static constexpr std::string_view data_file = "Level_Item";

  CC_TABLE_FIELDS(Level_Item, CC_LEVEL_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_LEVEL_ITEM_FIELDS
