/*
 * Computes the sweep's two ends once in Start, then alternates in Update between a timed sweep and
 * a timed rest.
 */
#include "game/ui/widgets/FlowLight.h"

#include "engine/time/Time.h"

void FlowLight::Start() {
  t = gameObject().GetComponent<engine::RectTransform>();
  if (!t) return;
  P = t->parentRect();
  const float own = t->sizeDelta().x / 2;
  const float parent = P ? P->sizeDelta().x / 2 : 0;
  const float x = t->anchoredPosition().x;
  // Half of both widths to each side puts the streak just outside the parent: with x 0 and widths
  // 40 and 200, it runs from -120 to 120.
  startX = x - own - parent;
  endX = x + own + parent;
  PlaceX(startX);
  isMove = true;
}

void FlowLight::PlaceX(float x) { t->SetAnchoredPosition({x, t->anchoredPosition().y}); }

void FlowLight::Update() {
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  if (isMove) {
    nowTime += speed * dt;
    const float f = engine::Clamp01(nowTime);
    PlaceX(engine::Lerp(startX, endX, f));
    if (f >= 1) isMove = false;
    return;
  }
  nowDelayTime += dt;
  if (nowDelayTime >= delay) {
    nowTime = 0;
    nowDelayTime = 0;
    PlaceX(startX);
    isMove = true;
  }
}
