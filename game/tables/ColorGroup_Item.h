/*
 * Maps one colour-scheme record: a numeric key, then a group name and thirteen colour texts. The
 * accessors hand out views by text index and Fields() lists the same order for the shared table
 * code, so the two have to change together. Nothing here parses a colour; a caller gets the raw
 * text and converts it.
 */
#pragma once
// Colour schemes; colours are RRGGBBAA hex texts.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

class ColorGroup_Item final : public TableRecord<ColorGroup_Item> {
 public:
  static constexpr std::string_view data_file = "ColorGroup_Item";

  int32_t ID = 0;
  std::string_view GroupName() const { return Text(0); }
  std::string_view LeftWallColor() const { return Text(1); }
  std::string_view RightWallColor() const { return Text(2); }
  std::string_view CannonFixed() const { return Text(3); }
  std::string_view CannonRotation() const { return Text(4); }
  std::string_view CannonMobile() const { return Text(5); }
  std::string_view CannonAuto() const { return Text(6); }
  std::string_view BgColor() const { return Text(7); }
  std::string_view BgBeforeColor() const { return Text(8); }
  std::string_view BoxColor() const { return Text(9); }
  std::string_view IceColor() const { return Text(10); }
  std::string_view TrackColor() const { return Text(11); }
  std::string_view GoldColor() const { return Text(12); }
  // The fourteen texts use indexes 0 to 13, one less than their place in Fields(), where ID is
  // entry 0: ActorColor is entry 14 and text 13.
  std::string_view ActorColor() const { return Text(13); }

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<ColorGroup_Item>> Fields();
};

inline std::span<const TableField<ColorGroup_Item>> ColorGroup_Item::Fields() {
  // Static storage lets the returned span outlive the call; a plain local array would leave it
  // dangling.
  static constexpr TableField<ColorGroup_Item> fields[] = {
      {"ID", &ColorGroup_Item::ID},
      {"GroupName", &ColorGroup_Item::GroupName},
      {"LeftWallColor", &ColorGroup_Item::LeftWallColor},
      {"RightWallColor", &ColorGroup_Item::RightWallColor},
      {"CannonFixed", &ColorGroup_Item::CannonFixed},
      {"CannonRotation", &ColorGroup_Item::CannonRotation},
      {"CannonMobile", &ColorGroup_Item::CannonMobile},
      {"CannonAuto", &ColorGroup_Item::CannonAuto},
      {"BgColor", &ColorGroup_Item::BgColor},
      {"BgBeforeColor", &ColorGroup_Item::BgBeforeColor},
      {"BoxColor", &ColorGroup_Item::BoxColor},
      {"IceColor", &ColorGroup_Item::IceColor},
      {"TrackColor", &ColorGroup_Item::TrackColor},
      {"GoldColor", &ColorGroup_Item::GoldColor},
      {"ActorColor", &ColorGroup_Item::ActorColor},
  };
  return fields;
}
