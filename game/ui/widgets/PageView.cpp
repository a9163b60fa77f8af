/*
 * Turns a horizontal ScrollRect into a pager: the content is a row of viewport-sized children, and
 * the selected one is eased into view. Awake prepares the scrolling and the layout, and Update
 * calls SetUpPages when the child count changes. Page changes go through Compute, which turns the
 * 1-based selectPage into a target x, and Update moves the content there unless a drag holds it.
 */
#include "game/ui/widgets/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"

void PageView::Awake() {
  m_ScrollRect = gameObject().GetComponent<engine::ScrollRect>();
  if (!m_ScrollRect || !m_ScrollRect->enabled()) {
    engine::log::Warning("PageView Component Need Activity ScrollRect !");
    SetEnabled(false);
    return;
  }
  m_ScrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
  m_ScrollRect->vertical = false;
  m_ScrollRect->horizontal = _interactable;
  engine::RectTransform* content = m_ScrollRect->content();
  if (!content) return;
  engine::GameObject& c = content->gameObject();
  auto* layout = c.GetComponent<engine::HorizontalLayoutGroup>();
  if (!layout) layout = &c.AddComponent<engine::HorizontalLayoutGroup>();
  // Compute places pages at whole multiples of the page width, so padding or spacing would shift
  // them off target.
  layout->padding = {};
  layout->spacing = 0;
  layout->childControlHeight = true;
  layout->childForceExpandHeight = true;
  // Widths are left alone here because SetUpPages gives each child the viewport's size.
  layout->childControlWidth = false;
  layout->childForceExpandWidth = false;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  auto* fitter = c.GetComponent<engine::ContentSizeFitter>();
  if (!fitter) fitter = &c.AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
}

void PageView::SetInteractable(bool value) {
  _interactable = value;
  if (m_ScrollRect) m_ScrollRect->horizontal = value;
}

void PageView::SetUpPages() {
  engine::RectTransform* content = m_ScrollRect->content();
  engine::RectTransform* viewport = m_ScrollRect->viewport();
  if (!viewport) return;
  const engine::UiRect r = viewport->rect();
  rectSize = {r.width, r.height};
  // With no viewport size yet, totalPage stays unchanged, so Update sees the mismatch and tries
  // again next frame.
  if (rectSize.x == 0 || rectSize.y == 0) return;
  engine::Transform& t = content->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    child.SetActive(true);
    if (auto* rt = child.GetComponent<engine::RectTransform>()) rt->SetSizeDelta(rectSize);
  }
  totalPage = t.childCount();
  Compute();
}

void PageView::Compute() {
  if (rectSize.x == 0 || rectSize.y == 0) return;
  selectPage = totalPage == 0 ? 0 : std::clamp(selectPage, 1, totalPage);
  // Page 1 rests at 0 and later pages pull the content left: with a page width of 300, page 3
  // gives 300 * (1 - 3) = -600.
  targetHorizontalPosition = pageWidth() * static_cast<float>(1 - selectPage);
}

void PageView::Update() {
  if (!m_ScrollRect || !m_ScrollRect->content()) return;
  engine::RectTransform* content = m_ScrollRect->content();
  if (totalPage != content->transform().childCount()) SetUpPages();
  if (totalPage <= 0) return;
  const float dt = engine::Time::deltaTime();
  if (!isDrag) {
    const float x = content->transform().localPosition().x;
    // Each frame covers a share of the remaining distance, so the motion slows near the target;
    // the clamp stops a long frame from overshooting.
    content->transform().SetLocalPosition({engine::Lerp(x, targetHorizontalPosition, engine::Clamp01(dt * smooting)), 0, 0});
  }
  if (autoPlay) {
    if (isDrag) {
      count = 0;
    } else if ((count += dt) >= autoPlaySeconds) {
      count = 0;
      selectPage = selectPage >= totalPage ? 1 : selectPage + 1;
      Compute();
    }
  }
}

// Named for the way the content travels: it moves left, so the page number goes up. Without loop,
// the clamp in Compute holds it at the last page.
void PageView::MoveLeft(bool loop) {
  ++selectPage;
  if (loop && selectPage > totalPage) selectPage = 1;
  Compute();
}

void PageView::MoveRight(bool loop) {
  --selectPage;
  if (loop && selectPage < 1) selectPage = totalPage;
  Compute();
}

void PageView::ChangePage(int page) {
  selectPage = page;
  Compute();
}

void PageView::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void PageView::OnEndDrag(engine::PointerEventData&) {
  isDrag = false;
  if (!m_ScrollRect || !m_ScrollRect->content()) return;
  const float d = pageWidth() * static_cast<float>(1 - selectPage) - m_ScrollRect->content()->transform().localPosition().x;
  // d is the page's resting x minus the actual x, so content dragged left gives a positive d and
  // the next page. With width 300 and limit 0.2, page 1 dragged to -70 gives d = 70, above 60, and
  // page 2 is selected; at -50 it slides back.
  if (std::abs(d) > pageWidth() * limit) selectPage += d < 0 ? -1 : 1;
  Compute();
}
