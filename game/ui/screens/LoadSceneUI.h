#pragma once
// The loading bar shown while the main scene loads. The shown value chases the
// reported one at `chaseSpeed` a second (2: half a second from empty to full), never
// passing it; completion needs the report to reach the threshold and the shown value
// to catch up. The browser's page has shown a bar of its own for the download, so its
// game chases faster: the main screen then waits on the load, not on the bar.
#include <functional>

#include "engine/math/Vec.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class LoadSceneUI : public UIBase {
 public:
  static constexpr float kFullWidth = 99;  // bar width when full
  static inline float chaseSpeed = 2;      // shown progress per second

  engine::Ref<engine::UiImage> picSlider;
  engine::Ref<engine::RectTransform> sliderRect;  // picSlider's, found once
  engine::Ref<engine::Label> lblSlider;  // fixed text in the template
  engine::TaskHandle loadTask;
  float nowProgress = 0;
  float allProgress = 0;
  float Proportion = 0;
  std::function<void()> onCompleteEvent;
  engine::Vec2 sliderSize{0, 3};  // the bar's height is its y

  void InitView() override;
  void Init(float proportion, std::function<void()> onComplete, bool isReset);
  void SetProgress(float p) { allProgress = p; }
  void RefreshProgress(float p);
  void Close(float time) override;

 private:
  void OnReset();
  static engine::Task YieldLoad(engine::Ref<LoadSceneUI> self);
};
