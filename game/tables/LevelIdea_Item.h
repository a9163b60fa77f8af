#pragma once
// A table of our own beside Level_Item, which keeps the seven fields of its layout: the
// levels that bring a new idea, keyed by level id, with the idea's name (what the
// level's hint shows, e.g. "turning" or "gates") and the text id of its hint card.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// ID: the level id
// Hint: Language_Item id of the hint card's line (0: none)
#define CC_LEVEL_IDEA_ITEM_FIELDS(INT, FLOAT, TEXT) INT(ID) TEXT(Idea) INT(Hint)

class LevelIdea_Item final : public TableRecord<LevelIdea_Item> {
 public:
  static constexpr std::string_view data_file = "LevelIdea_Item";

  CC_TABLE_FIELDS(LevelIdea_Item, CC_LEVEL_IDEA_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_LEVEL_IDEA_ITEM_FIELDS
