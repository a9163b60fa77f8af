/*
 * Checks how assets are found, loaded, cached and refused, and how the data folder is chosen at
 * start. Callers ask for a path without its extension; the extension of the file found selects the
 * loader, and both results and misses are remembered. Most load failures appear as a null or empty
 * result plus a logged error, so many tests hold a log capture while they load. The second fixture
 * builds folder trees in a temporary directory and asks FindRoot which one it picks for a
 * program's folder. Loaders, root and counters are reached through static calls, so they are
 * shared state that each test has to set up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The smallest asset type with content to compare; being distinct from Prefab, it also serves the
// type mismatch checks.
struct TextAsset : Asset {
  std::string text;
};

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the first line is read, without its line break, so a fixture file may end in a newline
    // and still compare equal to "hello".
    Assets::RegisterLoader(".txt", [](const std::filesystem::path& file, const std::string&) {
      auto a = std::make_shared<TextAsset>();
      std::ifstream in(file);
      std::getline(in, a->text);
      return a;
    });
    // Stands for a loader that rejects its file. The lambda needs the written return type because
    // it has no return statement to deduce one from.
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
  // Equal pointers, not just equal text: the second request must return the cached object.
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/hello"), a);

  EXPECT_EQ(Assets::Load<TextAsset>("Assets/nothing"), nullptr);
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/nothing"), nullptr);
  // Four requests were made, but each path counts once: one load for the file and one miss for the
  // absent one. The counts are absolute, so they must start at zero for this test.
  EXPECT_EQ(Assets::Stats().loads, 1u);
  EXPECT_EQ(Assets::Stats().misses, 1u);
}

TEST_F(AssetsTest, ExtensionsAreTriedInRegistrationOrderAndTypesMustMatch) {
  // both.json and both.txt exist; ".json" was registered first.
  EXPECT_NE(Assets::Load<Prefab>("Assets/both"), nullptr);
  // The first extension that matches decides. The path resolves to the .json file, and asking for
  // text gives null instead of going on to both.txt.
  EXPECT_EQ(Assets::Load<TextAsset>("Assets/both"), nullptr);
  EXPECT_EQ(Assets::Load<Prefab>("Assets/hello"), nullptr);
  EXPECT_NE(Assets::Load<TextAsset>("Assets/hello"), nullptr);
}

TEST_F(AssetsTest, AFailingLoaderIsLoggedWithTheFileAndCachedAsMissing) {
  log::Capture capture;
  // Asked for twice on purpose: the failed attempt counts as one load, and the second request is
  // answered from the cache without running the loader again.
  EXPECT_EQ(Assets::LoadAny("Assets/broken"), nullptr);
  EXPECT_EQ(Assets::LoadAny("Assets/broken"), nullptr);
  // The logged text is the file with its extension, then the message of the exception the loader
  // threw.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Assets/broken.fail: bad header"));
  EXPECT_EQ(Assets::Stats().loads, 1u);
}

TEST_F(AssetsTest, RawBytesAreReadWhole) {
  auto bytes = Assets::LoadRaw("Assets/table");
  ASSERT_TRUE(bytes.has_value());
  // The data holds a zero byte before its end, so a read that treated it as a C string would come
  // back short.
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{'R', 'A', 'W', 0, 1}));
  EXPECT_FALSE(Assets::LoadRaw("Assets/hello").has_value());  // .txt is not a raw extension
}

// Something in an asset's place that is not a regular file (a FIFO would block the read
// for ever) is an error naming the file, never taken for a missing asset.
TEST_F(AssetsTest, WhatIsNotARegularFileIsAnErrorNamingIt) {
  test::TempDir root;
  std::filesystem::create_directories(root / "Pack/ExcelData");
  ASSERT_EQ(mkfifo((root / "Pack/ExcelData/Level_Item.bytes").c_str(), 0600), 0);
  // A directory that carries the name of a template file, extension included.
  std::filesystem::create_directories(root / "Prefab/View.json");
  Assets::SetRoot(root.path());
  log::Capture capture;
  // SIGALRM ends the process by default, so the whole test program stops here, not just this test.
  alarm(10);  // a read that blocks ends the test instead of hanging it
  EXPECT_FALSE(Assets::LoadRaw("Pack/ExcelData/Level_Item").has_value());
  EXPECT_EQ(Assets::Load<Prefab>("Prefab/View"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Pack/ExcelData/Level_Item.bytes: it is a FIFO, not a regular file"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Prefab/View.json: it is a directory, not a regular file"));
  // Cancels the alarm, which would otherwise go off during a later test.
  alarm(0);
  // The temporary folder is deleted when `root` goes out of scope, while the asset root is shared,
  // so it is pointed back at the fixtures first.
  Assets::SetRoot(CC_TEST_FIXTURES "/templates");
}

TEST_F(AssetsTest, PathsCannotLeaveTheAssetsFolder) {
  // The rule is about the form of the path, not where it ends up: "Assets/../Assets/hello" stays
  // inside the folder and is still refused, as are doubled, leading and trailing slashes, "./" and
  // backslashes.
  for (const char* bad : {"", "/etc/passwd", "../templates/Assets/hello", "Assets/../Assets/hello", "Assets//hello",
                          "Assets/hello/", "./Assets/hello", "Assets\\hello"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Assets::PathProblem(bad).has_value());
    // A new capture for each path, so the count below covers this path alone.
    log::Capture capture;
    EXPECT_EQ(Assets::LoadAny(bad), nullptr);
    EXPECT_FALSE(Assets::LoadRaw(bad).has_value());
    EXPECT_FALSE(Assets::Find(bad).has_value());
    // LoadAny and LoadRaw log one error each; PathProblem and Find report only through their
    // result.
    ASSERT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_NE(capture.Entries()[0].text.find(fmt::format("'{}'", bad)), std::string::npos);
  }
  // Refused paths never get as far as a loader.
  EXPECT_EQ(Assets::Stats().loads, 0u);
  EXPECT_FALSE(Assets::PathProblem("Rush_map/1_map12").has_value());
}

TEST_F(AssetsTest, AsyncLoadCompletesOnALaterFrameAtExactlyOne) {
  Engine engine;
  auto request = Assets::LoadAsync<TextAsset>("Assets/hello");
  EXPECT_FALSE(request.isDone());
  std::vector<float> seen;
  // The limit of ten frames turns a request that never completes into a failed check instead of an
  // endless loop. Progress is read before each step, so every value in `seen` belongs to an
  // unfinished request.
  for (int frame = 0; frame < 10 && !request.isDone(); ++frame) {
    seen.push_back(request.progress());
    engine.Step(0.016f);
  }
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.progress(), 1.0f);
  ASSERT_NE(request.asset(), nullptr);
  EXPECT_EQ(request.asset()->text, "hello");
  // The asynchronous load fills the same cache that the direct load reads.
  EXPECT_EQ(request.asset(), Assets::Load<TextAsset>("Assets/hello"));
  EXPECT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Progress may reach 1 only together with isDone, so the last value seen before completion has
  // to be lower.
  EXPECT_LT(seen.back(), 1.0f);

  auto missing = Assets::LoadAsync<TextAsset>("Assets/nothing");
  auto wrongType = Assets::LoadAsync<Prefab>("Assets/hello");
  // The loop waits for the missing asset only; the request of the wrong type was made at the same
  // time and must be done by then too. Both complete with a null asset, so isDone alone does not
  // mean success.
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
  // rfind with position 0 tests whether the line starts with this text; what the JSON parser adds
  // after it is left open.
  EXPECT_EQ(line.rfind("Prefab/Bad/syntax.json: line 3, column 16: ", 0), 0u) << line;
}

// Valid JSON whose number no double holds is the loader's error too, not another exception.
TEST_F(AssetsTest, ATemplateNumberTooLargeIsATemplateError) {
  try {
    // Parsed straight from a string, so the exception reaches the test instead of the log. A
    // double ends near 1.8e308, so 2e400 does not fit; an exception of another type would pass the
    // catch below and fail the test.
    Prefab::Parse(R"({"name": "A", "x": 2e400})", "inline.json");
    ADD_FAILURE() << "parsed";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), "number overflow parsing '2e400'");
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Runs with CC_DATA_DIR unset, as a player's start does, and puts it back after.
class FindRootTest : public ::testing::Test {
 protected:
  FindRootTest() {
    // The value is copied into a string because the pointer from getenv need not survive the
    // unsetenv that follows.
    if (const char* v = std::getenv("CC_DATA_DIR")) saved_ = v;
    unsetenv("CC_DATA_DIR");
  }
  // Restoring in the destructor also covers a test that stopped at a failed assertion. A variable
  // that was not set before is removed again, not left empty.
  ~FindRootTest() override {
    if (saved_) setenv("CC_DATA_DIR", saved_->c_str(), 1);
    else unsetenv("CC_DATA_DIR");
  }
  fs::path Folder(const fs::path& relative) const {
    fs::create_directories(dir.path() / relative);
    return dir.path() / relative;
  }

  test::TempDir dir;

 private:
  std::optional<std::string> saved_;
};

TEST_F(FindRootTest, InstalledAndBuildLayoutsAreFoundFromTheProgramsFolder) {
  const struct {
    const char* what;
    std::vector<const char*> folders;  // made under the case's own folder
    const char* program;
    const char* root;  // nullptr: the build's own root
  } cases[] = {
      {"installed", {"usr/bin", "usr/share/cannon-climb/Scenes"}, "usr/bin", "usr/share/cannon-climb"},
      {"Debian's games folder", {"usr/games", "usr/share/cannon-climb/Scenes"}, "usr/games", "usr/share/cannon-climb"},
      {"build tool", {"build/tools/levelcheck", "build/assets/Scenes"}, "build/tools/levelcheck", "build/assets"},
      {"build game", {"build/game", "build/assets/Scenes"}, "build/game", "build/assets"},
      {"an assets folder without scenes", {"build/game", "build/assets/Texture"}, "build/game", nullptr},
      {"more than three levels up", {"r/a/b/c/d", "r/assets/Scenes"}, "r/a/b/c/d", nullptr},
      {"nothing near", {"somewhere/bin"}, "somewhere/bin", nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a folder of its own, so the layout of one case cannot satisfy the search of
    // another.
    const fs::path base = Folder("case" + std::to_string(n++));
    for (const char* folder : c.folders) fs::create_directories(base / folder);
    // A null root stands for the fallback compiled into the program. "r/a/b/c/d" ends there
    // because "r", which holds the assets folder, is four levels up, while
    // "build/tools/levelcheck" needs only two.
    const fs::path expected = c.root ? base / c.root : fs::path(CC_ASSETS_DIR);
    EXPECT_EQ(Assets::FindRoot(base / c.program, "cannon-climb"), expected) << c.what;
  }
}

TEST_F(FindRootTest, DataDirWinsOverEveryLayout) {
  const fs::path program = Folder("usr/bin");
  Folder("usr/share/cannon-climb/Scenes");
  Folder("usr/assets/Scenes");
  // This folder has no Scenes inside, yet it is chosen: the variable is taken as given, without
  // the check the layouts must pass.
  const fs::path chosen = Folder("mine");
  setenv("CC_DATA_DIR", chosen.c_str(), 1);
  EXPECT_EQ(Assets::FindRoot(program, "cannon-climb"), chosen);
  setenv("CC_DATA_DIR", "", 1);  // set but empty counts as unset
  // With the variable out of the way both layouts would fit, and the installed one under share
  // comes before usr/assets.
  EXPECT_EQ(Assets::FindRoot(program, "cannon-climb"), dir.path() / "usr/share/cannon-climb");
}

}  // namespace
