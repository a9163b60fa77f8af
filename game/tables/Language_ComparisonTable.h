#pragma once
// Texts in every language, by text id: the game reads the languages beyond English and
// Chinese here (Language_Item holds those two).
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

#define CC_LANGUAGE_COMPARISON_TABLE_FIELDS(INT, FLOAT, TEXT) \
  INT(id) TEXT(notes) TEXT(english) TEXT(chinese) TEXT(italian) TEXT(spanish) TEXT(turkish) \
  TEXT(arabic) TEXT(india) TEXT(portuguese) TEXT(traditionalchinese) TEXT(german) TEXT(french) \
  TEXT(korean) TEXT(japanese) TEXT(russian)

class Language_ComparisonTable final : public TableRecord<Language_ComparisonTable> {
 public:
  static constexpr std::string_view data_file = "Language_ComparisonTable";

  CC_TABLE_FIELDS(Language_ComparisonTable, CC_LANGUAGE_COMPARISON_TABLE_FIELDS)

  // The text in the language of that LanguageType value (0 English ... 13 Russian, the
  // columns' order); empty for a value beyond them.
  std::string_view In(int language) const {
    return language >= 0 && language < 14 ? Text(static_cast<size_t>(language) + 1) : std::string_view{};
  }

  int32_t GetKey() const { return id; }
};

#undef CC_LANGUAGE_COMPARISON_TABLE_FIELDS
