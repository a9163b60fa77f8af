/*
 * Drives the loading bar from a per-frame task: SetProgress supplies the target, YieldLoad moves
 * the shown value towards it and runs the action given to Init when both have reached the
 * threshold.
 */
#include "game/ui/screens/LoadSceneUI.h"

#include <algorithm>

#include "engine/time/Time.h"

void LoadSceneUI::InitView() {
  UIBase::InitView();
  picSlider = GetChildElement<engine::UiImage>("picSlider");
  lblSlider = GetChildElement<engine::Label>("lblSlider");
  sliderRect = GetChildElement<engine::RectTransform>("picSlider");
}

void LoadSceneUI::Init(float proportion, std::function<void()> onComplete, bool isReset) {
  // The reset must come first, as it clears the threshold and the action that the next two lines
  // set.
  if (isReset) OnReset();
  Proportion = proportion;
  onCompleteEvent = std::move(onComplete);
}

void LoadSceneUI::OnReset() {
  onCompleteEvent = nullptr;
  nowProgress = allProgress = Proportion = 0;
  if (loadTask) engine::Tasks().Stop(loadTask);
  loadTask = engine::Tasks().Start(YieldLoad(engine::Ref<LoadSceneUI>(this)), &gameObject());
}

engine::Task LoadSceneUI::YieldLoad(engine::Ref<LoadSceneUI> self) {
  while (self) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    LoadSceneUI& ui = *self;
    // At speed 2 a frame of 0.02 s adds 0.04, so 0.5 becomes 0.54, or 0.52 if that is all that was
    // reported.
    ui.nowProgress = std::min(ui.nowProgress + chaseSpeed * engine::Time::deltaTime(), ui.allProgress);
    ui.RefreshProgress(ui.nowProgress);
    if (ui.allProgress >= ui.Proportion && ui.allProgress <= ui.nowProgress) {
      ui.nowProgress = ui.Proportion;
      // The action may close this view, which clears it.
      if (ui.onCompleteEvent) {
        // A copy is called, so the function stays alive while Close empties the member.
        auto action = ui.onCompleteEvent;
        action();
      }
    }
  }
}

void LoadSceneUI::RefreshProgress(float p) {
  if (sliderRect) sliderRect->SetSizeDelta({p * kFullWidth, sliderSize.y});
}

void LoadSceneUI::Close(float time) {
  UIBase::Close(time);
  onCompleteEvent = nullptr;
  if (loadTask) engine::Tasks().Stop(loadTask);
  loadTask = {};
}
