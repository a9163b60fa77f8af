#pragma once
// On the ball's trigger volume: turns each new contact into the rule of the element
// touched.
#include "game/core/MonoBase.h"

class ElementBase;

class ElementColliderTrigger : public MonoBase {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  void OnEnterCannot(ElementBase& element);
  void OnTriggerGold(ElementBase& element);
  void OnTriggerIce(ElementBase& element);
  void OnTriggerEnd(ElementBase& element);
  void ShowHitEffect(ElementBase& element);

  // Once the ball has crossed a level's finish line it flies on through the end flash
  // and nothing kills it any more.
  static bool LevelCompleted();
};
