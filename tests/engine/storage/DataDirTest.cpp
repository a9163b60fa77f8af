/*
 * Checks where game data lands: under an absolute XDG_DATA_HOME, otherwise under HOME, and that
 * resolving creates the directory, whether given or default. The cases work on the real process
 * environment, so each change is held by an object that puts the old value back when its scope
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/DataDir.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Sets or clears an environment variable for the test's lifetime.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied at once, since the setenv below may invalidate the pointer getenv returned. Left
    // empty when the variable was unset, so the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/a-game"},
      {nullptr, "/home/p", "/home/p/.local/share/a-game"},
      {"", "/home/p", "/home/p/.local/share/a-game"},
      {"relative/dir", "/home/p", "/home/p/.local/share/a-game"},  // XDG ignores relative paths
  };
  for (const Case& c : cases) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir("a-game"), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataDirTest, ResolveCreatesTheOverrideOrTheDefault) {
  test::TempDir tmp;
  EXPECT_EQ(ResolveDataDir(tmp.path().string() + "/given/dir", "a-game"), tmp / "given/dir");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "given/dir"));

  // setenv copies the value, so the temporary path may die with this statement.
  EnvVar xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
  EXPECT_EQ(ResolveDataDir(std::nullopt, "a-game"), tmp / "xdg/a-game");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "xdg/a-game"));
}

}  // namespace
