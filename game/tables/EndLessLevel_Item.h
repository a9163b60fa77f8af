/*
 * Describes one endless stage record, looked up by ID.
 */
#pragma once
// Endless-mode stages: group ids separated by "," and a score multiplier.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// GroupID is one text for several groups: "3,7" names groups 3 and 7. Scoure is the multiplier.
#define CC_END_LESS_LEVEL_ITEM_FIELDS(INT, FLOAT, TEXT) INT(ID) TEXT(GroupID) INT(Scoure)

class EndLessLevel_Item final : public TableRecord<EndLessLevel_Item> {
 public:
  static constexpr std::string_view data_file = "EndLessLevel_Item";

  CC_TABLE_FIELDS(EndLessLevel_Item, CC_END_LESS_LEVEL_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_END_LESS_LEVEL_ITEM_FIELDS
