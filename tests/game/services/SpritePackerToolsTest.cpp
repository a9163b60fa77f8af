/*
 * Checks a component that keeps sprites and materials in separate lists and finds them by name.
 * SetAsset fills the lists, and GetAssets uses the requested type to pick one; a duplicate or a
 * miss ends as an error log entry, with null returned for a miss. One test fills the sprite list
 * from a template instead of through SetAsset.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "game/services/ServicesTestEnv.h"
#include "game/services/SpritePackerTools.h"

using engine::Material;
using engine::Sprite;
using engine::log::Level;

namespace {

class SpritePackerToolsTest : public ServicesTest {
 protected:
  // Member initialisers run after the base class is built, so the engine already exists here, but
  // before SetUp registers the loaders and asset root.
  SpritePackerTools& tools = engine::CreateGameObject("Packer").AddComponent<SpritePackerTools>();
};

TEST_F(SpritePackerToolsTest, AssetsAreFoundByName) {
  auto icon = ResourcesManager::GetSprite("icon", true);
  auto glow = std::make_shared<Material>();
  // No name is passed: a sprite is filed under its own, here icon.
  tools.SetAsset(icon);
  tools.SetAsset("glow", glow);
  EXPECT_EQ(tools.GetAssets<Sprite>("icon"), icon);
  EXPECT_EQ(tools.GetAssets<Material>("glow"), glow);
}

TEST_F(SpritePackerToolsTest, DuplicatesAndMissesAreLogged) {
  engine::log::Capture log;
  auto icon = ResourcesManager::GetSprite("icon", true);
  tools.SetAsset(icon);
  tools.SetAsset(ResourcesManager::GetSprite("icon", false));
  tools.SetAsset("glow", std::make_shared<Material>());
  // A different material under the same name is refused as well, so duplicates go by name and not
  // by identity.
  tools.SetAsset("glow", std::make_shared<Material>());
  EXPECT_EQ(tools.ListSprite.size(), 1u);
  EXPECT_EQ(tools.ListMaterial.size(), 1u);
  EXPECT_EQ(log.Count(Level::Error), 2u);
  EXPECT_TRUE(log.Contains(Level::Error, "资源：icon已存在"));
  EXPECT_TRUE(log.Contains(Level::Error, "资源：glow已存在"));

  // Cleared so that the count below covers just the three lookups.
  log.Clear();
  EXPECT_EQ(tools.GetAssets<Sprite>("glow"), nullptr);
  EXPECT_EQ(tools.GetAssets<Material>("icon"), nullptr);
  // Clips have no list, so the message names the type instead of the asset.
  EXPECT_EQ(tools.GetAssets<engine::AudioClip>("icon"), nullptr);
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_TRUE(log.Contains(Level::Error, "图片资源：glow不存在!"));
  EXPECT_TRUE(log.Contains(Level::Error, "材质资源：icon不存在!"));
  EXPECT_TRUE(log.Contains(Level::Error, "资源类型：AudioClip不存在!"));
}

TEST_F(SpritePackerToolsTest, ShortTypeNames) {
  EXPECT_EQ(SpritePackerTools::ShortTypeName("engine::AudioClip"), "AudioClip");
  EXPECT_EQ(SpritePackerTools::ShortTypeName("GameObject"), "GameObject");
  // Just the outer qualifier is cut. Searching for the last :: in the whole text would leave
  // "Sprite>".
  EXPECT_EQ(SpritePackerTools::ShortTypeName("std::vector<engine::Sprite>"), "vector<engine::Sprite>");
}

TEST_F(SpritePackerToolsTest, SpriteListComesFromTheTemplate) {
  auto prefab = ResourcesManager::Load<engine::Prefab>("Packer", "Prefab/UI/");
  ASSERT_NE(prefab, nullptr);
  // Nothing calls SetAsset here, so the sprites found below can come just from the template's
  // data.
  auto* packer = engine::Instantiate(*prefab).GetComponent<SpritePackerTools>();
  ASSERT_NE(packer, nullptr);
  EXPECT_EQ(packer->GetAssets<Sprite>("plain")->assetPath(), "Texture/plain");
  EXPECT_EQ(packer->GetAssets<Sprite>("icon")->assetPath(), "Texture/UI/icon");
}

}  // namespace
