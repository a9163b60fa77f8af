#pragma once
// Colour schemes; colours are RRGGBBAA hex texts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/tables/TableRecord.h"

class ColorGroup_Item final : public TableRecord<ColorGroup_Item> {
 public:
  static constexpr std::string_view data_file = "ColorGroup_Item";

  int32_t ID = 0;
  std::string GroupName;
  std::string LeftWallColor;
  std::string RightWallColor;
  std::string CannonFixed;
  std::string CannonRotation;
  std::string CannonMobile;
  std::string CannonAuto;
  std::string BgColor;
  std::string BgBeforeColor;
  std::string BoxColor;
  std::string IceColor;
  std::string TrackColor;
  std::string GoldColor;
  std::string ActorColor;

  int32_t GetKey() const { return ID; }
  static std::span<const TableField<ColorGroup_Item>> Fields();
};

inline std::span<const TableField<ColorGroup_Item>> ColorGroup_Item::Fields() {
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
