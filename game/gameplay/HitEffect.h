#pragma once
// A frame-animated flash in the run's cannon colour: on each cannon, and pooled at
// the ball when it dies against the frame. The pooled copy returns when its frames end
// (its template's AutoDeSpawn returns it should they never end).
#include "engine/render/SpriteRenderer.h"
#include "game/core/MonoBase.h"

class SequenceFrame;
class ElementBase;

class HitEffect : public MonoBase {
 public:
  static constexpr const char* TemplateName = "HitEffect";

  engine::Ref<::SequenceFrame> SequenceFrame;
  engine::Ref<engine::SpriteRenderer> sprite;

  void Show();
  static HitEffect* Show(const ElementBase& element);
  void OnDes();
};
