#pragma once
// What a tween's trigger settings ask of its object: _onOpen replays it whenever the
// object is shown, _onClick replays it at each click of the object's button,
// isNewLoop keeps it looping.
#include <cstdint>

#include "engine/anim/Tweener.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/MonoBase.h"

// What makes a tween play (its tweenTrigger; templates name it).
enum class TweentriggerType : int32_t { NON = 0, _selected = 1, _unSelect = 2, _onClick = 3, _onOpen = 4, _onRefresh = 5 };

inline TweentriggerType TriggerOf(const engine::Tweener& tween) {
  return static_cast<TweentriggerType>(tween.tweenTrigger);
}

void AttachTweenTriggers(engine::Tweener& tween);

// Replays the _onClick tweens of its object when the object's button is clicked. A
// click handler of its own, so binding the button's listeners never drops it.
class TweenClick : public MonoBase, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
};
