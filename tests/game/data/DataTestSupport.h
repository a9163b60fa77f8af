#pragma once
// A fresh world for data-module tests: an engine (the analytics adapter lives on a
// scene object), an empty in-memory settings store, a recording host, tables served
// from memory, an empty event bus and registry.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "game/data/GameToolLanguage.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/GameTool.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/tables/TableTestSupport.h"
#include "support/EventRecorder.h"

class RecordingHost final : public engine::HostBridge {
 public:
  struct Point {
    std::string key;
    std::optional<std::string> value;  // nullopt: the one-argument form
    bool operator==(const Point&) const = default;
  };

  void LogEvent(const std::string& key) override {
    if (fail) throw std::runtime_error("host has no analytics method");
    points.push_back({key, std::nullopt});
  }
  void LogEvent(const std::string& key, const std::string& value) override {
    if (fail) throw std::runtime_error("host has no analytics method");
    points.push_back({key, value});
  }
  void Vibrate(int64_t) override {}

  std::vector<Point> points;
  bool fail = false;
};

class DataTest : public ::testing::Test {
 protected:
  DataTest() {
    ResetStatics();
    auto recording = std::make_unique<RecordingHost>();
    host = recording.get();
    engine::InstallHost(std::move(recording));
  }
  ~DataTest() override {
    ResetStatics();
    engine::InstallHost(nullptr);
  }

  static void ResetStatics() {
    engine::InstallSettings(nullptr);
    EventManager::ResetForTests();
    DataModuleManger::ResetForTests();
    PlayerInfo::ResetForTests();
    GameToolLanguage::languageDataModule.reset();
  }

  // A fresh model manager: every table is read again.
  static std::shared_ptr<LocalModelManager> Tables() { return std::make_shared<LocalModelManager>(); }

  static TableRow Skin(int32_t id, const std::string& attribute = "", int32_t currency = 0,
                       const std::string& images = "icon") {
    return {id, "Skin " + std::to_string(id), std::string("about"), attribute, currency, std::string("100"),
            "Actor" + std::to_string(id), images};
  }
  static TableRow Text(int32_t id, const std::string& english, const std::string& chinese) {
    return {id, std::string("note"), english, chinese};
  }

  engine::Engine engine;
  FakeTables tables;
  RecordingHost* host = nullptr;
};
