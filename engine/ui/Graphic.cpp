/*
 * Ties a drawable UI component to its game object: it registers with the UI nodes on Awake,
 * unregisters on destruction, and asks for a layout rebuild when enabled or disabled. The canvas
 * and the rectangle are found through the game object, and pointer hits are tested in the
 * rectangle's local space.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiNodes.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  GameObject::NoteWatchedChange();
}

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_.Get();
}

Graphic::~Graphic() {
  // An object destroyed before Awake was never added, so there is nothing to remove.
  if (registered_) UiNodes::Remove(gameObject(), this);
}

Canvas* Graphic::canvas() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (const UiNode* n = UiNodes::Find(*g); n && n->canvas && n->canvas->enabled()) return n->canvas;
  return nullptr;
}

void Graphic::Awake() {
  gameObject().Watch();
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
  UiNodes::Add(gameObject(), this);
  registered_ = true;
}

void Graphic::OnEnable() {
  SetVerticesDirty();
  if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}

void Graphic::OnDisable() {
  if (auto* rt = rectTransform()) Layout::MarkForRebuild(*rt);
}

bool Graphic::Raycast(Vec2 screen) const {
  const RectTransform* rt = rectTransform();
  Vec2 local;
  if (!rt || !RectTransform::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local)) return false;
  const UiRect r = rt->rect();
  // Each side grows on its own: a 20 by 60 rectangle is hit as 44 by 60 around the same centre.
  const float w = std::max(r.width, kMinTouchTarget), h = std::max(r.height, kMinTouchTarget);
  const Vec2 c = r.center();
  return UiRect{c.x - w * 0.5f, c.y - h * 0.5f, w, h}.Contains(local);
}

}  // namespace engine
