#pragma once
// What a tween's trigger settings ask of its object: _onOpen replays it whenever the
// object is shown, _onClick replays it at each click of the object's button,
// isNewLoop keeps it looping.
#include "engine/anim/Tweener.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/MonoBase.h"

void AttachTweenTriggers(engine::Tweener& tween);

// Replays the _onClick tweens of its object when the object's button is clicked. A
// click handler of its own, so binding the button's listeners never drops it.
class TweenClick : public MonoBase, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
};
