#pragma once
// A frame-by-frame sprite animation: shows each frame of SpriteArray for 1/animSpeed
// seconds, pauses PlayInterval seconds between cycles and runs onComplete at the end
// of every cycle. Drives the UI image on its object when there is one (isUI), else
// its SpriteRenderer.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/core/MonoBase.h"

class SequenceFrame : public MonoBase {
 public:
  engine::Ref<engine::SpriteRenderer> animRenderer;
  engine::Ref<engine::UiImage> animImage;
  float animSpeed = 10;  // frames per second
  float animTimeInterval = 0;
  std::vector<std::shared_ptr<engine::Sprite>> SpriteArray;
  float PlayInterval = 1;  // seconds between cycles
  int frameIndex = 0;
  int animLength = 0;
  float animTimer = 0;
  float playInterval = 0;
  bool isUI = false;
  bool isPlayEnd = true;
  std::function<void()> onComplete;

  // Plays these frames from the first (one frame just shows it).
  void Play(std::vector<std::shared_ptr<engine::Sprite>> frames);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowFrame(int index);
  bool carrierReported = false;
};
