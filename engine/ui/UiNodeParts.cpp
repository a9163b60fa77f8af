/*
 * Enters canvas groups and rectangle masks in the UI part registry on waking and takes them out on
 * destruction.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiNodes.h"

namespace engine {

void CanvasGroup::Awake() {
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

CanvasGroup::~CanvasGroup() {
  // A group that never woke was never added, so its object isn't touched.
  if (registered_) UiNodes::Remove(gameObject(), this);
}

void RectMask2D::Awake() {
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

RectMask2D::~RectMask2D() {
  if (registered_) UiNodes::Remove(gameObject(), this);
}

}  // namespace engine
