#pragma once
// A fresh engine, a 720x1280 screen and the test views registered beside the game's UI
// components. Views load from `root` (fixtures or the game's own assets).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/services/SoundManager.h"
#include "game/ui/views/UIBase.h"
#include "game/ui/views/UIManager.h"

// Test views: each records the calls the view manager makes on it.
struct GuiRecordingView : UIBase {
  static inline std::vector<std::string> calls;
  void Note(const std::string& what) { calls.push_back(gameObject().name() + "." + what); }
  void InitView() override {
    UIBase::InitView();
    Note("InitView");
  }
  void OnActive() override { Note("OnActive"); }
  void OnDisActive() override { Note("OnDisActive"); }
  void Open(const ViewValues& values) override { Note("Open" + std::to_string(values.size())); }
};
struct GuiViewA : GuiRecordingView {};
struct GuiViewB : GuiRecordingView {};
struct GuiMaxView : GuiRecordingView {};
struct GuiBareView : GuiRecordingView {};
struct GuiHiddenView : GuiRecordingView {};
struct GuiDupView : UIBase {};
struct GuiNoComponent : UIBase {};
struct GuiBroken : UIBase {};
struct GuiMissingView : UIBase {};

class GameUiTest : public ::testing::Test {
 protected:
  explicit GameUiTest(std::string root = CC_TEST_FIXTURES "/gameui") : root_(std::move(root)) {}

  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    engine::ComponentRegistry& r = engine::Components();
    r.Add<GuiViewA>("GuiViewA").Field("isMaxLayer", &UIBase::isMaxLayer);
    r.Add<GuiViewB>("GuiViewB").Field("isMaxLayer", &UIBase::isMaxLayer);
    r.Add<GuiMaxView>("GuiMaxView").Field("isMaxLayer", &UIBase::isMaxLayer);
    r.Add<GuiBareView>("GuiBareView");
    r.Add<GuiHiddenView>("GuiHiddenView");
    r.Add<GuiDupView>("GuiDupView");
    r.Add<GuiNoComponent>("GuiNoComponent");
    r.Add<GuiBroken>("GuiBroken");
    engine::Assets::SetRoot(root_);
    GuiRecordingView::calls.clear();
    // No clip files in tests: the click sound is looked up and found missing, quietly.
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
    UIManager::getInstance().SetUIRoot(&engine::CreateGameObject("UIRoot").transform());
  }
  // Runs frames of `dt` seconds until `seconds` have passed.
  void Run(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }

  UIManager& ui() { return UIManager::getInstance(); }

  std::string root_;
  engine::Engine engine;
};
