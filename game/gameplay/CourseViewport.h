#pragma once
// Keeps the course's view below the battle HUD's top band (and below a notch when
// there is no HUD), so nothing of the HUD covers the course. On the game camera, beside
// its Camera, whose minWidth and extraHeightAbove fit the course's width.
#include "engine/render/Camera.h"
#include "game/core/MonoBase.h"

class CourseViewport : public MonoBase {
 public:
  void LateUpdate() override;
  // The top of the course's view in screen pixels (from the top of the output).
  static float ViewTop();

 private:
  engine::Ref<engine::Camera> camera;
};
