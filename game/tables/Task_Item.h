/*
 * Describes one row of the Task_Item table: numbers are stored in the record, while texts are
 * looked up in the table's bytes by their position among the text fields.
 */
#pragma once
// Tasks; not read by the game.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Task_Item final : public TableRecord<Task_Item> {
 public:
  static constexpr std::string_view data_file = "Task_Item";

  int32_t ID = 0;
  // The index counts text fields and skips numbers, so Des is 1 although it is the fifth field.
  std::string_view TaskName() const { return Text(0); }
  int32_t Type = 0;
  int32_t Total = 0;
  std::string_view Des() const { return Text(1); }
  int32_t RewardType = 0;
  std::string_view RewardValue() const { return Text(2); }

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Task_Item>> Fields();
};

inline std::span<const TableField<Task_Item>> Task_Item::Fields() {
  // This order is the file layout, and moving a text entry also changes the index its accessor
  // needs.
  static constexpr TableField<Task_Item> fields[] = {
      {"ID", &Task_Item::ID},
      {"TaskName", &Task_Item::TaskName},
      {"Type", &Task_Item::Type},
      {"Total", &Task_Item::Total},
      {"Des", &Task_Item::Des},
      {"RewardType", &Task_Item::RewardType},
      {"RewardValue", &Task_Item::RewardValue},
  };
  return fields;
}
