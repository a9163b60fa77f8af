/*
 * Describes one colour scheme record as a field list that the record macro expands, looked up by
 * ID.
 */
#pragma once
// Colour schemes; colours are RRGGBBAA hex texts.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/TableRecord.h"

// After ID and GroupName come thirteen colours, all kept as text: "FF000080" is red at about half
// opacity.
#define CC_COLOR_GROUP_ITEM_FIELDS(INT, FLOAT, TEXT) \
  INT(ID) TEXT(GroupName) TEXT(LeftWallColor) TEXT(RightWallColor) TEXT(CannonFixed) \
  TEXT(CannonRotation) TEXT(CannonMobile) TEXT(CannonAuto) TEXT(BgColor) TEXT(BgBeforeColor) \
  TEXT(BoxColor) TEXT(IceColor) TEXT(TrackColor) TEXT(GoldColor) TEXT(ActorColor)

class ColorGroup_Item final : public TableRecord<ColorGroup_Item> {
 public:
  static constexpr std::string_view data_file = "ColorGroup_Item";

  CC_TABLE_FIELDS(ColorGroup_Item, CC_COLOR_GROUP_ITEM_FIELDS)

  int32_t GetKey() const { return ID; }
};

#undef CC_COLOR_GROUP_ITEM_FIELDS
