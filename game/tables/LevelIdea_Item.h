#pragma once
// A table of our own beside Level_Item, which keeps the seven fields of its layout: the
// levels that bring a new idea, keyed by level id, with the idea's name (what the
// level's hint shows, e.g. "turning" or "gates") and the text id of its hint card.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class LevelIdea_Item final : public TableRecord<LevelIdea_Item> {
 public:
  static constexpr std::string_view data_file = "LevelIdea_Item";

  int32_t ID = 0;  // the level id
  std::string_view Idea() const { return Text(0); }
  int32_t Hint = 0;  // Language_Item id of the hint card's line (0: none)

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<LevelIdea_Item>> Fields();
};

inline std::span<const TableField<LevelIdea_Item>> LevelIdea_Item::Fields() {
  static constexpr TableField<LevelIdea_Item> fields[] = {
      {"ID", &LevelIdea_Item::ID},
      {"Idea", &LevelIdea_Item::Idea},
      {"Hint", &LevelIdea_Item::Hint},
  };
  return fields;
}
