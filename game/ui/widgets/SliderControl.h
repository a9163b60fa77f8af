#pragma once
// A five-step slider on a scrollbar: a release snaps to the nearest step (0, 0.25,
// 0.5, 0.75, 1) and buttons 1 to 5 go to their step, easing there.
#include "engine/base/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/MonoBase.h"

class SliderControl : public MonoBase, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float MOVE_SPEED = 1.0f;
  static constexpr float SMOOTH_TIME = 0.2f;  // seconds

  engine::Ref<engine::Scrollbar> m_Scrollbar;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  float mTargetValue = 0;
  bool mNeedMove = false;
  float mMoveSpeed = 0;  // smoothing velocity

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // Steps 1 to 5; anything else logs "!!!!!" and heads back to the last target.
  void OnButtonClick(int value);
  void Update() override;
};
