#pragma once
// An orthographic world camera. The visible height is 2 x orthographicSize world units
// and fills the output height; the width follows the output's aspect. World y is up,
// screen y is down. Rotation of the camera's object is not applied (the game is 2D).
#include "engine/math/Vec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The mapping of one camera onto an output of a given size.
struct CameraView {
  Vec2 center;                // world point at the middle of the output
  float pixelsPerUnit = 128;  // output height / (2 x orthographicSize)
  float width = 720, height = 1280;

  constexpr bool operator==(const CameraView&) const = default;
  Vec2 WorldToScreen(Vec2 world) const {
    return {(world.x - center.x) * pixelsPerUnit + width * 0.5f, height * 0.5f - (world.y - center.y) * pixelsPerUnit};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    return {(screen.x - width * 0.5f) / pixelsPerUnit + center.x, (height * 0.5f - screen.y) / pixelsPerUnit + center.y};
  }
};

class Camera : public Behaviour {
 public:
  ~Camera() override;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 0 ? halfHeight : orthographicSize_; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  // Cameras draw in increasing depth; the lowest one clears the frame.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  // The enabled camera with the lowest depth (the earliest enabled among equals), or null.
  static Camera* main();

  CameraView ViewFor(float outputWidth, float outputHeight) const;
  // In pixels of the current Screen size.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_{0.1f, 0.1f, 0.12f, 1};
  float depth_ = 0;
};

}  // namespace engine
