/*
 * Turns a tween's trigger settings into helper components on its object, which then replay it.
 */
#include "game/ui/widgets/TweenTriggers.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/widgets/TweenLoop.h"
#include "game/ui/widgets/TweenOpen.h"

void AttachTweenTriggers(engine::Tweener& tween) {
  engine::GameObject& g = tween.gameObject();
  if (TriggerOf(tween) == TweentriggerType::_onOpen) {
    // A TweenOpen holds one tween, so each _onOpen tween gets its own; one TweenClick or TweenLoop
    // serves the whole object.
    auto& open = g.AddComponent<TweenOpen>();
    open.InitTween(tween);
    if (tween.isPlayerPause) open.AddPlayerPause(true);
  } else if (TriggerOf(tween) == TweentriggerType::_onClick && g.GetComponent<engine::Button>() &&
             !g.GetComponent<TweenClick>()) {
    g.AddComponent<TweenClick>();
  }
  if (tween.isNewLoop && !g.GetComponent<TweenLoop>()) g.AddComponent<TweenLoop>();
}

void TweenClick::OnPointerClick(engine::PointerEventData&) {
  const auto* button = gameObject().GetComponent<engine::Button>();
  if (!button || !button->IsInteractable()) return;
  std::vector<engine::Tweener*> tweens;
  // Gathered afresh at each click, so tweens added since are included and those with another
  // trigger are skipped.
  gameObject().GetComponents(tweens);
  for (engine::Tweener* t : tweens) {
    if (TriggerOf(*t) != TweentriggerType::_onClick) continue;
    t->ResetToBeginning();
    t->PlayForward();
  }
}
