// The shipped colour schemes keep the course readable in every one of them, for
// players who see no hue too: what kills the ball and what it aims at stand out from
// the background, the cannon kinds stay apart in greyscale, light and dark schemes are
// both offered, no scheme is another turned round the hue wheel, and ice is told from
// a wall by its pattern whatever the colours (tools/coursegen/colours.py writes them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/render/ShapeRasterizer.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/DataTestSupport.h"
#include "game/data/LanguageManager.h"
#include "game/tables/TableBytesSource.h"
#include "tests/support/Contrast.h"

namespace {

struct Part {
  const char* field;
  std::string_view (ColorGroup_Item::*get)() const;
};

const Part kParts[] = {{"LeftWallColor", &ColorGroup_Item::LeftWallColor},   {"RightWallColor", &ColorGroup_Item::RightWallColor},
                       {"CannonFixed", &ColorGroup_Item::CannonFixed},       {"CannonRotation", &ColorGroup_Item::CannonRotation},
                       {"CannonMobile", &ColorGroup_Item::CannonMobile},     {"CannonAuto", &ColorGroup_Item::CannonAuto},
                       {"BgColor", &ColorGroup_Item::BgColor},               {"BgBeforeColor", &ColorGroup_Item::BgBeforeColor},
                       {"BoxColor", &ColorGroup_Item::BoxColor},             {"IceColor", &ColorGroup_Item::IceColor},
                       {"TrackColor", &ColorGroup_Item::TrackColor},         {"GoldColor", &ColorGroup_Item::GoldColor},
                       {"ActorColor", &ColorGroup_Item::ActorColor}};

class ColourGroupsTest : public DataTest {
 protected:
  ColourGroupsTest() {
    SetTableBytesSource({});  // the real files under assets/
    LanguageManager::SetNormalLanguage();
    DataModuleManger::getInstance().RegisterDataModule();
  }
  static std::vector<const ColorGroup_Item*> Groups() {
    std::vector<const ColorGroup_Item*> out;
    for (const auto& [id, group] : DataModuleManger::GetColorGroupDataModule()->dicData) out.push_back(&group->DataTemp());
    return out;
  }
};

TEST_F(ColourGroupsTest, SixteenSchemesWithLightAndDarkBackgrounds) {
  const auto groups = Groups();
  EXPECT_GE(groups.size(), 16u);
  int light = 0, dark = 0;
  for (const ColorGroup_Item* g : groups) {
    const double l = contrast::Luminance(g->BgColor());
    light += l >= 0.4;
    dark += l <= 0.05;
  }
  EXPECT_GE(light, 4);
  EXPECT_GE(dark, 4);
}

// 3:1, the guideline for shapes that carry meaning: the frame and the deadly walls
// that end a flight, the cannons aimed at, the coins and the ball; the ice one flies
// through and the slider's track at 2:1.
TEST_F(ColourGroupsTest, WhatMattersStandsOutFromTheBackground) {
  const std::pair<const char*, double> least[] = {
      {"LeftWallColor", 3},  {"RightWallColor", 3}, {"BoxColor", 3}, {"CannonFixed", 3}, {"CannonRotation", 3},
      {"CannonMobile", 3},   {"CannonAuto", 3},     {"GoldColor", 3}, {"ActorColor", 3},  {"IceColor", 2},
      {"TrackColor", 2}};
  for (const ColorGroup_Item* g : Groups())
    for (const auto& [field, ratio] : least)
      for (const Part& part : kParts)
        if (std::string_view(part.field) == field) {
          const std::string_view colour = (g->*part.get)();
          EXPECT_GE(contrast::Ratio(colour, g->BgColor()), ratio)
              << g->GroupName() << ": " << field << " " << colour << " on BgColor " << g->BgColor();
        }
}

// The four cannon kinds ask for different taps, so a player who sees no hue must still
// tell them apart: every two kinds a clear step apart in brightness.
TEST_F(ColourGroupsTest, TheCannonKindsStayApartInGreyscale) {
  for (const ColorGroup_Item* g : Groups()) {
    const std::pair<const char*, std::string_view> kinds[] = {{"CannonFixed", g->CannonFixed()},
                                                               {"CannonRotation", g->CannonRotation()},
                                                               {"CannonMobile", g->CannonMobile()},
                                                               {"CannonAuto", g->CannonAuto()}};
    for (size_t a = 0; a < std::size(kinds); ++a)
      for (size_t b = a + 1; b < std::size(kinds); ++b)
        EXPECT_GE(contrast::Ratio(kinds[a].second, kinds[b].second), 1.25)
            << g->GroupName() << ": " << kinds[a].first << " " << kinds[a].second << " and " << kinds[b].first << " "
            << kinds[b].second;
  }
}

// A hue swap keeps every part's brightness; two schemes of their own differ in the
// brightness of at least three parts by 1.5:1.
TEST_F(ColourGroupsTest, NoSchemeIsAHueSwapOfAnother) {
  const auto groups = Groups();
  for (size_t a = 0; a < groups.size(); ++a)
    for (size_t b = a + 1; b < groups.size(); ++b) {
      int apart = 0;
      for (const Part& part : kParts) apart += contrast::Ratio((groups[a]->*part.get)(), (groups[b]->*part.get)()) >= 1.5;
      EXPECT_GE(apart, 3) << groups[a]->GroupName() << " and " << groups[b]->GroupName();
    }
}

// Every sprite path a template's renderers draw, in its objects and children.
std::set<std::string> Sprites(const std::string& templateName) {
  std::ifstream in(std::filesystem::path(CC_ASSETS_DIR) / "Prefab/Game" / (templateName + ".json"));
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  std::set<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "SpriteRenderer") out.insert(c.value("sprite", ""));
    for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
  };
  walk(root);
  return out;
}

bool Hatched(const std::string& sprite) {
  std::ifstream in(std::filesystem::path(CC_ASSETS_DIR) / (sprite + ".shape.json"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const auto shape = engine::ParseShape(text, error);
  return shape && shape->hatchPeriod > 0;
}

// Ice takes one colour like a wall, so its block is hatched and a wall's is solid.
TEST_F(ColourGroupsTest, IceIsHatchedAndWallsAreSolid) {
  for (const char* ice : {"Ice", "IceMove"}) {
    const auto sprites = Sprites(ice);
    EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), Hatched)) << ice;
  }
  for (const char* wall : {"Wall", "WallMove"}) {
    const auto sprites = Sprites(wall);
    ASSERT_FALSE(sprites.empty()) << wall;
    EXPECT_FALSE(std::any_of(sprites.begin(), sprites.end(), Hatched)) << wall;
  }
}

}  // namespace
