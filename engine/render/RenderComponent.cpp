/*
 * Registers a renderer with the render stage while it is enabled, taking a new sequence each time,
 * so re-enabling moves it behind its equals in registration order.
 */
#include "engine/render/RenderComponent.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderStage.h"

namespace engine {

RenderComponent::~RenderComponent() { RenderStage::Unregister(this); }

void RenderComponent::OnEnable() {
  sequence_ = RenderStage::NextSequence();
  RenderStage::Register(this);
}

void RenderComponent::OnDisable() { RenderStage::Unregister(this); }

void RenderComponent::OneQuad(DrawCommand& out) const { out.shown = false; }

}  // namespace engine
