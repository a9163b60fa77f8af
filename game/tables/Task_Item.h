/*
 * Defines a seven-field record from one field list, keyed by ID.
 */
#pragma once
// Tasks; not read by the game.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// This order is the file's order, so moving an entry would misread existing files. The shortest
// record takes 2 + 4*4 + 3*2 = 24 bytes.
#define CC_TASK_ITEM_FIELDS(INT, FLOAT, TEXT) \
  INT(ID) TEXT(TaskName) INT(Type) INT(Total) TEXT(Des) INT(RewardType) TEXT(RewardValue)

class Task_Item final : public TableRecord<Task_Item> {
 public:
  static constexpr std::string_view data_file = "Task_Item";

  CC_TABLE_FIELDS(Task_Item, CC_TASK_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_TASK_ITEM_FIELDS
