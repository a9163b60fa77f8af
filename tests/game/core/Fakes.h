#pragma once
// Host-service fakes and a fixture that gives each core test a fresh engine, an
// in-memory settings store, a hand-moved clock, a scripted HTTP client and empty
// game statics.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"

namespace fakes {

class MemoryStore final : public engine::SettingsStore {
 public:
  bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
  void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
  void SetFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override {
    values[std::string(key)] = std::string(value);
  }
  std::optional<int32_t> GetInt(std::string_view key) const override { return Get<int32_t>(key); }
  std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return Get<std::string>(key); }
  void DeleteKey(std::string_view key) override {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
  }

  std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>> values;

 private:
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
};

class FakeRequest final : public engine::HttpRequest {
 public:
  bool isDone() const override { return done; }
  const std::string& error() const override { return errorText; }
  const std::string& text() const override { return body; }

  void Answer(std::string text) {
    body = std::move(text);
    done = true;
  }
  void Fail(std::string error) {
    errorText = std::move(error);
    done = true;
  }

  bool done = false;
  std::string errorText, body;
};

class FakeHttp final : public engine::HttpClient {
 public:
  std::shared_ptr<engine::HttpRequest> Get(const std::string& url) override {
    urls.push_back(url);
    last = std::make_shared<FakeRequest>();
    return last;
  }
  std::vector<std::string> urls;
  std::shared_ptr<FakeRequest> last;
};

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kUnixNow = 1'700'000'000;
constexpr int64_t kHour = 3600 * engine::kTicksPerSecond;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<MemoryStore>();
    store = s.get();
    engine::InstallSettings(std::move(s));
    auto c = std::make_unique<engine::ManualClock>(engine::DateTime::FromUnixSeconds(kUnixNow), 0);
    clock = c.get();
    engine::InstallClock(std::move(c));
    auto h = std::make_unique<FakeHttp>();
    http = h.get();
    engine::InstallHttp(std::move(h));
    ResetStatics();
  }
  void TearDown() override {
    ResetStatics();
    engine::InstallSettings(nullptr);
    engine::InstallClock(nullptr);
    engine::InstallHttp(nullptr);
  }
  static void ResetStatics() {
    EventManager::ResetForTests();
    GameApp::GameTime = 0;
    GameApp::DicVersionTime.clear();
    GameTool::ServerTime = {};
    GameTool::GameTimerScend = 0;
    GameTool::IsServerTimeDownload = false;
  }
  // Runs frames of 0.1 s for `seconds` of game time.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) engine.Step(0.1f);
  }

  engine::log::Capture quiet;  // keeps expected log lines out of the test output
  engine::Engine engine;
  MemoryStore* store = nullptr;
  engine::ManualClock* clock = nullptr;
  FakeHttp* http = nullptr;
};

}  // namespace fakes
