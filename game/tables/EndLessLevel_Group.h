/*
 * Describes one segment group record, looked up by ID.
 */
#pragma once
// Endless-mode segment groups: full segment names separated by ",".
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// MapID holds the whole list in one text, so "a,b" is two segments and the reader must split it.
#define CC_END_LESS_LEVEL_GROUP_FIELDS(INT, FLOAT, TEXT) INT(ID) TEXT(MapID) INT(Score)

class EndLessLevel_Group final : public TableRecord<EndLessLevel_Group> {
 public:
  static constexpr std::string_view data_file = "EndLessLevel_Group";

  CC_TABLE_FIELDS(EndLessLevel_Group, CC_END_LESS_LEVEL_GROUP_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_END_LESS_LEVEL_GROUP_FIELDS
