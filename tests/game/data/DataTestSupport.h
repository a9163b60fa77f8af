#pragma once
// A fresh world for data-module tests: an engine (the analytics adapter lives on a
// scene object), an empty in-memory settings store, a recording host, tables served
// from memory, an empty event bus and registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/GameToolLanguage.h"
#include "engine/scene/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/GameTool.h"
#include "game/data/DataModuleManger.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/tables/TableTestSupport.h"
#include "support/EventRecorder.h"
#include "support/RecordingHost.h"

class DataTest : public ::testing::Test {
 protected:
  DataTest() : host(&RecordingHost::Install()) {}

  // Registers the data modules over the tables put so far (the others are missing).
  void RegisterModules() {
    tables.ReadQuietly([] { DataModuleManger::getInstance().RegisterDataModule(); });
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
  RecordingHost* host;
};
