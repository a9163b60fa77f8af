#include "engine/render/Camera.h"

#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera::~Camera() { RenderStage::Unregister(this); }

void Camera::OnEnable() { RenderStage::Register(this); }
void Camera::OnDisable() { RenderStage::Unregister(this); }

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : RenderStage::cameras())
    if (c->isActiveAndEnabled() && (!best || c->depth() < best->depth())) best = c;
  return best;
}

CameraView Camera::ViewFor(float outputWidth, float outputHeight) const {
  CameraView v;
  v.center = transform().position().xy();
  v.width = outputWidth;
  v.height = outputHeight;
  v.pixelsPerUnit = outputHeight / (2 * orthographicSize_);
  return v;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())).WorldToScreen(world.xy());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec2 p = ViewFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())).ScreenToWorld(screen);
  return {p.x, p.y, transform().position().z};
}

}  // namespace engine
