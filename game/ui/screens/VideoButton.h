#pragma once
// On a button that pays for a rewarded video: while no video can be shown it looks
// unavailable, faded through the CanvasGroup on its object and with its "NoVideo"
// child (a crossed mark) shown. It stays pressable, so the press says why (the tip).
#include "engine/ui/CanvasGroup.h"
#include "game/core/MonoBase.h"

class VideoButton : public MonoBase {
 public:
  float unavailableAlpha = 0.5f;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  bool IsShownReady() const { return shownReady == 1; }

 private:
  void Refresh();

  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::GameObject> mark;
  bool looked = false;
  int shownReady = -1;  // -1 before the first look
};
