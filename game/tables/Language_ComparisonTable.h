#pragma once
// Texts in every language; not read by the game.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/tables/TableRecord.h"

class Language_ComparisonTable final : public TableRecord<Language_ComparisonTable> {
 public:
  static constexpr std::string_view data_file = "Language_ComparisonTable";

  int32_t id = 0;
  std::string notes;
  std::string english;
  std::string chinese;
  std::string italian;
  std::string spanish;
  std::string turkish;
  std::string arabic;
  std::string india;
  std::string portuguese;
  std::string traditionalchinese;
  std::string german;
  std::string french;
  std::string korean;
  std::string japanese;
  std::string russian;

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
