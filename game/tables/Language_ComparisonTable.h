#pragma once
// Texts in every language, by text id: the game reads the languages beyond English and
// Chinese here (Language_Item holds those two).
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Language_ComparisonTable final : public TableRecord<Language_ComparisonTable> {
 public:
  static constexpr std::string_view data_file = "Language_ComparisonTable";

  int32_t id = 0;
  std::string_view notes() const { return Text(0); }
  std::string_view english() const { return Text(1); }
  std::string_view chinese() const { return Text(2); }
  std::string_view italian() const { return Text(3); }
  std::string_view spanish() const { return Text(4); }
  std::string_view turkish() const { return Text(5); }
  std::string_view arabic() const { return Text(6); }
  std::string_view india() const { return Text(7); }
  std::string_view portuguese() const { return Text(8); }
  std::string_view traditionalchinese() const { return Text(9); }
  std::string_view german() const { return Text(10); }
  std::string_view french() const { return Text(11); }
  std::string_view korean() const { return Text(12); }
  std::string_view japanese() const { return Text(13); }
  std::string_view russian() const { return Text(14); }
  // The text in the language of that LanguageType value (0 English ... 13 Russian, the
  // columns' order); empty for a value beyond them.
  std::string_view In(int language) const {
    return language >= 0 && language < 14 ? Text(static_cast<size_t>(language) + 1) : std::string_view{};
  }

  int32_t GetKey() const { return id; }
  static std::span<const TableField<Language_ComparisonTable>> Fields();
};

inline std::span<const TableField<Language_ComparisonTable>> Language_ComparisonTable::Fields() {
  static constexpr TableField<Language_ComparisonTable> fields[] = {
      {"id", &Language_ComparisonTable::id},
      {"notes", &Language_ComparisonTable::notes},
      {"english", &Language_ComparisonTable::english},
      {"chinese", &Language_ComparisonTable::chinese},
      {"italian", &Language_ComparisonTable::italian},
      {"spanish", &Language_ComparisonTable::spanish},
      {"turkish", &Language_ComparisonTable::turkish},
      {"arabic", &Language_ComparisonTable::arabic},
      {"india", &Language_ComparisonTable::india},
      {"portuguese", &Language_ComparisonTable::portuguese},
      {"traditionalchinese", &Language_ComparisonTable::traditionalchinese},
      {"german", &Language_ComparisonTable::german},
      {"french", &Language_ComparisonTable::french},
      {"korean", &Language_ComparisonTable::korean},
      {"japanese", &Language_ComparisonTable::japanese},
      {"russian", &Language_ComparisonTable::russian},
  };
  return fields;
}
