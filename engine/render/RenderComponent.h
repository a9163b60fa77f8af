#pragma once
// Base of the world renderers (sprites, particles). While enabled they are registered
// with the render stage, which asks each one for its quads once per camera and frame.
// Subclasses that override OnEnable/OnDisable must call these.
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DrawList;
struct DrawCommand;

class RenderComponent : public Behaviour {
 public:
  ~RenderComponent() override;

  // Lower orders draw first; equal orders draw in the order the renderers were enabled.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    MarkDrawChanged();
  }
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void OnEnable() override;
  void OnDisable() override;

  // Adds this frame's quads, in world units (cameras map them to their pixels).
  virtual void CollectDraws(DrawList& list) const = 0;
  // A renderer that draws at most one quad keeps it in the render stage's list between
  // frames, and is asked for it again only after its transform or drawVersion()
  // changed: standing sprites cost nothing, whichever way the camera moves.
  virtual bool drawsOneQuad() const { return false; }
  // That quad in world units, `shown` false when nothing shows (drawsOneQuad()
  // renderers only).
  virtual void OneQuad(DrawCommand& out) const;
  uint32_t drawVersion() const { return drawVersion_; }
  // Stamped when enabled; orders renderers of equal sorting order.
  uint64_t sequence() const { return sequence_; }

 protected:
  // Whatever a kept quad is made of, other than the transform, changed.
  void MarkDrawChanged() { ++drawVersion_; }

 private:
  int sortingOrder_ = 0;
  Material material_;
  uint64_t sequence_ = 0;
  uint32_t drawVersion_ = 0;
  int registrySlot_ = -1;  // index in the render stage's list while registered
  friend class RenderStage;
};

}  // namespace engine
