#pragma once
// Pages a horizontal scroll view one viewport-wide page at a time: the content eases to
// the selected page, a drag past `limit` of a page turns it, and it can turn by itself.
#include "engine/math/Vec.h"
#include "engine/base/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/MonoBase.h"

class PageView : public MonoBase, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  bool _interactable = true;
  float smooting = 5;   // share of the distance closed per second
  float limit = 0.3f;   // share of a page a drag must cover to turn it
  bool autoPlay = false;
  float autoPlaySeconds = 5;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  int totalPage = 0;
  int selectPage = 1;  // 1-based; 0 when there are no pages
  bool isDrag = false;
  float targetHorizontalPosition = 0;
  engine::Vec2 rectSize{0, 0};
  float count = 0;  // auto-play timer

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Next page; with loop, the first after the last.
  void MoveLeft(bool loop);
  // Previous page; with loop, the last before the first.
  void MoveRight(bool loop);
  void ChangePage(int page);

  void Awake() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  void SetUpPages();
  void Compute();
  float pageWidth() const { return rectSize.x; }
};
