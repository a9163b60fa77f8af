// The shipped skins are worth wanting: two dozen or more, each with a look of its own in
// play (a trail, a burst, a shape or a motion), few that differ from another only in
// colour, every way to earn one offered, and a name and description in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/DataTestSupport.h"
#include "game/data/GameToolLanguage.h"
#include "game/data/LanguageManager.h"
#include "game/tables/TableBytesSource.h"

namespace {

class SkinLooksTest : public DataTest {
 protected:
  SkinLooksTest() {
    SetTableBytesSource({});  // the real files under assets/
    LanguageManager::SetNormalLanguage();
    DataModuleManger::getInstance().RegisterDataModule();
  }
  static const ActorDataModule& Skins() { return *DataModuleManger::GetActorDataModule(); }
  static nlohmann::json Template(const ActorDataItem& skin) {
    std::ifstream in(std::filesystem::path(CC_ASSETS_DIR) / "Prefab/Game/Actor" /
                     (std::string(skin.DataTemp().PrefabName()) + ".json"));
    return nlohmann::json::parse(in, nullptr, false, true);
  }
};

// What a template holds with every colour and name taken out: two skins with the same
// are the same skin in other colours.
nlohmann::json Shape(nlohmann::json j) {
  if (j.is_object()) {
    for (const char* colour : {"color", "startColor", "endColor", "name"}) j.erase(colour);
    for (auto& [key, value] : j.items()) value = Shape(value);
  } else if (j.is_array()) {
    for (auto& value : j) value = Shape(value);
  }
  return j;
}

// A look of its own: a trail, a burst, a body that is not the plain ball, or a part
// that moves by itself (an animator below the root; the root's stretch and squash are
// every skin's).
bool HasALookOfItsOwn(const nlohmann::json& root) {
  bool found = false;
  std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& o, bool isRoot) {
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      const std::string type = c.value("type", "");
      found |= type == "TrailRenderer" || type == "ParticleSystem" || (type == "Animator" && !isRoot);
      found |= o.value("name", "") == "Ball" && type == "SpriteRenderer" && c.value("sprite", "") != "Texture/Game/Circle";
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, false);
  };
  walk(root, true);
  return found;
}

TEST_F(SkinLooksTest, TwoDozenSkinsEachWithALookOfItsOwnInPlay) {
  const auto& skins = Skins().listData;
  EXPECT_GE(skins.size(), 24u);
  std::map<std::string, std::vector<int>> byShape;
  for (const auto& skin : skins) {
    const nlohmann::json t = Template(*skin);
    ASSERT_FALSE(t.is_discarded()) << skin->DataTemp().PrefabName();
    EXPECT_TRUE(HasALookOfItsOwn(t)) << skin->DataTemp().ID << " " << skin->DataTemp().Name();
    byShape[Shape(t).dump()].push_back(skin->DataTemp().ID);
  }
  size_t colourOnly = 0;
  for (const auto& [shape, ids] : byShape)
    if (ids.size() > 1) colourOnly += ids.size();
  EXPECT_LE(colourOnly * 3, skins.size()) << colourOnly << " skins differ from another by colour alone";
}

TEST_F(SkinLooksTest, EveryWayToEarnASkinIsOffered) {
  std::map<CurrencyType, int> kinds;
  for (const auto& skin : Skins().listData) ++kinds[skin->GetCurrencyType()];
  for (CurrencyType kind : {CurrencyType::Gold, CurrencyType::Video, CurrencyType::Level, CurrencyType::EndlessBest})
    EXPECT_GT(kinds[kind], 0) << static_cast<int>(kind);
}

// Looked up by id (3000 + id, 3500 + id): a missing row would fall back to English.
TEST_F(SkinLooksTest, EverySkinIsNamedAndDescribedInEveryLanguage) {
  for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
    LanguageManager::SetNowLanguage(language);
    for (const auto& skin : Skins().listData) {
      const int id = skin->DataTemp().ID;
      EXPECT_EQ(GameToolLanguage::TextOr(ActorDataItem::kNameText + id, ""), skin->Name()) << id;
      EXPECT_FALSE(skin->Name().empty()) << id;
      EXPECT_EQ(GameToolLanguage::TextOr(ActorDataItem::kDesText + id, ""), skin->Des()) << id;
      if (language == LanguageType::Chinese) {
        EXPECT_NE(skin->Name(), skin->DataTemp().Name()) << id;
      }
    }
  }
}

}  // namespace
