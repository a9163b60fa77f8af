/*
 * A release and a button click only choose mTargetValue and raise mNeedMove; Update then eases the
 * scrollbar there frame by frame and lowers the flag on arrival. A press lowers it too, so the
 * easing does not fight the finger.
 */
#include "game/ui/widgets/SliderControl.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/math/SmoothDamp.h"

void SliderControl::OnPointerDown(engine::PointerEventData&) { mNeedMove = false; }

void SliderControl::OnPointerUp(engine::PointerEventData&) {
  if (!m_Scrollbar) return;
  const float v = m_Scrollbar->value();
  // The limits lie halfway between steps: 0.3 goes to 0.25, 0.4 to 0.5, and a tie such as 0.125 to
  // the lower step.
  if (v <= 0.125f) mTargetValue = 0;
  else if (v <= 0.375f) mTargetValue = 0.25f;
  else if (v <= 0.625f) mTargetValue = 0.5f;
  else if (v <= 0.875f) mTargetValue = 0.75f;
  else mTargetValue = 1;
  mNeedMove = true;
  mMoveSpeed = 0;
}

void SliderControl::OnButtonClick(int value) {
  switch (value) {
    case 1: mTargetValue = 0; break;
    case 2: mTargetValue = 0.25f; break;
    case 3: mTargetValue = 0.5f; break;
    case 4: mTargetValue = 0.75f; break;
    case 5: mTargetValue = 1; break;
    default: engine::log::Error("!!!!!"); break;
  }
  mNeedMove = true;
}

void SliderControl::Update() {
  if (!mNeedMove || !m_Scrollbar) return;
  const float v = m_Scrollbar->value();
  // Smoothing only approaches its target, so within 0.01 the exact step is written and the move
  // ends.
  if (std::abs(v - mTargetValue) < 0.01f) {
    m_Scrollbar->SetValue(mTargetValue);
    mNeedMove = false;
    return;
  }
  m_Scrollbar->SetValue(engine::SmoothDamp(v, mTargetValue, mMoveSpeed, SMOOTH_TIME, engine::Time::deltaTime()));
}
