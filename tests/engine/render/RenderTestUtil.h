#pragma once
// A scene with a camera drawn into a small headless surface.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderStage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// A white texture of w x h pixels.
inline std::shared_ptr<Sprite> WhiteSprite(int w, int h, float pixelsPerUnit = 100) {
  auto t = std::make_shared<Texture>(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFFFFFFFFu));
  return Sprite::FullImage(std::move(t), pixelsPerUnit);
}

inline uint8_t R(uint32_t p) { return static_cast<uint8_t>(p >> 24); }
inline uint8_t G(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
inline uint8_t B(uint32_t p) { return static_cast<uint8_t>(p >> 8); }

// A headless renderer of w x h pixels drawing an engine's frames; Frame() runs one
// step and returns its pixels.
struct CapturingStage {
  CapturingStage(Engine& e, int width, int height) : engine(e), renderer(width, height), stage(&renderer) {
    engine.SetStage(StageSlot::Render, &stage);
  }
  ~CapturingStage() { engine.SetStage(StageSlot::Render, nullptr); }
  CapturingStage(const CapturingStage&) = delete;
  CapturingStage& operator=(const CapturingStage&) = delete;

  Image Frame() {
    stage.CaptureNextFrame();
    engine.Step(1.0f / 60);
    Image img;
    EXPECT_TRUE(stage.TakeCapture(img));
    return img;
  }

  Engine& engine;
  HeadlessRenderer renderer;
  RenderStage stage;
};

// 200 x 400 pixels; the camera at the origin shows 4 units of height: 100 px per unit.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    GameObject& cam = CreateGameObject("Camera");
    camera = &cam.AddComponent<Camera>();
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(Color::Black());
  }

  SpriteRenderer& AddSprite(const char* name, Vec3 pos, Color color, int order, int w = 100, int h = 100) {
    GameObject& g = CreateGameObject(name);
    g.transform().SetPosition(pos);
    auto& r = g.AddComponent<SpriteRenderer>();
    r.SetSprite(WhiteSprite(w, h));
    r.SetColor(color);
    r.SetSortingOrder(order);
    return r;
  }

  Image Frame() { return headless.Frame(); }

  Engine engine;
  CapturingStage headless{engine, 200, 400};
  RenderStage& stage = headless.stage;
  Camera* camera = nullptr;
};

}  // namespace engine::testing
