/*
 * Describes one segment-group record, made of a key, a text and a number, with Fields() giving
 * their order to the shared table code.
 */
#pragma once
// Endless-mode segment groups: full segment names separated by ",".
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class EndLessLevel_Group final : public TableRecord<EndLessLevel_Group> {
 public:
  static constexpr std::string_view data_file = "EndLessLevel_Group";

  int32_t ID = 0;
  std::string_view MapID() const { return Text(0); }
  // Follows a text of varying length, so its place in the file is found by stepping over MapID.
  int32_t Score = 0;

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<EndLessLevel_Group>> Fields();
};

inline std::span<const TableField<EndLessLevel_Group>> EndLessLevel_Group::Fields() {
  static constexpr TableField<EndLessLevel_Group> fields[] = {
      {"ID", &EndLessLevel_Group::ID},
      {"MapID", &EndLessLevel_Group::MapID},
      {"Score", &EndLessLevel_Group::Score},
  };
  return fields;
}
