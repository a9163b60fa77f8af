/*
 * Enters groups and rect masks in their object's UI node, where canvas walks find them, and
 * decides whether the groups around an object permit interaction.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiNodes.h"

namespace engine {

void CanvasGroup::Awake() {
  gameObject().Watch();
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

CanvasGroup::~CanvasGroup() {
  if (registered_) UiNodes::Remove(gameObject(), this);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& g) {
  // Nearest group first: a locked one refuses even if it ignores its parents, while an open one
  // that ignores them ends the search.
  for (const GameObject* o = &g; o; o = o->parent())
    if (const UiNode* n = UiNodes::Find(*o); n && n->group && n->group->enabled()) {
      if (!n->group->interactable) return false;
      if (n->group->ignoreParentGroups) return true;
    }
  return true;
}

void RectMask2D::Awake() {
  gameObject().Watch();
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

RectMask2D::~RectMask2D() {
  if (registered_) UiNodes::Remove(gameObject(), this);
}

}  // namespace engine
