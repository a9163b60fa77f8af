#pragma once
// Drawing-order adjusters for what sits inside a view: a nested canvas or the particle
// effects of a subtree draw at the reference canvas's order plus orderInView.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/base/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/MonoBase.h"

class OrderInView : public MonoBase {
 public:
  engine::Ref<engine::Canvas> canvas;  // the reference; the nearest canvas above when unset
  int orderInView = 0;
  bool IsSetOrder = true;

  int Order() const;
};

class CanvasOrderInView : public OrderInView {
 public:
  engine::Ref<engine::Canvas> nowCanvas;

  void Start() override;
  void OnEnable() override;

 private:
  void Apply();
};

class EffectOrderInView : public OrderInView {
 public:
  const std::vector<engine::Ref<engine::ParticleSystem>>& Eft();

  void Start() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
  std::vector<engine::Ref<engine::ParticleSystem>> eft;
  bool found = false;
};
