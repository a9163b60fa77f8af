/*
 * Steps a list of sprites through a UI image or a sprite renderer. Awake finds the target, Start
 * and Play work out the frame time and the length, and Update adds up delta time until the next
 * frame is due.
 */
#include "game/ui/widgets/SequenceFrame.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

void SequenceFrame::Awake() {
  animRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  animImage = gameObject().GetComponent<engine::UiImage>();
  isUI = static_cast<bool>(animImage);
}

void SequenceFrame::Start() {
  // 10 frames per second give 0.1 s; a speed of 0 or less gives 0 instead of dividing by it.
  animTimeInterval = animSpeed > 0 ? 1 / animSpeed : 0;
  animLength = static_cast<int>(SpriteArray.size());
}

void SequenceFrame::Play(std::vector<std::shared_ptr<engine::Sprite>> frames) {
  SpriteArray = std::move(frames);
  animLength = static_cast<int>(SpriteArray.size());
  animTimeInterval = animSpeed > 0 ? 1 / animSpeed : 0;
  frameIndex = 0;
  animTimer = 0;
  isPlayEnd = false;
  ShowFrame(0);
}

void SequenceFrame::OnEnable() {
  if (frameIndex >= 0 && frameIndex < static_cast<int>(SpriteArray.size())) {
    frameIndex = 0;
    playInterval = PlayInterval;
    ShowFrame(0);
  }
}

void SequenceFrame::Update() {
  if (!animRenderer && !animImage && !carrierReported) {
    engine::log::Error("缺少序列帧动画载体！");
    carrierReported = true;  // once per object, not every frame
  }
  if (frameIndex >= static_cast<int>(SpriteArray.size()) || animLength <= 0) return;
  const float dt = engine::Time::deltaTime();
  if (isPlayEnd && playInterval < PlayInterval) {
    playInterval += dt;
    return;
  }
  animTimer += dt;
  if (animTimer <= animTimeInterval) return;
  // Time beyond the interval is dropped, so an update moves on by one frame at most.
  animTimer = 0;
  ShowFrame(frameIndex);
  // With 4 frames, index 3 wraps to 0, which marks the end of the cycle.
  frameIndex = (frameIndex + 1) % animLength;
  isPlayEnd = frameIndex == 0;
  if (isPlayEnd) {
    playInterval = 0;
    // Called last, so a Play started from the callback keeps the state it sets.
    if (onComplete) onComplete();
  }
}

void SequenceFrame::ShowFrame(int index) {
  if (index < 0 || index >= static_cast<int>(SpriteArray.size())) return;
  const auto& sprite = SpriteArray[static_cast<size_t>(index)];
  if (isUI) {
    if (animImage) animImage->SetSprite(sprite);
  } else if (animRenderer) {
    animRenderer->SetSprite(sprite);
  }
}
