/*
 * Runs a cannon from the ball's entry to its launch. Init looks up the endless data behind the
 * score and collects the sprites that ChangeColor tints. OnEnter pays the score, plays the
 * feedback and hands the cannon to PlayerControl; OnExit reverses the tween and releases the ball.
 * The self-firing cannon adds a delayed task that calls OnExit itself if the ball is still there,
 * and FuseShare reports how far that delay has run.
 */
#include "game/gameplay/Element_Cannon_Base.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"


void Element_Cannon_Base::Init(int group, int level) {
  groupId = group;
  levelId = level;
  // This call is virtual, so a moving cannon collects its track sprites here too.
  Init();
  EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  // Both pointers may stay null: without groupData an entry pays 0, and without endlessData the
  // group's score goes unmultiplied.
  endlessData = endless ? endless->GetItemData(level) : nullptr;
  groupData = endless ? endless->GetGroupData(group) : nullptr;
}

void Element_Cannon_Base::Init() {
  SetCollider(true);
  SetActive(true);
  isEnter = false;
  if (hitEffect) hitEffect->gameObject().SetActive(false);
  // Searched for only while unset, inactive children included, so a tween assigned beforehand is
  // kept.
  if (!tween) tween = gameObject().GetComponentInChildren<engine::TweenScale>(true);
  CollectBelow(gameObject(), "Cannon", cannonArray);
}

void Element_Cannon_Base::ChangeColor(std::span<const std::string_view> colors) {
  if (colors.empty()) return;
  Tint(cannonArray, colors[0]);
}

void Element_Cannon_Base::OnPlayerDie() { SetCollider(false); }

void Element_Cannon_Base::OnPlayerRestart() {
  SetCollider(true);
  SetActive(true);
}

// With a group Score of 10, a Scoure of 2, an overtime of 1 and a skin bonus of 0.5, this gives 10
// * (2 + 1) * 1.5 = 45. Fractions are cut off only at the end.
int Element_Cannon_Base::EntryScore() const {
  float s = groupData ? static_cast<float>(groupData->DataTemp().Score) : 0.0f;
  if (endlessData) {
    const MapItem* segment = gameObject().GetComponentInParent<MapItem>();
    s *= static_cast<float>(endlessData->DataTemp().Scoure + (segment ? segment->Overtime() : 0));
  }
  float f = 1;
  if (const ActorDataItem* skin = PlayerInfo::getInstance().CurrActor()) {
    auto it = skin->DicAttribute.find(AttributeType::Score);
    if (it != skin->DicAttribute.end()) f = it->second + 1;
  }
  return static_cast<int>(std::trunc(s * f));
}

void Element_Cannon_Base::OnEnter() {
  if (hitEffect) hitEffect->Show();
  // isEnter is set at the end of this method and cleared by OnExit, so a repeated call during one
  // stay pays nothing more.
  if (GameManager::Instance().LevelType() == LevelType::EndLess && !isEnter) {
    if (EndlessLevelData* endless = MapControl::Instance().GetEndlessLevelData())
      endless->SetScore(endless->Score() + EntryScore());
    EventManager::Call(EventNames::OnEnterCannon);
  }
  if (tween) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  SoundManager::getInstance().PlaySound(SoundName::EnterCannon, false);
  SoundManager::getInstance().Vibrate(SoundManager::Haptic::Light);
  PlayerControl::Instance().EnterCannot(this);
  isEnter = true;
}

void Element_Cannon_Base::OnExit() {
  isEnter = false;
  if (tween) {
    tween->ResetToBeginning();
    tween->PlayReverse();
  }
  PlayerControl::Instance().ExitCannot();
  SoundManager::getInstance().PlaySound(SoundName::Launch, false);
}

void Element_Cannon_Move::Init() {
  Element_Cannon_Base::Init();
  CollectBelow(gameObject(), "gan", trackArray);
}

void Element_Cannon_Move::ChangeColor(std::span<const std::string_view> colors) {
  Element_Cannon_Base::ChangeColor(colors);
  if (colors.size() > 1) Tint(trackArray, colors[1]);
}

void Element_Cannon_Auto::OnEnter() {
  Element_Cannon_Base::OnEnter();
  enteredAt = engine::Time::time();
  // A wait left from an earlier entry is stopped, so that it cannot fire the ball before the new
  // delay is over.
  if (yieldLaunch) engine::Tasks().Stop(yieldLaunch);
  yieldLaunch = engine::Tasks().Start(YieldLaunch(this, delayLaunchTime), this);
}

float Element_Cannon_Auto::FuseShare() const {
  if (!yieldLaunch || PlayerControl::Instance().CurrCannon() != this) return 0;
  // A delay of zero or less counts as fully burnt, which also avoids dividing by zero.
  if (delayLaunchTime <= 0) return 1;
  return engine::Clamp01(static_cast<float>((engine::Time::time() - enteredAt) / delayLaunchTime));
}

void Element_Cannon_Auto::OnExit() {
  // This may be running inside YieldLaunch itself, so the handle is dropped and the task is not
  // stopped. With an empty handle FuseShare returns 0.
  yieldLaunch = {};
  Element_Cannon_Base::OnExit();
}

void Element_Cannon_Auto::OnDestroy() {
  if (yieldLaunch && engine::Engine::HasCurrent()) engine::Tasks().Stop(yieldLaunch);
}

engine::Task Element_Cannon_Auto::YieldLaunch(engine::Ref<Element_Cannon_Auto> cannon, float delay) {
  co_await engine::WaitForSeconds{delay};
  // Only a ball still riding this cannon is fired.
  if (cannon && PlayerControl::Instance().CurrCannon() == cannon.Get()) cannon->OnExit();
}
