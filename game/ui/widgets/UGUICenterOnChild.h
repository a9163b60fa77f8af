#pragma once
// Snaps a scroll view to the nearest of its pages (the active children of UIGrid) when
// a drag ends, and steps between them from buttons.
#include <functional>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/MonoBase.h"

class UGUICenterOnChild : public MonoBase, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  float scrollSpeed = 8;  // share of the distance closed per second
  engine::Ref<engine::Transform> UIGrid;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::vector<float> pageArray;  // normalised scroll position of each page
  float targetPagePosition = 0;
  bool isDrag = false;
  int pageCount = 0;
  int currentPage = 0;
  std::vector<engine::Ref<engine::Transform>> items;
  bool isAutoInit = false;
  bool isInit = false;
  std::function<void(int)> onMoveComplete;

  void Init();
  void ToLeft();
  void ToRight();
  int GetCurrentPageIndex() const { return currentPage; }
  // Must name an existing page; anything else is logged and ignored.
  void SetCurrentPageIndex(int index);
  int GetTotalPages() const { return pageCount; }

  void Start() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  engine::ScrollRect* scroll();
  void GoTo(int index);
};
