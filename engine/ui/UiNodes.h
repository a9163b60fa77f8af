#pragma once
// Which UI parts sit on which object, so the per-frame walk of a canvas looks each
// object up once instead of casting every component. Graphics, canvases, groups and
// masks add themselves when they wake and leave when they are destroyed.
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;

struct UiNode {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<Graphic*> graphics;  // in the order they joined
};

namespace UiNodes {

// The UI parts on `g`, or null when it has none.
const UiNode* Find(const GameObject& g);
void Add(const GameObject& g, Canvas* c);
void Add(const GameObject& g, CanvasGroup* c);
void Add(const GameObject& g, RectMask2D* m);
void Add(const GameObject& g, Graphic* gr);
// Forgets every part whose address is `part`.
void Remove(const GameObject& g, const void* part);

}  // namespace UiNodes

}  // namespace engine
