/*
 * Describes one ball-skin record to the shared table code: two numbers held as members, six texts
 * looked up by index, and Fields() listing them all in order. The texts are views into the loaded
 * table's bytes or a repaired copy, so they last no longer than those bytes.
 */
#pragma once
// Ball skins.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class Actor_Item final : public TableRecord<Actor_Item> {
 public:
  static constexpr std::string_view data_file = "Actor_Item";

  int32_t ID = 0;
  std::string_view Name() const { return Text(0); }
  std::string_view Des() const { return Text(1); }
  std::string_view Attribute() const { return Text(2); }
  int32_t CurrencyType = 0;
  // Text indexes count texts alone: CurrencyType sits between Attribute (2) and this one (3)
  // without using up an index.
  std::string_view CurrencyCost() const { return Text(3); }
  std::string_view PrefabName() const { return Text(4); }
  std::string_view ImageName() const { return Text(5); }

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<Actor_Item>> Fields();
};

inline std::span<const TableField<Actor_Item>> Actor_Item::Fields() {
  static constexpr TableField<Actor_Item> fields[] = {
      {"ID", &Actor_Item::ID},
      {"Name", &Actor_Item::Name},
      {"Des", &Actor_Item::Des},
      {"Attribute", &Actor_Item::Attribute},
      {"CurrencyType", &Actor_Item::CurrencyType},
      {"CurrencyCost", &Actor_Item::CurrencyCost},
      {"PrefabName", &Actor_Item::PrefabName},
      {"ImageName", &Actor_Item::ImageName},
  };
  return fields;
}
