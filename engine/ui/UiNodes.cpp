/*
 * Keeps one record per object, keyed by its address, of the UI parts on it. The first Add creates
 * it and the Remove that empties it erases it.
 */
#include "engine/ui/UiNodes.h"

#include <algorithm>
#include <unordered_map>

namespace engine::UiNodes {

namespace {
std::unordered_map<const GameObject*, UiNode>& Map() {
  static std::unordered_map<const GameObject*, UiNode> m;
  return m;
}
}  // namespace

// The result stays valid while other objects join, but not once this object's last part is
// removed.
const UiNode* Find(const GameObject& g) {
  auto& m = Map();
  auto it = m.find(&g);
  return it == m.end() ? nullptr : &it->second;
}

void Add(const GameObject& g, Canvas* c) { Map()[&g].canvas = c; }
void Add(const GameObject& g, CanvasGroup* c) { Map()[&g].group = c; }
void Add(const GameObject& g, RectMask2D* m) { Map()[&g].mask = m; }
void Add(const GameObject& g, Graphic* gr) {
  auto& list = Map()[&g].graphics;
  if (std::find(list.begin(), list.end(), gr) == list.end()) list.push_back(gr);
}

// `part` must be the same pointer that Add was given, since only addresses are compared; an
// unknown object or part is ignored.
void Remove(const GameObject& g, const void* part) {
  auto& m = Map();
  auto it = m.find(&g);
  if (it == m.end()) return;
  UiNode& n = it->second;
  if (n.canvas == part) n.canvas = nullptr;
  if (n.group == part) n.group = nullptr;
  if (n.mask == part) n.mask = nullptr;
  std::erase_if(n.graphics, [part](const Graphic* gr) { return gr == part; });
  if (!n.canvas && !n.group && !n.mask && n.graphics.empty()) m.erase(it);
}

}  // namespace engine::UiNodes
