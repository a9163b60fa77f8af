#pragma once
// An orthographic world camera. It draws into its viewport (the whole output unless
// set) and shows at least 2 x orthographicSize world units of height and, when
// minWidth is set, at least that much width: whichever fits is the scale, and the
// other side shows more. Extra height is shared above and below the camera's box as
// extraHeightAbove says. World y is up, screen y is down. Rotation of the camera's
// object is not applied (the game is 2D).
#include "engine/math/Vec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The mapping of one camera onto an output of a given size.
struct CameraView {
  Vec2 center;                // world point at the middle of the viewport
  float pixelsPerUnit = 128;  // viewport height / (2 x orthographicSize) unless the width is tighter
  float width = 720, height = 1280;  // the output
  RectInt viewport{0, 0, 720, 1280};  // where the camera draws, in output pixels

  constexpr bool operator==(const CameraView&) const = default;

  Vec2 screenCenter() const {
    return {static_cast<float>(viewport.x) + static_cast<float>(viewport.width) * 0.5f,
            static_cast<float>(viewport.y) + static_cast<float>(viewport.height) * 0.5f};
  }
  Vec2 WorldToScreen(Vec2 world) const {
    const Vec2 c = screenCenter();
    return {(world.x - center.x) * pixelsPerUnit + c.x, c.y - (world.y - center.y) * pixelsPerUnit};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    const Vec2 c = screenCenter();
    return {(screen.x - c.x) / pixelsPerUnit + center.x, (c.y - screen.y) / pixelsPerUnit + center.y};
  }
  // The world rectangle the viewport shows (x, y: its bottom-left corner).
  Rect visibleWorld() const {
    const float w = static_cast<float>(viewport.width) / pixelsPerUnit, h = static_cast<float>(viewport.height) / pixelsPerUnit;
    return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
  }
  bool fillsOutput() const {
    return viewport == RectInt{0, 0, static_cast<int>(width), static_cast<int>(height)};
  }
};

class Camera : public Behaviour {
 public:
  ~Camera() override;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 0 ? halfHeight : orthographicSize_; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  // World units the view always shows across (0: the height alone sets the scale).
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float width) { minWidth_ = width > 0 ? width : 0; }
  // Share of the height beyond 2 x orthographicSize that shows above the camera's box:
  // 0.5 centres it, 1 keeps the box's bottom edge where it is.
  float extraHeightAbove() const { return extraHeightAbove_; }
  void SetExtraHeightAbove(float share) { extraHeightAbove_ = Clamp01(share); }
  // The part of the output drawn into, normalised, origin top-left. The rest keeps the
  // clear colour (the lowest camera's background) and whatever is drawn over it.
  Rect viewportRect() const { return viewportRect_; }
  void SetViewportRect(const Rect& normalised);
  // Cameras draw in increasing depth; the lowest one clears the frame.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  // The enabled camera with the lowest depth (the earliest enabled among equals), or null.
  static Camera* main();

  CameraView ViewFor(float outputWidth, float outputHeight) const { return ViewFor(outputWidth, outputHeight, viewportRect_); }
  // The view it would have through `viewportRect` (normalised, as SetViewportRect).
  CameraView ViewFor(float outputWidth, float outputHeight, const Rect& viewportRect) const;
  // In pixels of the current Screen size.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float minWidth_ = 0;
  float extraHeightAbove_ = 0.5f;
  Rect viewportRect_{0, 0, 1, 1};
  Color backgroundColor_{0.1f, 0.1f, 0.12f, 1};
  float depth_ = 0;
};

}  // namespace engine
