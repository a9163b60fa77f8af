/*
 * Describes one language record, looked up by ID.
 */
#pragma once
// Selectable languages.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// EnumIndex is a separate number from ID, and GetKey uses ID, so don't pass one for the other.
#define CC_LANGUAGE_CONFIG_FIELDS(INT, FLOAT, TEXT) INT(ID) INT(EnumIndex) TEXT(Name) TEXT(NationalFlag) TEXT(Font)

class Language_Config final : public TableRecord<Language_Config> {
 public:
  static constexpr std::string_view data_file = "Language_Config";

  CC_TABLE_FIELDS(Language_Config, CC_LANGUAGE_CONFIG_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_LANGUAGE_CONFIG_FIELDS
