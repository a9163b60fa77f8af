/*
 * Binds button clicks with their sound and converts world positions to UI coordinates.
 */
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/services/SoundManager.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/views/UIManager.h"

engine::Button* SetBtnFunc(engine::Button* btn, std::function<void()> events) {
  if (!btn) {
    engine::log::Warning("SetBtnFunc: no button to bind");
    return nullptr;
  }
  // Cleared first, so binding again replaces the old action rather than running both.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([events = std::move(events)] {
    SoundManager::getInstance().PlaySound(SoundName::ButtonClick, false);
    if (events) events();
  });
  return btn;
}

engine::Vec2 WorldToUI(engine::Vec3 woldPos, const engine::RectTransform& uiParent) {
  engine::Vec2 local{};
  engine::Camera* main = engine::Camera::main();
  // Without a main camera the result is (0, 0), which callers cannot tell from a real point there.
  if (!main) return local;
  const engine::Vec2 screen = main->WorldToScreenPoint(woldPos);
  engine::RectTransform::ScreenPointToLocalPointInRectangle(uiParent, screen, UIManager::getInstance().UiCamera(),
                                                           local);
  return local;
}
