#pragma once
// Translated texts by id.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/tables/TableRecord.h"

class Language_Item final : public TableRecord<Language_Item> {
 public:
  static constexpr std::string_view data_file = "Language_Item";

  int32_t id = 0;
  std::string des;
  std::string english;
  std::string chinese;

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
