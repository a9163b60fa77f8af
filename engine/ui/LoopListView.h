#pragma once
// A recycling list on a scroll view: thousands of rows, only the visible ones exist.
// The list asks a row provider for the row at an index when it scrolls into view; the
// provider takes a row from NewListViewItem(templateName), which reuses a row that
// scrolled out (of that template) or copies the template once more. Rows keep their
// objects for the life of the list, so scrolling creates nothing after the first
// screenful. Optional snapping brings the row nearest the viewport's snap point to it.
//
// Put it on the scroll view's object; item templates are children of the content
// (e.g. "ItemPrefab") and are hidden at InitListView. The content is anchored to the
// list's start edge (top for TopToBottom) at InitListView.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/base/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class LoopListView;
class ScrollRect;

// On every row object (added to the templates when missing).
class LoopListViewItem : public Behaviour {
 public:
  int ItemIndex() const { return index_; }
  const std::string& ItemPrefabName() const { return prefabName_; }
  LoopListView* ParentListView() const { return list_.Get(); }
  RectTransform* CachedRectTransform() const {
    if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
    return rect_.Get();
  }
  // Set by row code after its first-use set-up, so it runs once per row object.
  bool IsInitHandlerCalled = false;
  // Free for row code.
  int UserIntData1 = 0;

 private:
  friend class LoopListView;
  int index_ = -1;
  std::string prefabName_;
  Ref<LoopListView> list_;
  mutable Ref<RectTransform> rect_;
  float padding_ = 0;
};

class LoopListView : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class Arrangement { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
  enum class ItemCorner { BottomLeft, TopLeft, TopRight, BottomRight };

  struct ItemPrefabConfig {
    std::string mItemPrefabName;
    float mPadding = 0;  // gap after each row of this template
    int mInitCreateCount = 0;
  };

  using ItemProvider = std::function<LoopListViewItem*(LoopListView&, int)>;
  // Makes a row object from a template; the template module's Clone by default.
  using ItemFactory = std::function<std::unique_ptr<GameObject>(const GameObject&)>;

  Arrangement arrangement = Arrangement::TopToBottom;
  // Templates by object name under the content; empty: every child of the content.
  std::vector<ItemPrefabConfig> mItemPrefabDataList;
  bool ItemSnapEnable = false;
  Vec2 ViewPortSnapPivot{0.5f, 0.5f};
  Vec2 ItemSnapPivot{0.5f, 0.5f};
  // Snapping starts once the scroll speed drops below this (units per second).
  float SnapStartSpeed = 50;
  // Share of the remaining snap distance covered per second.
  float SnapMoveRate = 12;
  // Rows are kept this far beyond the viewport before they are recycled.
  float RecycleDistance = 100;

  std::function<void()> mOnBeginDragAction;
  std::function<void()> mOnDragingAction;
  std::function<void()> mOnEndDragAction;
  std::function<void(LoopListView&, LoopListViewItem&)> mOnSnapNearestChanged;
  // The same moments for calls written in the template; each runs after its action above.
  UiEvent<> onBeginDrag, onDrag, onEndDrag, onSnapNearestChanged;

  void InitListView(int itemTotalCount, ItemProvider provider);
  // A row of that template: a recycled one or a new copy; null for an unknown name.
  LoopListViewItem* NewListViewItem(const std::string& templateName);
  void SetListItemCount(int itemCount, bool resetPos = true);
  // Asks the provider again for every visible row.
  void RefreshAllShownItem();
  void RefreshItemByItemIndex(int index);
  // Scrolls so row `index` starts `offset` units after the viewport's start edge
  // (held inside the scrollable range).
  void MovePanelToItemIndex(int index, float offset);
  LoopListViewItem* GetShownItemByIndex(int index) const;
  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  int ItemTotalCount() const { return count_; }
  bool IsVertList() const { return arrangement == Arrangement::TopToBottom || arrangement == Arrangement::BottomToTop; }
  // The row whose snap point is nearest the viewport's, or -1 before any row shows.
  int CurSnapNearItemIndex() const { return nearest_; }
  void SetSnapTargetItemIndex(int index);
  int CurSnapTargetItemIndex() const { return snapTarget_; }
  void ClearSnapData();
  // A corner of a shown row in the viewport's local space.
  Vec3 GetItemCornerPosInViewPort(const LoopListViewItem& item, ItemCorner corner) const;
  ScrollRect* scrollRect() const;
  RectTransform* content() const;
  // Row objects made from templates so far (they are reused, not recreated).
  size_t createdItemCount() const { return created_; }

  static void SetItemFactory(ItemFactory factory);

  void LateUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  struct Template {
    Ref<GameObject> object;
    std::string name;
    float padding = 0;
    float size = 0;
    std::vector<Ref<LoopListViewItem>> pool;
  };

  Template* FindTemplate(const std::string& name);
  void UpdateListView(bool force);
  void Recycle(LoopListViewItem& item);
  void RecycleAll();
  void Place(LoopListViewItem& item) const;
  void RebuildStarts();
  void ApplyContentSize();
  float ScrollDistance() const;
  void SetScrollDistance(float d);
  float ViewLength() const;
  float MaxScroll() const;
  float ItemLength(const LoopListViewItem& item) const;
  // Scroll distance that puts the row's snap point on the viewport's (clamped, and not).
  float SnapDistanceFor(int index) const;
  float SnapPointOffset(int index) const;
  void UpdateNearest();
  void UpdateSnap(float dt);

  mutable Ref<ScrollRect> scroll_;
  bool inited_ = false;
  int count_ = 0;
  ItemProvider provider_;
  std::vector<Template> templates_;
  std::vector<Ref<LoopListViewItem>> shown_;  // contiguous indices, ascending
  std::vector<Ref<LoopListViewItem>> scratch_;
  std::vector<float> sizes_;   // row length plus the gap after it
  std::vector<float> starts_;  // distance from the content's start edge
  bool startsDirty_ = true;
  float total_ = 0;
  float defaultSize_ = 100;
  float lastDistance_ = -1e30f;
  float lastViewLength_ = -1;
  size_t created_ = 0;
  int nearest_ = -1;
  int snapTarget_ = -1;
  bool dragging_ = false;
  LoopListViewItem* newItem_ = nullptr;  // the row handed out during the current provider call
};

}  // namespace engine
