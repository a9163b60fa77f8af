#pragma once
// A golden shimmer: the renderer's material float "_Size" ping-pongs between
// shanValueMin and shanValueMax while IsGolden.
#include "engine/render/RenderComponent.h"
#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class GolderShan : public MonoBase {
 public:
  float shanValueSpeed = 1;  // units per second
  float shanValueMin = 0.3f;
  float shanValueMax = 0.7f;
  float shanValue = 0;
  engine::Ref<engine::RenderComponent> mesh;

  bool IsGolden() const { return isGolden; }
  void IsGolden(bool value) { isGolden = value; }

  void Awake() override;
  void Update() override;

 private:
  bool isGolden = false;
};
