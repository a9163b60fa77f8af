/*
 * Gives one translated entry, an integer key and three texts, which are viewed in the table's
 * bytes rather than copied.
 */
#pragma once
// Translated texts by id.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Language_Item final : public TableRecord<Language_Item> {
 public:
  static constexpr std::string_view data_file = "Language_Item";

  int32_t id = 0;
  std::string_view des() const { return Text(0); }
  std::string_view english() const { return Text(1); }
  std::string_view chinese() const { return Text(2); }

  // Ids that do not rise strictly through the file still work, but make the model build a sorted
  // index, where the last of any repeated id wins.
  int32_t GetKey() const { return id; }
  static std::span<const TableField<Language_Item>> Fields();
};

inline std::span<const TableField<Language_Item>> Language_Item::Fields() {
  static constexpr TableField<Language_Item> fields[] = {
      {"id", &Language_Item::id},
      {"des", &Language_Item::des},
      {"english", &Language_Item::english},
      {"chinese", &Language_Item::chinese},
  };
  return fields;
}
