/*
 * Describes one endless-stage record to the shared table code; the group ids stay one unsplit
 * text, so callers cut it at the commas themselves.
 */
#pragma once
// Endless-mode stages: group ids separated by "," and a score multiplier.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class EndLessLevel_Item final : public TableRecord<EndLessLevel_Item> {
 public:
  static constexpr std::string_view data_file = "EndLessLevel_Item";

  int32_t ID = 0;
  std::string_view GroupID() const { return Text(0); }
  // Fields() lists this member under the same spelling, so a rename has to touch both places.
  int32_t Scoure = 0;

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<EndLessLevel_Item>> Fields();
};

inline std::span<const TableField<EndLessLevel_Item>> EndLessLevel_Item::Fields() {
  static constexpr TableField<EndLessLevel_Item> fields[] = {
      {"ID", &EndLessLevel_Item::ID},
      {"GroupID", &EndLessLevel_Item::GroupID},
      {"Scoure", &EndLessLevel_Item::Scoure},
  };
  return fields;
}
