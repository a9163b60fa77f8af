/*
 * Describes one selectable language as two numbers followed by three texts. Fields() gives that
 * order to the shared table code, and the text accessors count from 0 after both numbers.
 */
#pragma once
// Selectable languages.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Language_Config final : public TableRecord<Language_Config> {
 public:
  static constexpr std::string_view data_file = "Language_Config";

  int32_t ID = 0;
  // Separate from ID: lookups by key go through GetKey, so this value finds the right record only
  // where the two are equal.
  int32_t EnumIndex = 0;
  std::string_view Name() const { return Text(0); }
  std::string_view NationalFlag() const { return Text(1); }
  std::string_view Font() const { return Text(2); }

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Language_Config>> Fields();
};

inline std::span<const TableField<Language_Config>> Language_Config::Fields() {
  static constexpr TableField<Language_Config> fields[] = {
      {"ID", &Language_Config::ID},
      {"EnumIndex", &Language_Config::EnumIndex},
      {"Name", &Language_Config::Name},
      {"NationalFlag", &Language_Config::NationalFlag},
      {"Font", &Language_Config::Font},
  };
  return fields;
}
