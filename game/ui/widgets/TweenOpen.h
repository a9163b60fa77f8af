#pragma once
// Replays a tween from its beginning every time its object is shown.
#include "engine/anim/Tweener.h"
#include "engine/base/Object.h"
#include "game/core/MonoBase.h"

class TweenOpen : public MonoBase {
 public:
  engine::Ref<engine::Tweener> tween;
  bool isPausePlayer = false;

  void InitTween(engine::Tweener& t);
  void AddPlayerPause(bool pause) { isPausePlayer = pause; }
  void OnEnable() override { Replay(); }

 private:
  void Replay();
};
