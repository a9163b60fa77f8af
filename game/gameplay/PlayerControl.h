#pragma once
// The player's ball: rides in a cannon until a tap, then flies straight along the
// gun's direction at moveSpeed until a cannon catches it or it dies.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Task.h"
#include "game/core/SingletonMono.h"

class FixedFollowCamera;
class Element_Cannon_Base;
class ActorDataItem;
class ActorShow;

class PlayerControl : public SingletonMono<PlayerControl> {
 public:
  float moveSpeed = 1;  // units per second
  // A ball that no cannon has caught after this many units has missed everything: up a
  // clear column of an endless run it would fly on for ever. The shipped course's
  // longest catch is about 11 units.
  static constexpr float kLostFlight = 20;
  engine::Vec3 StartPos;
  engine::Vec3 ColliderStartPos;
  engine::Ref<FixedFollowCamera> FollowCamera;
  engine::Ref<engine::GameObject> objTrail;

  // First found on the ball or below it, then kept.
  engine::Collider* TriggerCollider();
  engine::Animator* Animator();

  bool IsStartGame() const { return isStartGame; }
  bool IsActroShowEnd() const { return isActroShowEnd; }
  bool IsMove() const { return isMove; }
  Element_Cannon_Base* CurrCannon() const { return currCannon.Get(); }
  Element_Cannon_Base* LastCannon() const { return lastCannon.Get(); }
  engine::GameObject* CurrActorObj() const { return currActorObj.Get(); }
  const engine::SpriteRenderer* ActorRender() const { return actorRender.Get(); }

  void StartGame();
  void PlayerInit();
  void SetPlayerState();
  void OnLoadActor(const ActorDataItem* actorData);
  void OnTouch();
  void ExitCannot();
  void EnterCannot(Element_Cannon_Base* cannon);
  void StopLaunch() { isMove = false; }
  void OnPlayerDie();
  void OnPlayerRestart();
  void EndGame();
  void PlayAnimation(std::string_view name);

  void Update() override;

 private:
  static engine::Task YieldOpenRestar();
  void OnActorShowEnd();
  void StopEntrance();
  bool NewTap();

  engine::Ref<engine::Collider> triggerCollider;
  engine::Ref<engine::Animator> animator;
  bool isStartGame = false;
  bool isActroShowEnd = false;
  bool tapDuringEntrance = false;  // a tap while the entrance played, fired when it ends
  float flown = 0;                 // units since the ball left its cannon
  bool isMove = false;
  engine::Ref<Element_Cannon_Base> currCannon;
  engine::Ref<Element_Cannon_Base> lastCannon;
  engine::Ref<engine::GameObject> currActorObj;
  engine::Ref<engine::SpriteRenderer> actorRender;
  engine::Ref<ActorShow> entrance;  // the skin's entrance while it plays
};
