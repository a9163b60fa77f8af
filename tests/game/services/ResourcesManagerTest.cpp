/*
 * Checks cached asset lookup, template copying and asynchronous loading. The synchronous calls
 * share one cache keyed by the bare name, so the first folder asked for decides what later calls
 * get, even when the answer was a miss. LoadAsync does not enter its result there. Instantiate
 * reports failure with a null result and a logged error. The load and miss counts kept by Assets
 * show when a request went past the cache.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/services/ServicesTestEnv.h"

using engine::Assets;
using engine::GameObject;
using engine::Prefab;
using engine::Sprite;
using engine::Vec3;

using ResourcesManagerTest = ServicesTest;

TEST_F(ResourcesManagerTest, NameIsTheKeyWhateverTheFolder) {
  auto ui = ResourcesManager::GetSprite("icon", true);
  auto plain = ResourcesManager::GetSprite("icon", false);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(plain, ui);
  EXPECT_EQ(ui->assetPath(), "Texture/UI/icon");
  // Texture/icon exists too, but the second call was answered by name from Texture/UI/icon and
  // loaded nothing.
  EXPECT_EQ(Assets::Stats().loads, 1u);
}

TEST_F(ResourcesManagerTest, MissingNameIsRememberedAndLookedUpOnce) {
  engine::log::Capture quiet;
  EXPECT_EQ(ResourcesManager::GetSprite("nothing", false), nullptr);
  EXPECT_EQ(ResourcesManager::GetSprite("nothing", true), nullptr);
  EXPECT_EQ(ResourcesManager::Load<Sprite>("nothing", "Texture/"), nullptr);
  // Three requests over two folders and two calls cost one miss. The remembered failure also
  // covers the UI folder, which is not searched after the first miss.
  EXPECT_EQ(Assets::Stats().misses, 1u);
  EXPECT_TRUE(quiet.Contains(engine::log::Level::Warning, "No asset at 'Texture/nothing'"));
}

TEST_F(ResourcesManagerTest, WrongTypeGivesNothingButKeepsTheAsset) {
  engine::log::Capture quiet;
  EXPECT_EQ(ResourcesManager::Load<Prefab>("Launch", "Sound/"), nullptr);
  // The cache holds what the name's file is, so asking for the right type still works.
  auto clip = ResourcesManager::GetAudioClip("Launch");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate(), 8000);
  // The name is cached as an audio clip, so this sprite request gives null without a search in the
  // texture folder; the load count stays at 1.
  EXPECT_EQ(ResourcesManager::GetSprite("Launch", false), nullptr);
  EXPECT_EQ(Assets::Stats().loads, 1u);
}

TEST_F(ResourcesManagerTest, ViewTemplatesAreNamedAfterTheirClass) {
  auto view = ResourcesManager::GetView<SvcTestView>(true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->assetPath(), "Prefab/UI/View/SvcTestView");
  // Same name, so the item folder's template is never reached once the view is cached.
  EXPECT_EQ(ResourcesManager::GetView<SvcTestView>(false), view);
  // Clearing the name cache lets the next request choose its folder afresh, and now the item
  // folder's template is found.
  ResourcesManager::ResetForTests();
  EXPECT_EQ(ResourcesManager::GetView<SvcTestView>(false)->assetPath(), "Prefab/UI/View/Item/SvcTestView");
}

TEST_F(ResourcesManagerTest, InstantiateKeepsTheTemplatePositionInTheWorld) {
  GameObject& parent = engine::CreateGameObject("Parent");
  // The template stands at (5, 5, 0). To keep that in the world under a parent at x = 10, the
  // copy's local position has to be (-5, 5, 0).
  parent.transform().SetLocalPosition({10, 0, 0});

  auto* probe = ResourcesManager::Instantiate<SvcProbe>("seg", "Rush_map/", &parent.transform());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->transform().parent(), &parent.transform());
  EXPECT_EQ(probe->transform().position(), Vec3(5, 5, 0));
  // One entry means the copy was enabled once, not again when it was put under the parent.
  EXPECT_EQ(probe->enabledAt.size(), 1u);

  auto* root = ResourcesManager::Instantiate<engine::Transform>("seg", "Rush_map/", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->position(), Vec3(5, 5, 0));
}

// Three ways to fail: no template, a template file that can't be used, and a template that loads
// but lacks the requested component. They differ in the logged text, as the result is null in each
// case.
TEST_F(ResourcesManagerTest, InstantiateFailuresGiveNothingAndSayWhy) {
  engine::log::Capture errors;
  EXPECT_EQ(ResourcesManager::Instantiate<GameObject>("nothing", "Rush_map/", nullptr), nullptr);
  EXPECT_TRUE(errors.Contains(engine::log::Level::Error, "No template 'Rush_map/nothing' to copy"));
  EXPECT_EQ(ResourcesManager::Instantiate<GameObject>("broken", "Prefab/Bad/", nullptr), nullptr);
  EXPECT_TRUE(errors.ContainsSubstring("Prefab/Bad/broken.json"));
  EXPECT_EQ(ResourcesManager::Instantiate<SvcTestView>("seg", "Rush_map/", nullptr), nullptr);
  EXPECT_TRUE(errors.ContainsSubstring("has no SvcTestView"));
}

TEST_F(ResourcesManagerTest, InstantiateCopiesALiveObjectUnderTheParent) {
  GameObject& parent = engine::CreateGameObject("Parent");
  // With the parent at y = -3, the copy keeps the original's world position (1, 2, 0) through a
  // local one of (1, 5, 0).
  parent.transform().SetLocalPosition({0, -3, 0});
  auto* original = ResourcesManager::Instantiate<SvcProbe>("seg", "Rush_map/", nullptr);
  ASSERT_NE(original, nullptr);
  original->transform().SetPosition({1, 2, 0});

  SvcProbe* copy = ResourcesManager::Instantiate(*original, &parent.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->transform().parent(), &parent.transform());
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 0));
  // The child object comes along, so the whole hierarchy is copied and not just the component's
  // own object.
  EXPECT_NE(copy->transform().Find("Top"), nullptr);
}

TEST_F(ResourcesManagerTest, AsyncLoadEndsWithProgressOneThenCompletes) {
  std::vector<float> progress;
  size_t progressAtCompletion = 0;
  std::shared_ptr<Sprite> loaded;
  ResourcesManager::LoadAsync<Sprite>(
      "icon", "Texture/UI/", [&](float p) { progress.push_back(p); },
      [&](std::shared_ptr<Sprite> s) {
        progressAtCompletion = progress.size();
        loaded = std::move(s);
      });
  // The frame limit makes a load that doesn't finish fail the assertion below instead of hanging
  // the test.
  for (int i = 0; i < 10 && !loaded; ++i) engine.Step(1.0f / 60);
  ASSERT_NE(loaded, nullptr);
  ASSERT_GE(progress.size(), 2u);
  // Equal sizes mean that no progress call came after completion, so the final 1.0 was reported
  // before the asset was handed over.
  EXPECT_EQ(progressAtCompletion, progress.size());
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  // Not entered in the name cache: a later synchronous request loads from its own folder.
  EXPECT_EQ(ResourcesManager::GetSprite("icon", false)->assetPath(), "Texture/icon");
}

TEST_F(ResourcesManagerTest, AsyncLoadOfNothingCompletesWithNothing) {
  engine::log::Capture quiet;
  struct Result {
    bool called = false;
    std::shared_ptr<Prefab> asset;
  };
  for (const char* name : {"nothing", "Launch"}) {  // missing, then the wrong type
    Result r;
    // A null progress callback is accepted. The called flag tells a completion with null from one
    // that did not happen, which the asset pointer alone can't show.
    ResourcesManager::LoadAsync<Prefab>(name, "Sound/", nullptr, [&](std::shared_ptr<Prefab> p) {
      r.called = true;
      r.asset = std::move(p);
    });
    for (int i = 0; i < 10 && !r.called; ++i) engine.Step(1.0f / 60);
    EXPECT_TRUE(r.called) << name;
    EXPECT_EQ(r.asset, nullptr) << name;
  }
}
