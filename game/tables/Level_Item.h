#pragma once
// Normal levels: segment numbers separated by "|", start and end segment lists joined by ";".
// A level's new idea and its hint card are in a table of our own (LevelIdea_Item.h).
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Level_Item final : public TableRecord<Level_Item> {
 public:
  static constexpr std::string_view data_file = "Level_Item";

  int32_t ID = 0;
  int32_t Index = 0;
  int32_t PreconditionID = 0;
  std::string_view Name() const { return Text(0); }
  std::string_view MapID() const { return Text(1); }
  std::string_view StartAndEndMap() const { return Text(2); }
  int32_t ColorGroup = 0;

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Level_Item>> Fields();
};

inline std::span<const TableField<Level_Item>> Level_Item::Fields() {
  static constexpr TableField<Level_Item> fields[] = {
      {"ID", &Level_Item::ID},
      {"Index", &Level_Item::Index},
      {"PreconditionID", &Level_Item::PreconditionID},
      {"Name", &Level_Item::Name},
      {"MapID", &Level_Item::MapID},
      {"StartAndEndMap", &Level_Item::StartAndEndMap},
      {"ColorGroup", &Level_Item::ColorGroup},
  };
  return fields;
}
