/*
 * Fits the camera's viewport under the top band, comparing the wanted rectangle with the current
 * one in each late update and setting it only on a change.
 */
#include "game/gameplay/CourseViewport.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameScreens.h"

float CourseViewport::ViewTop() {
  return std::max(GameScreens::Current().HudBandBottom(), engine::Screen::safeInsets().top);
}

void CourseViewport::LateUpdate() {
  if (!camera) camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const float height = static_cast<float>(engine::Screen::height());
  // A top of 200 pixels on a height of 2000 gives 0.1, which leaves a view 0.9 high.
  const float top = std::clamp(ViewTop() / height, 0.0f, 0.5f);  // a band never takes half the screen
  const engine::Rect rect{0, top, 1, 1 - top};
  if (!(camera->viewportRect() == rect)) camera->SetViewportRect(rect);
}
