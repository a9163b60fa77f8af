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

  virtual void CollectDraws(DrawList& list, const CameraView& view) const = 0;
  // A renderer that draws at most one quad keeps it in the render stage's list between
  // frames, and is asked for it again only after its transform or drawVersion()
  // changed or the camera moved: standing sprites cost nothing.
  virtual bool drawsOneQuad() const { return false; }
  // That quad, `shown` false when nothing shows (drawsOneQuad() renderers only).
  virtual void OneQuad(DrawCommand& out, const CameraView& view) const;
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
