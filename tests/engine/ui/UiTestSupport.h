#pragma once
// A small UI world for tests: an engine, a 720x1280 screen, a root canvas with the
// reference scaler, helpers to add rectangles and to press and drag a pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Records quads instead of drawing them.
class RecordingRenderer : public Renderer {
 public:
  struct Quad {
    const Texture* texture;
    Rect uv;
    QuadCorners corners;
    Color color;
  };
  std::vector<Quad> quads;
  std::vector<std::vector<GeometryVertex>> fans;
  // Counts pushes minus pops and is not reset by BeginFrame, so it returns to 0 only when the
  // clips are balanced.
  int clipDepth = 0;

  void BeginFrame(const Color&) override {
    quads.clear();
    fans.clear();
  }
  void DrawFan(const Texture*, std::span<const GeometryVertex> fan, const Color&) override {
    // The span only views the caller's vertices, so they are copied to stay readable after the
    // call.
    fans.emplace_back(fan.begin(), fan.end());
  }
  void DrawQuad(const Texture* t, const Rect& uv, const QuadCorners& c, const Color& color) override {
    quads.push_back({t, uv, c, color});
  }
  void PushClip(const RectInt&) override { ++clipDepth; }
  void PopClip() override { --clipDepth; }
  void EndFrame() override {}
  int outputWidth() const override { return Screen::width(); }
  int outputHeight() const override { return Screen::height(); }
  bool ReadPixels(Image&) override { return false; }
};

inline GameObject& AddRect(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                           Vec2 pos = {}, Vec2 pivot = {0.5f, 0.5f}) {
  return AddRectChild(parent, name, anchorMin, anchorMax, size, pos, pivot);
}

// A centred box of `size` at `pos` from the parent's centre.
inline GameObject& AddBox(GameObject& parent, const char* name, Vec2 size, Vec2 pos = {}) {
  return AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() { Screen::SetSize(720, 1280); }
  ~UiTest() override { Screen::SetSize(720, 1280); }

  GameObject& MakeCanvas(const char* name = "Canvas", int order = 0) {
    GameObject& g = CreateGameObject(name);
    g.AddComponent<RectTransform>();
    auto& c = g.AddComponent<Canvas>();
    c.SetSortingOrder(order);
    g.AddComponent<CanvasScaler>();
    // Brings the canvas up to date at once, so tests can measure boxes under it without stepping a
    // frame.
    Canvas::UpdateCanvases();
    return g;
  }

  EventSystem& Events() {
    if (!events_) events_ = &CreateGameObject("EventSystem").AddComponent<EventSystem>();
    return *events_;
  }

  // Screen pixels (top-left origin) of a point in reference units from the canvas centre.
  static Vec2 ScreenAt(Vec2 fromCentre) {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The smaller ratio keeps the whole reference area on screen: at 1440 x 1280 the scale stays
    // 1. At 720 x 1280 the point (0, 20) becomes (360, 620), as screen y runs downwards.
    const float s = std::min(w / 720.0f, h / 1280.0f);
    return {w * 0.5f + fromCentre.x * s, h * 0.5f - fromCentre.y * s};
  }

  void Press(Vec2 at, int id = 0) { Events().ProcessPointer(id, TouchPhase::Began, ScreenAt(at)); }
  void MoveTo(Vec2 at, int id = 0) { Events().ProcessPointer(id, TouchPhase::Moved, ScreenAt(at)); }
  void Release(Vec2 at, int id = 0) { Events().ProcessPointer(id, TouchPhase::Ended, ScreenAt(at)); }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }

  Engine engine;
  // Not owned: it points at a component on a scene object and stays null until Events() is first
  // called.
  EventSystem* events_ = nullptr;
};

}  // namespace engine::testing
