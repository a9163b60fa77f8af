/*
 * Describes one text record with its English and Chinese versions.
 */
#pragma once
// Translated texts by id.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// The key is lower-case id here; des sits before the translations and keeps its place in the
// order.
#define CC_LANGUAGE_ITEM_FIELDS(INT, FLOAT, TEXT) INT(id) TEXT(des) TEXT(english) TEXT(chinese)

class Language_Item final : public TableRecord<Language_Item> {
 public:
  static constexpr std::string_view data_file = "Language_Item";

  CC_TABLE_FIELDS(Language_Item, CC_LANGUAGE_ITEM_FIELDS)

  int32_t GetKey() const { return id; }
};

#undef CC_LANGUAGE_ITEM_FIELDS
