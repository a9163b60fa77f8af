#pragma once
// Cannons: the ball rides on `Gun` until a tap (or, for self-firing cannons, a delay)
// fires it along the gun's up axis. Turning and sliding are authored as animation in
// the segment template; nothing here moves a cannon.
#include <cstdint>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Task.h"
#include "game/gameplay/ElementBase.h"

class HitEffect;
class EndlessLevelItemData;
class EndlessLevelGroupData;

enum class CannonType : int32_t { Fixed = 0, Rotation = 1, Moblile = 2, FixedAuto = 3 };

class Element_Cannon_Base : public ElementBase {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> cannonArray;
  CannonType cannonType = CannonType::Fixed;
  engine::Ref<engine::Transform> Gun;
  engine::Ref<engine::TweenScale> tween;
  engine::Ref<HitEffect> hitEffect;
  const EndlessLevelItemData* endlessData = nullptr;
  const EndlessLevelGroupData* groupData = nullptr;
  bool isEnter = false;

  void Init() override;
  void Init(int groupId, int levelId) override;
  void ChangeColor(std::span<const std::string_view> colors) override;
  void OnPlayerDie() override;
  void OnPlayerRestart() override;
  virtual void OnEnter();
  virtual void OnExit();

  // The endless score one entry pays (before it is added to the run's score).
  int EntryScore() const;
};

class Element_Cannon : public Element_Cannon_Base {};

class Element_Cannon_Rotation : public Element_Cannon_Base {};

class Element_Cannon_Move : public Element_Cannon_Base {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> trackArray;
  using Element_Cannon_Base::Init;
  void Init() override;
  void ChangeColor(std::span<const std::string_view> colors) override;
};

class Element_Cannon_Auto : public Element_Cannon_Base {
 public:
  float delayLaunchTime = 0.1f;  // seconds from entry to firing
  engine::TaskHandle yieldLaunch;

  // How far the wait to fire has run, 0 to 1; 0 while the ball is not in this cannon.
  float FuseShare() const;

  void OnEnter() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  static engine::Task YieldLaunch(engine::Ref<Element_Cannon_Auto> cannon, float delay);
  double enteredAt = 0;  // game time of the last entry
};
