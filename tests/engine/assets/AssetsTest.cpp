#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"

using namespace engine;

namespace {

struct TextAsset : Asset {
  std::string text;
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::RegisterLoader(".txt", [](const std::filesystem::path& file, const std::string&) {
      auto a = std::make_shared<TextAsset>();
      std::ifstream in(file);
      std::getline(in, a->text);
      return a;
    });
    Assets::RegisterLoader(".fail", [](const std::filesystem::path&, const std::string&) -> std::shared_ptr<Asset> {
      throw AssetError("bad header");
    });
    Assets::SetRoot(CC_TEST_FIXTURES "/templates");
  }
};

TEST_F(AssetsTest, LoadsOnceAndRemembersMisses) {
  auto a = Assets::Load<TextAsset>("Assets/hello");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "hello");
  EXPECT_EQ(a->assetPath(), "Assets/hello");
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/hello"), a);

  EXPECT_EQ(Assets::Load<TextAsset>("Assets/nothing"), nullptr);
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/nothing"), nullptr);
  EXPECT_EQ(Assets::Stats().loads, 1u);
  EXPECT_EQ(Assets::Stats().misses, 1u);
}

TEST_F(AssetsTest, ExtensionsAreTriedInRegistrationOrderAndTypesMustMatch) {
  // both.json and both.txt exist; ".json" was registered first.
  EXPECT_NE(Assets::Load<Prefab>("Assets/both"), nullptr);
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/both"), nullptr);
  EXPECT_EQ(Assets::Load<Prefab>("Assets/hello"), nullptr);
  EXPECT_NE(Assets::Load<TextAsset>("Assets/hello"), nullptr);
}

TEST_F(AssetsTest, AFailingLoaderIsLoggedWithTheFileAndCachedAsMissing) {
  log::Capture capture;
  EXPECT_EQ(Assets::LoadAny("Assets/broken"), nullptr);
  EXPECT_EQ(Assets::LoadAny("Assets/broken"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Assets/broken.fail: bad header"));
  EXPECT_EQ(Assets::Stats().loads, 1u);
}

TEST_F(AssetsTest, RawBytesAreReadWhole) {
  auto bytes = Assets::LoadRaw("Assets/table");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{'R', 'A', 'W', 0, 1}));
  EXPECT_FALSE(Assets::LoadRaw("Assets/hello").has_value());  // .txt is not a raw extension
}

TEST_F(AssetsTest, PathsCannotLeaveTheAssetsFolder) {
  for (const char* bad : {"", "/etc/passwd", "../templates/Assets/hello", "Assets/../Assets/hello", "Assets//hello",
                          "Assets/hello/", "./Assets/hello", "Assets\\hello"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Assets::PathProblem(bad).has_value());
    log::Capture capture;
    EXPECT_EQ(Assets::LoadAny(bad), nullptr);
    EXPECT_FALSE(Assets::LoadRaw(bad).has_value());
    EXPECT_FALSE(Assets::Find(bad).has_value());
    ASSERT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_NE(capture.Entries()[0].text.find(fmt::format("'{}'", bad)), std::string::npos);
  }
  EXPECT_EQ(Assets::Stats().loads, 0u);
  EXPECT_FALSE(Assets::PathProblem("Rush_map/1_map12").has_value());
}

TEST_F(AssetsTest, AsyncLoadCompletesOnALaterFrameAtExactlyOne) {
  Engine engine;
  auto request = Assets::LoadAsync<TextAsset>("Assets/hello");
  EXPECT_FALSE(request.isDone());
  std::vector<float> seen;
  for (int frame = 0; frame < 10 && !request.isDone(); ++frame) {
    seen.push_back(request.progress());
    engine.Step(0.016f);
  }
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.progress(), 1.0f);
  ASSERT_NE(request.asset(), nullptr);
  EXPECT_EQ(request.asset()->text, "hello");
  EXPECT_EQ(request.asset(), Assets::Load<TextAsset>("Assets/hello"));
  EXPECT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen.back(), 1.0f);

  auto missing = Assets::LoadAsync<TextAsset>("Assets/nothing");
  auto wrongType = Assets::LoadAsync<Prefab>("Assets/hello");
  for (int frame = 0; frame < 10 && !missing.isDone(); ++frame) engine.Step(0.016f);
  EXPECT_TRUE(missing.isDone());
  EXPECT_EQ(missing.asset(), nullptr);
  EXPECT_TRUE(wrongType.isDone());
  EXPECT_EQ(wrongType.asset(), nullptr);
}

TEST_F(AssetsTest, TemplateSyntaxErrorsGiveLineAndColumn) {
  log::Capture capture;
  EXPECT_EQ(Assets::Load<Prefab>("Prefab/Bad/syntax"), nullptr);
  ASSERT_EQ(capture.Count(log::Level::Error), 1u);
  const std::string& line = capture.Entries()[0].text;
  EXPECT_EQ(line.rfind("Prefab/Bad/syntax.json: line 3, column 16: ", 0), 0u) << line;
}

}  // namespace
