#pragma once
// A fresh engine over the services fixture assets, with stand-in loaders for the
// fixture's sprite and clip files.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/core/MonoBase.h"
#include "game/services/PoolManager.h"
#include "game/services/ResourcesManager.h"

// Notes where its object stood when it was enabled.
struct SvcProbe : MonoBase {
  std::vector<engine::Vec3> enabledAt;
  void OnEnable() override { enabledAt.push_back(transform().position()); }
};

// A view class: its template is named after it.
struct SvcTestView : MonoBase {};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Components().Add<SvcProbe>("SvcProbe");
    engine::Components().Add<SvcTestView>("SvcTestView");
    engine::Assets::RegisterLoader(".svcsprite", [](const std::filesystem::path&, const std::string&) {
      auto texture = std::make_shared<engine::Texture>(1, 1, std::vector<uint32_t>{0xFFFFFFFFu});
      return engine::Sprite::FullImage(std::move(texture));
    });
    engine::Assets::RegisterLoader(".svcclip", [](const std::filesystem::path&, const std::string&) {
      return std::make_shared<engine::AudioClip>(std::vector<int16_t>{0, 0}, 1, 8000);
    });
    engine::Assets::SetRoot(CC_TEST_FIXTURES "/services");
  }

  engine::Engine engine;
};
