/*
 * Finds the element that owns a touched collider and acts on its elementType. Frame and wall
 * contacts kill the ball, while cannons, coins and ice handle the contact in their own classes.
 * The finish line marks the level complete, and from then on LevelCompleted turns the two deadly
 * cases off.
 */
#include "game/gameplay/ElementColliderTrigger.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"

bool ElementColliderTrigger::LevelCompleted() {
  NormalLevelData* level = MapControl::Instance().GetNormalLevelData();
  return level && level->IsComplete() && GameManager::Instance().LevelType() == LevelType::Normal;
}

void ElementColliderTrigger::OnTriggerEnter(engine::Collider& other) {
  // A dead ball triggers nothing, so one crash into several colliders counts as one death and no
  // coin is taken after it.
  if (PlayerInfo::getInstance().IsDie()) return;
  ElementBase* element = other.gameObject().GetComponentInParent<ElementBase>();
  if (!element) return;
  switch (element->elementType) {
    case ElementType::BackGround:
      if (LevelCompleted()) return;
      ShowHitEffect(*element);
      PlayerInfo::getInstance().OnDie();
      break;
    case ElementType::Wall:
      if (LevelCompleted()) return;
      PlayerInfo::getInstance().OnDie();
      break;
    case ElementType::Cannon: OnEnterCannot(*element); break;
    case ElementType::Gold: OnTriggerGold(*element); break;
    case ElementType::Ice: OnTriggerIce(*element); break;
    case ElementType::EndTrigger: OnTriggerEnd(*element); break;
  }
}

// Skips the cannon that PlayerControl reports as its last one, so touching that cannon again does
// not enter it again. The cast also drops an element whose elementType says cannon but whose class
// is not one.
void ElementColliderTrigger::OnEnterCannot(ElementBase& element) {
  auto* cannon = dynamic_cast<Element_Cannon_Base*>(&element);
  if (cannon && cannon != PlayerControl::Instance().LastCannon()) cannon->OnEnter();
}

void ElementColliderTrigger::OnTriggerGold(ElementBase& element) {
  if (auto* gold = dynamic_cast<Element_Gold*>(&element)) gold->OnTriggerGold();
}

void ElementColliderTrigger::OnTriggerIce(ElementBase& element) {
  if (auto* ice = dynamic_cast<Element_Ice*>(&element)) ice->OnTriggerIce();
}

void ElementColliderTrigger::OnTriggerEnd(ElementBase& element) {
  // Set before the flash starts, because the ball keeps flying meanwhile and must already be
  // immune to walls when the state changes to End.
  if (NormalLevelData* level = MapControl::Instance().GetNormalLevelData()) level->SetIsComplete(true);
  auto end = [] { GameManager::Instance().ChangeState(GameState::End); };
  if (FixedFollowCamera* camera = FixedFollowCamera::instance()) camera->ShowTween(end);
  else end();  // no camera, no flash to wait for
}

void ElementColliderTrigger::ShowHitEffect(ElementBase& element) { HitEffect::Show(element); }
