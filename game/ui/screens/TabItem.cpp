/*
 * Looks up a tab's two looks once, then shows one and hides the other.
 */
#include "game/ui/screens/TabItem.h"

namespace {

engine::GameObject* ChildObject(engine::Transform* t, const char* path) {
  engine::Transform* c = t ? t->Find(path) : nullptr;
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

// A null tab or an unknown path leaves that look null, and ShowLooks skips it.
void TabItem::FindLooks(engine::Transform* tab, const char* normalPath, const char* selectPath) {
  groupNormal = ChildObject(tab, normalPath);
  groupSelect = ChildObject(tab, selectPath);
}

void TabItem::ShowLooks(bool picked) const {
  if (groupNormal) groupNormal->SetActive(!picked);
  if (groupSelect) groupSelect->SetActive(picked);
}
