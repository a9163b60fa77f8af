#pragma once
// A light streak sweeping across its parent, then resting `delay` seconds.
#include "engine/base/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MonoBase.h"

class FlowLight : public MonoBase {
 public:
  float speed = 1;  // sweeps per second
  float delay = 1;  // seconds of rest between sweeps
  float startX = 0;
  float endX = 0;
  engine::Ref<engine::RectTransform> t;
  engine::Ref<engine::RectTransform> P;
  bool isMove = false;
  float nowTime = 0;
  float nowDelayTime = 0;

  void Start() override;
  void Update() override;

 private:
  void PlaceX(float x);
};
