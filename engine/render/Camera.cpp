/*
 * Keeps cameras in the render stage's list while they are enabled, picks the main one from it, and
 * turns a camera's settings into a CameraView. ViewFor works the view out afresh on each call from
 * the transform, sizes and viewport. Both point conversions go through it with the current Screen
 * size, so they follow a moved camera or a resized output at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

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

void Camera::SetViewportRect(const Rect& r) {
  const float x = Clamp01(r.x), y = Clamp01(r.y);
  // The size is cut to what is left after the corner: x 0.75 with width 0.5 becomes width 0.25.
  viewportRect_ = {x, y, std::clamp(r.width, 0.0f, 1 - x), std::clamp(r.height, 0.0f, 1 - y)};
}

CameraView Camera::ViewFor(float outputWidth, float outputHeight, const Rect& viewportRect) const {
  CameraView v;
  v.width = outputWidth;
  v.height = outputHeight;
  // Whole pixels, so the edge between two viewports neither gaps nor overlaps.
  const int left = static_cast<int>(std::lround(viewportRect.x * outputWidth));
  const int top = static_cast<int>(std::lround(viewportRect.y * outputHeight));
  const int right = static_cast<int>(std::lround((viewportRect.x + viewportRect.width) * outputWidth));
  const int bottom = static_cast<int>(std::lround((viewportRect.y + viewportRect.height) * outputHeight));
  // At least one pixel each way: a height of 0 would make the scale 0, which is divided by below.
  v.viewport = {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
  const float w = static_cast<float>(v.viewport.width), h = static_cast<float>(v.viewport.height);
  v.pixelsPerUnit = h / (2 * orthographicSize_);
  if (minWidth_ > 0) v.pixelsPerUnit = std::min(v.pixelsPerUnit, w / minWidth_);
  // With size 5, minWidth 7.2 and a 720x1280 viewport, the scale drops from 128 to 100, so 12.8
  // units show and extraHalf is 1.4. A share of 1 raises the centre by 1.4, a share of 0 lowers it
  // by as much.
  const float extraHalf = h / v.pixelsPerUnit * 0.5f - orthographicSize_;
  v.center = transform().position().xy() + Vec2{0, extraHalf * (2 * extraHeightAbove_ - 1)};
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
