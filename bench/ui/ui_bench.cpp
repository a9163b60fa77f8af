// A frame with a full screen of UI (a recycling list of 1,000 rows scrolling, each row
// an image, a label and a button, plus 20 panels over it) against an empty frame;
// also counts heap allocations per frame in steady play (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/common/AllocationCounter.h"
#include "bench/common/CountingRenderer.h"
#include "bench/common/TimesReporter.h"
#include "engine/render/RenderStage.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace {

using namespace engine;
// A fixed step, not the measured time, so each frame simulates the same amount whatever the
// machine's speed.
constexpr float kDt = 1.0f / 60.0f;


// Rows are built in code here so the benchmark measures the UI, not template copying.
std::unique_ptr<GameObject> MakeRow(const GameObject&) {
  // Each detached object is owned by its unique_ptr until AddChild takes the child or the caller
  // takes the row.
  auto row = GameObject::CreateDetached("ItemPrefab");
  auto& rt = row->AddComponent<RectTransform>();
  // The anchors span the parent's full width along its top edge, so the size delta adds no width
  // and sets a height of 150.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, 150});
  row->AddComponent<UiImage>();
  row->AddComponent<LoopListViewItem>();
  auto label = GameObject::CreateDetached("lblLevel");
  label->AddComponent<RectTransform>().SetSizeDelta({200, 60});
  label->AddComponent<Label>().SetText("Level");
  row->AddChild(std::move(label));
  auto button = GameObject::CreateDetached("picBG");
  button->AddComponent<RectTransform>().SetSizeDelta({120, 100});
  button->AddComponent<UiImage>();
  button->AddComponent<Button>();
  row->AddChild(std::move(button));
  return row;
}

// Owns one engine with its render stage and, if asked, the UI scene. `scroll` stays null without
// UI, which is how Frame knows to step the engine alone.
struct Screenful {
  Engine engine;
  bench::CountingRenderer renderer;
  RenderStage stage{&renderer};
  ScrollRect* scroll = nullptr;

  explicit Screenful(bool withUi) {
    Screen::SetSize(1080, 1920);
    engine.SetStage(StageSlot::Render, &stage);
    if (!withUi) return;
    // The factory is static, shared by all lists, so it is set before InitListView asks for rows
    // and cleared again in the destructor.
    LoopListView::SetItemFactory(MakeRow);
    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& view = AddRectChild(canvas, "Scroll View", {0, 0}, {1, 1}, {0, -200});
    view.AddComponent<UiImage>();
    view.AddComponent<RectMask2D>();
    GameObject& content = AddRectChild(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // Carries the name the list callback asks for. It needs no image, label or button, since
    // MakeRow ignores the template it is given and builds those itself.
    AddRectChild(content, "ItemPrefab", {0, 1}, {1, 1}, {0, 150}, {0, 0}, {0.5f, 1});
    scroll = &view.AddComponent<ScrollRect>();
    scroll->SetContent(content.GetComponent<RectTransform>());
    // With free movement and no inertia, the content stays where Frame puts it.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    auto& list = view.AddComponent<LoopListView>();
    list.InitListView(1000, [](LoopListView& l, int index) {
      LoopListViewItem* item = l.NewListViewItem("ItemPrefab");
      item->UserIntData1 = index;
      return item;
    });
    // Panels are 100 wide but only 30 apart, from x = 60 to x = 630, so each one overlaps its
    // neighbours, and at half alpha they have to be blended.
    for (int i = 0; i < 20; ++i) {
      GameObject& panel =
          AddRectChild(canvas, "panel", {0, 0}, {0, 0}, {100, 100}, {60.0f + 30.0f * static_cast<float>(i), 80});
      panel.AddComponent<UiImage>().SetColor({1, 1, 1, 0.5f});
    }
    // These frames run before any timed loop begins, which keeps the first frames' set-up work out
    // of the results.
    for (int i = 0; i < 3; ++i) engine.Step(kDt);
  }
  // Runs before the members are destroyed; the stage would otherwise die while the engine still
  // pointed at it.
  ~Screenful() {
    engine.SetStage(StageSlot::Render, nullptr);
    LoopListView::SetItemFactory(nullptr);
  }
  // Scrolls a little every frame so rows keep recycling.
  void Frame() {
    if (scroll) {
      RectTransform* c = scroll->content();
      const Vec2 p = c->anchoredPosition();
      // At 37 a frame a 150-high row passes about every four frames. From 0, frame 3,784 reaches
      // 140,008 and the next one jumps back to 0, short of the 150,000 that 1,000 rows take up.
      c->SetAnchoredPosition({0, p.y > 140000 ? 0 : p.y + 37});
    }
    engine.Step(kDt);
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Screenful s(false);
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_EmptyFrame);

void BM_FullScreenOfUi(benchmark::State& state) {
  Screenful s(true);
  for (auto _ : state) s.Frame();
  state.counters["quads"] = static_cast<double>(s.renderer.quads);
}
BENCHMARK(BM_FullScreenOfUi);

long SteadyAllocations() {
  Screenful s(true);
  // 600 frames scroll 22,200, or 148 rows. The 60 counted frames end at 24,420, far from the jump
  // back to the top, so they measure plain scrolling.
  for (int i = 0; i < 600; ++i) s.Frame();  // every row label has been drawn once
  return bench::AllocationsOver(60, [&] { s.Frame(); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These benchmarks keep the library's default unit, nanoseconds, hence the division by 1000 to
  // print microseconds.
  const double empty = reporter.Time("BM_EmptyFrame"), full = reporter.Time("BM_FullScreenOfUi");
  if (empty > 0)
    std::printf("a full screen of UI costs %.1fx an empty frame (%.2f us vs %.3f us)\n", full / empty, full / 1000.0,
                empty / 1000.0);
  // Builds a screen of its own after the benchmarks are done, so the count does not depend on how
  // many iterations they ran.
  std::printf("heap allocations in 60 scrolling frames: %ld\n", SteadyAllocations());
  benchmark::Shutdown();
  return 0;
}
