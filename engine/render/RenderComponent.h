#pragma once
// Base of the world renderers (sprites, particles). While enabled they are registered
// with the render stage, which asks each one for its quads once per camera and frame.
// Subclasses that override OnEnable/OnDisable must call these.
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DrawList;
struct CameraView;

class RenderComponent : public Behaviour {
 public:
  ~RenderComponent() override;

  // Lower orders draw first; equal orders draw in the order the renderers were enabled.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void OnEnable() override;
  void OnDisable() override;

  virtual void CollectDraws(DrawList& list, const CameraView& view) const = 0;
  // Stamped when enabled; orders renderers of equal sorting order.
  uint64_t sequence() const { return sequence_; }

 private:
  int sortingOrder_ = 0;
  Material material_;
  uint64_t sequence_ = 0;
  int registrySlot_ = -1;  // index in the render stage's list while registered
  friend class RenderStage;
};

}  // namespace engine
