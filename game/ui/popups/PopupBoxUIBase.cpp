/*
 * Closes a pop-up by playing its open tweens backwards over a fixed exit time, and plays them
 * forward again when the close is cancelled.
 */
#include "game/ui/popups/PopupBoxUIBase.h"

#include <vector>

#include "engine/anim/Tweener.h"
#include "game/ui/widgets/TweenTriggers.h"

void PopupBoxUIBase::Close(float) {
  if (gameObject().activeInHierarchy()) PlayOpenTweens(false);
  UIBase::Close(kExitSeconds);
}

void PopupBoxUIBase::PlayOpenTweens(bool forward) {
  std::vector<engine::Tweener*> tweens;
  gameObject().GetComponentsInChildren(tweens);
  for (engine::Tweener* t : tweens)
    if (TriggerOf(*t) == TweentriggerType::_onOpen) t->Play(forward);
}
