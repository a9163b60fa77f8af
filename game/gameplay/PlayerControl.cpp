#include "game/gameplay/PlayerControl.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ActorDataModule.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/ActorShow.h"
#include "game/gameplay/ElementColliderTrigger.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/FixedFollowCamera.h"
#include "game/gameplay/GamePause.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/PoolManager.h"
#include "game/services/SoundManager.h"

namespace {
constexpr float kOpenRestartDelay = 1.7f;  // seconds from death to the revive offer
constexpr float kDeathShake = 0.3f;        // seconds
}  // namespace

engine::Collider* PlayerControl::TriggerCollider() {
  // Searched for while the Ref is empty and cached once found. The result can still be null, so
  // callers check it.
  if (!triggerCollider) triggerCollider = gameObject().GetComponentInChildren<engine::Collider>(true);
  return triggerCollider.Get();
}

engine::Animator* PlayerControl::Animator() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  return animator.Get();
}

void PlayerControl::StartGame() {
  // A run that ended with the ball in a cannon must not hand that cannon (maybe a
  // pooled segment reused by this run) to the first tap.
  currCannon = nullptr;
  lastCannon = nullptr;
  isMove = false;
  isActroShowEnd = false;
  tapDuringEntrance = false;
  isStartGame = true;
  if (FollowCamera) FollowCamera->isStartGame = true;
  PlayerInit();
  OnLoadActor(PlayerInfo::getInstance().CurrActor());
  if (objTrail) objTrail->SetActive(true);
}

void PlayerControl::PlayerInit() {
  // A ball left in a cannon must not go back to the pool with its segment.
  if (gameObject().parent()) gameObject().SetParent(nullptr, true);
  transform().SetPosition(StartPos);
  transform().SetRotation(0);
  flown = 0;
  SetPlayerState();
  if (engine::Collider* volume = TriggerCollider()) {
    volume->transform().SetLocalPosition(ColliderStartPos);
    volume->transform().SetLocalRotation(0);
    volume->SkipNextSweep();  // a placement, not a flight through the course
  }
}

void PlayerControl::SetPlayerState() {
  if (engine::Collider* volume = TriggerCollider()) volume->SetEnabled(isStartGame);
}

void PlayerControl::OnLoadActor(const ActorDataItem* actorData) {
  if (!isStartGame) return;
  if (currActorObj) PoolManager::Despawn(*currActorObj);
  currActorObj = nullptr;
  actorRender = nullptr;
  if (actorData) {
    engine::Collider* volume = TriggerCollider();
    engine::Transform* parent = volume ? &volume->transform() : &transform();
    try {
      if (engine::GameObject* skin = PoolManager::Spawn<engine::GameObject>(
              std::string(actorData->DataTemp().PrefabName()), GameConfig::ActorPath, parent->position(), parent)) {
        GameTool::InitTrans(skin->transform());
        currActorObj = skin;
        actorRender = skin->GetComponentInChildren<engine::SpriteRenderer>(true);
      }
    } catch (const std::exception& e) {
      engine::log::Error("{}", e.what());
    }
  }
  if (actorRender) {
    if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
      if (const ColorGroupDataItem* group = level->ColorGroup())
        actorRender->SetColor(GameTool::HexToColor(group->DataTemp().ActorColor()));
    actorRender->gameObject().SetActive(false);
  }
  StopEntrance();
  entrance = ActorShow::Show([self = engine::Ref<PlayerControl>(this)] {
    if (self) self->OnActorShowEnd();
  });
}

void PlayerControl::StopEntrance() {
  if (ActorShow* show = entrance.Get()) show->Cancel();
  entrance = nullptr;
}

void PlayerControl::OnActorShowEnd() {
  entrance = nullptr;
  if (actorRender) actorRender->gameObject().SetActive(true);
  PlayAnimation("Idle");
  isActroShowEnd = true;
  if (tapDuringEntrance) {
    tapDuringEntrance = false;
    OnTouch();
  }
}

// One finger that has just come down, not on a button or a card, while the run is not
// paused.
bool PlayerControl::NewTap() {
  // Two fingers down together count as no tap, even if one has just landed.
  if (engine::Input::touchCount() != 1) return false;
  const engine::Touch& touch = engine::Input::GetTouch(0);
  return touch.phase == engine::TouchPhase::Began && !engine::EventSystem::IsPointOverUi(touch.position) &&
         !GamePause::getInstance().IsPaused();
}

void PlayerControl::Update() {
  if (!isStartGame) return;
  RunRecorder& record = RunRecorder::getInstance();
  // A replay's revive comes before the frame's count, where the player's revive (a card
  // answered between two of the ball's Updates) was recorded.
  if (PlayerInfo::getInstance().IsDie() && record.ReviveDue()) PlayerInfo::getInstance().Restart();
  record.OnRunFrame(engine::Time::deltaTime());
  record.NoteBall(transform().position().x, transform().position().y);
  if (PlayerInfo::getInstance().IsDie()) return;
  const bool tapped = record.Tap(NewTap());
  if (!isActroShowEnd) {
    // The first tap of a run is kept until the ball is ready, then fires it.
    tapDuringEntrance = tapDuringEntrance || tapped;
    return;
  }
  if (isMove) {
    const float step = moveSpeed * engine::Time::deltaTime();
    transform().SetPosition(transform().position() + transform().up() * step);
    flown += step;
    if (flown > kLostFlight && !ElementColliderTrigger::LevelCompleted()) {
      PlayerInfo::getInstance().OnDie();
      return;
    }
  }
  if (tapped) OnTouch();
}

void PlayerControl::OnTouch() {
  if (Element_Cannon_Base* cannon = currCannon.Get()) {
    if (cannon->cannonType != CannonType::FixedAuto) cannon->OnExit();
  } else {
    ExitCannot();
  }
  if (!RunRecorder::getInstance().replaying() && GameManager::IsNewUserGuide()) {
    GameManager::SetIsNewUserGuide(false);
    GameScreens::Current().CloseGuide();
  }
}

void PlayerControl::ExitCannot() {
  SoundManager::getInstance().PlaySound(SoundName::Launch, false);
  PlayAnimation("Fly");
  // Counted from the cannon left (or the start): a tap in flight only launches again.
  if (currCannon) flown = 0;
  lastCannon = currCannon;
  currCannon = nullptr;
  if (gameObject().parent()) gameObject().SetParent(nullptr, true);
  if (engine::Collider* volume = TriggerCollider()) {
    volume->SetEnabled(true);
    volume->SkipNextSweep();
  }
  isMove = true;
}

void PlayerControl::EnterCannot(Element_Cannon_Base* cannon) {
  currCannon = cannon;
  isMove = false;
  if (cannon && cannon->Gun) {
    // As a child of the gun, the ball moves and turns with it until it is launched.
    gameObject().SetParent(&cannon->Gun->gameObject(), true);
    GameTool::InitTrans(transform());
  }
  if (engine::Collider* volume = TriggerCollider()) volume->SetEnabled(false);
  PlayAnimation("Idle");
}

void PlayerControl::OnPlayerDie() {
  if (objTrail) objTrail->SetActive(false);
  isMove = false;
  // Detached before the segments hear of the death, so the ball is no longer under a gun when they
  // react.
  if (gameObject().parent()) gameObject().SetParent(nullptr, true);
  SetPlayerState();
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) level->OnPlayerDie();
  engine::Tasks().Start(YieldOpenRestar(), this);
  SoundManager::getInstance().Vibrate(SoundManager::Haptic::Strong);
  if (FollowCamera) FollowCamera->shake = kDeathShake;
  PlayAnimation("Die");
}

engine::Task PlayerControl::YieldOpenRestar() {
  co_await engine::WaitForSeconds{kOpenRestartDelay};
  // Not over a run that has ended, nor for a ball revived in the meantime.
  if (!PlayerInfo::getInstance().IsDie() || !PlayerControl::Instance().IsStartGame()) co_return;
  const RunRecorder& record = RunRecorder::getInstance();
  if (!record.replaying())
    GameScreens::Current().OpenRestart();
  else if (!record.RevivesLeft())
    GameManager::Instance().ChangeState(GameState::End);  // the player gave up here
}

void PlayerControl::OnPlayerRestart() {
  if (objTrail) objTrail->SetActive(true);
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData()) level->OnPlayerRestart();
  // Comes before the cannon's OnEnter: it detaches the ball and moves it to StartPos, which would
  // undo an entry made earlier.
  PlayerInit();
  if (Element_Cannon_Base* cannon = lastCannon.Get()) cannon->OnEnter();
}

void PlayerControl::EndGame() {
  if (FollowCamera) FollowCamera->isStartGame = false;
  if (objTrail) objTrail->SetActive(false);
  isStartGame = false;
  SetPlayerState();
  isMove = false;
  StopEntrance();
  tapDuringEntrance = false;
  // Out of every cannon: a self-firing one's pending shot finds no ball to fire.
  currCannon = nullptr;
  if (gameObject().parent()) gameObject().SetParent(nullptr, true);
  if (currActorObj) PoolManager::Despawn(*currActorObj);
  currActorObj = nullptr;
}

void PlayerControl::PlayAnimation(std::string_view name) {
  if (engine::Animator* a = Animator()) a->Play(name);
}
