#pragma once
// Hides its object `time` seconds after each time it is shown.
#include "game/core/MonoBase.h"

class AutoDisable : public MonoBase {
 public:
  float time = 1;  // seconds
  bool isActive = false;
  float duration = 0;

  void OnEnable() override {
    duration = 0;
    isActive = true;
  }
  void OnDisable() override { isActive = false; }
  void Update() override;
};
