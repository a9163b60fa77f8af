// What every store must do, run against the memory store and the SQLite store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct Backend {
  const char* name;
  // Takes the save file's path. The memory backend ignores it, so one fixture can open either
  // store.
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> open;
  bool keepsAFile;  // a store opened again on the same path reads what was written
};

// Every TEST_P below runs once per Backend, each time with a new directory and a newly opened
// store.
class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Declared before the store because members are built in order and destroyed in reverse: the
  // directory exists when the store opens and outlives it.
  test::TempDir dir;
  std::unique_ptr<SettingsStore> store = GetParam().open(dir / "settings.db");
};

TEST_P(SettingsStoreTest, EachFormReadsBackOnlyInItsOwnForm) {
  store->SetInt("i", -7);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");

  EXPECT_EQ(store->GetInt("i"), -7);
  EXPECT_EQ(store->GetFloat("f"), 2.5f);
  EXPECT_EQ(store->GetString("s"), "text");
  for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(store->HasKey(key)) << key;

  // A key read in a form other than its own gives nullopt, although HasKey is true for it. Nothing
  // is converted, not even the int -7 to a float.
  EXPECT_EQ(store->GetFloat("i"), std::nullopt);
  EXPECT_EQ(store->GetString("i"), std::nullopt);
  EXPECT_EQ(store->GetInt("f"), std::nullopt);
  EXPECT_EQ(store->GetInt("s"), std::nullopt);
  EXPECT_FALSE(store->HasKey("absent"));
  // The second argument comes back when the key is missing.
  EXPECT_EQ(store->GetInt("absent", 42), 42);
  EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
}

// The three forms share one set of keys, so a write in one form must also remove the value held in
// another. A store keeping a separate table for each form would fail here.
TEST_P(SettingsStoreTest, WritingAnotherFormReplacesTheKey) {
  store->SetInt("k", 1);
  store->SetString("k", "now text");
  EXPECT_EQ(store->GetInt("k"), std::nullopt);
  EXPECT_EQ(store->GetString("k"), "now text");
  store->SetFloat("k", 0.25f);
  EXPECT_EQ(store->GetString("k"), std::nullopt);
  EXPECT_EQ(store->GetFloat("k"), 0.25f);

  store->DeleteKey("k");
  EXPECT_FALSE(store->HasKey("k"));
  store->DeleteKey("k");  // deleting an absent key is harmless
}

TEST_P(SettingsStoreTest, FloatsKeepEveryBit) {
  const float cases[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         16777217.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::infinity()};
  for (float v : cases) {
    store->SetFloat("f", v);
    auto back = store->GetFloat("f");
    ASSERT_TRUE(back.has_value()) << v;
    // Bits are compared instead of values because -0.0f == 0.0f would hide a lost sign. The
    // literal 16777217 is 2^24 + 1, which float cannot hold, so v is already 16777216 before it is
    // stored.
    uint32_t want = 0, got = 0;
    std::memcpy(&want, &v, 4);
    std::memcpy(&got, &*back, 4);
    EXPECT_EQ(got, want) << v;
  }
  // NaN differs even from itself, so it needs isnan, and its exact bits are not checked.
  store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(store->GetFloat("nan").has_value());
  EXPECT_TRUE(std::isnan(*store->GetFloat("nan")));
}

TEST_P(SettingsStoreTest, IntsAndStringsKeepTheirExtremes) {
  for (int32_t v : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0}) {
    store->SetInt("i", v);
    EXPECT_EQ(store->GetInt("i"), v);
  }
  // The explicit length 3 keeps the bytes after the embedded NUL; built from the bare literal, the
  // string would stop at "a".
  const std::string cases[] = {"", std::string("a\0b", 3), "\xe9\x87\x91\xe5\xb8\x81", std::string(10000, 'x')};
  for (const auto& v : cases) {
    store->SetString("s", v);
    EXPECT_EQ(store->GetString("s"), v) << v.size();
  }
  // A store that cut keys at the NUL would file this under "k", and the HasKey check would find
  // it.
  store->SetInt(std::string("k\0ey", 4), 5);  // keys are compared as whole byte strings
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt(std::string("k\0ey", 4)), 5);
}

TEST_P(SettingsStoreTest, ClosedStoreIgnoresCalls) {
  store->SetInt("k", 1);
  store->SetString("s", "kept");
  store->Close();

  // Capturing starts after the first close, so the log check covers just the calls made on the
  // closed store.
  log::Capture log;
  store->SetInt("k", 2);
  store->SetFloat("f", 1.5f);
  store->SetString("s", "lost");
  store->DeleteKey("s");
  store->Close();  // a second close is harmless
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("k"), std::nullopt);
  EXPECT_EQ(store->GetFloat("f"), std::nullopt);
  EXPECT_EQ(store->GetString("s"), std::nullopt);
  EXPECT_TRUE(log.Entries().empty());  // ignored, not failed

  // The memory store has nothing to reopen: another one would start empty and fail the checks
  // below.
  if (!GetParam().keepsAFile) return;
  // What was written before the close is in the file; nothing after it reached it.
  auto reopened = GetParam().open(dir / "settings.db");
  // The value is 1, not 2: the write made after the close must not have reached the file.
  EXPECT_EQ(reopened->GetInt("k"), 1);
  EXPECT_EQ(reopened->GetString("s"), "kept");
  EXPECT_FALSE(reopened->HasKey("f"));
}

// The last argument turns each backend's name into the test name's suffix, so names must be unique
// and use characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest,
                         ::testing::Values(Backend{"Memory",
                                                   [](const std::filesystem::path&) {
                                                     return std::make_unique<MemorySettingsStore>();
                                                   },
                                                   false},
                                           Backend{"Sqlite",
                                                   [](const std::filesystem::path& p) { return OpenSqliteSettings(p); },
                                                   true}),
                         [](const ::testing::TestParamInfo<Backend>& p) { return std::string(p.param.name); });

// Settings() reaches one store shared by the whole process. Installing null at the end also keeps
// this test's key from leaking into later ones.
TEST(SettingsAccessorTest, InstallReplacesAndNullRestoresAnEmptyMemoryStore) {
  auto store = std::make_unique<MemorySettingsStore>();
  store->SetInt("k", 3);
  InstallSettings(std::move(store));
  EXPECT_EQ(Settings().GetInt("k"), 3);
  InstallSettings(nullptr);
  EXPECT_FALSE(Settings().HasKey("k"));
  // The cast to a pointer gives null for any other store type, so this proves which kind was
  // restored.
  EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings()), nullptr);
}

}  // namespace
