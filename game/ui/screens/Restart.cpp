/*
 * Runs the revive offer as a small state machine around a countdown coroutine. Open sets state 1
 * and starts the countdown; giving up or running out of time leads to state 3, and a revive to
 * state 2. Each of these leaves state 1 before asking the UIManager to close the screen, so a
 * later press or reward is ignored. The callback passed with the close decides whether the run
 * ends or restarts.
 */
#include "game/ui/screens/Restart.h"

#include "engine/time/Time.h"
#include "game/core/GameConfig.h"
#include "game/services/SoundManager.h"
#include "game/ui/screens/OfferButton.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIManager.h"

namespace {

void CloseComplete() { ScreenHost::Current().SetGameState(ScreenGameState::End); }
void CloseRestart() { ScreenHost::Current().Restart(); }

}  // namespace

void Restart::InitView() {
  UIBase::InitView();
  animator = gameObject().GetComponent<engine::Animator>();
  btnClose = GetChildElement<engine::Button>("BtnClose");
  btnRestart = GetChildElement<engine::Button>("BtnAD");
  btnGold = GetChildElement<engine::Button>("BtnGold");
  lblTime = GetChildElement<engine::Label>("TextNum");
  if (btnGold) {
    if (engine::Transform* t = btnGold->transform().Find("Text (1)")) lblGold = t->gameObject().GetComponent<engine::Label>();
    if (auto* offer = btnGold->gameObject().GetComponent<GoldButton>()) {
      offer->price = kGoldPrice;
      offer->strictly = true;  // as the press asks
    }
  }
  picClosMask = GetChildElement<engine::UiImage>("picClosMask");
  picProgress = GetChildElement<engine::UiImage>("PicProcess");
  objTimeing = GetChildElement<engine::GameObject>("PicTitle");
  objRestart = GetChildElement<engine::GameObject>("PicTitleLive");
  objTimeOver = GetChildElement<engine::GameObject>("PicTitleDie");
  aniTimeing = GetChildElement<engine::Animator>("PicTitle");
  aniRestart = GetChildElement<engine::Animator>("PicTitleLive");
  aniTimeOver = GetChildElement<engine::Animator>("PicTitleDie");

  SetBtnFunc(btnClose.Get(), [this] {
    if (timeState != 1) return;
    SetTimeState(3);
    StopCountdown();
    UIManager::getInstance().Close<Restart>(&CloseComplete, 0);
  });
  // The reward can arrive well after the press, so the callback holds a Ref and tests it before
  // touching the screen.
  engine::Ref<Restart> self(this);
  SetBtnFunc(btnRestart.Get(), [self] {
    ScreenHost::Current().ShowVideo(ScreenVideo::ReStartGame, [self] {
      if (self) self->OnRestart();
    });
  });
  SetBtnFunc(btnGold.Get(), [this] {
    // Checked before any gold is taken: OnRestart makes the same check, but by then the price
    // would already be paid.
    if (timeState != 1) return;
    ScreenHost& host = ScreenHost::Current();
    // Strictly more, so a balance equal to the price gets the tip. The button's look follows the
    // same rule through offer->strictly.
    if (host.Gold() > kGoldPrice) {
      host.TakeGold(kGoldPrice);
      OnRestart();
    } else {
      ScreenHost::Current().ShowTip(GameConfig::ShortageOfGold);
    }
  });
}

void Restart::Open(const ViewValues&) {
  if (picClosMask) picClosMask->gameObject().SetActive(false);
  if (animator) animator->Play("RestartOpen");
  closeTime = kCountdown;
  if (lblGold) lblGold->SetText("100");
  // A countdown left from an earlier opening is stopped first, or two would run down closeTime
  // together.
  StopCountdown();
  task = engine::Tasks().Start(YieldClose(engine::Ref<Restart>(this)));
  SetTimeState(1);
}

engine::Task Restart::YieldClose(engine::Ref<Restart> self) {
  co_await engine::NextFrame{};
  // The screen may go away during a wait, so the Ref is tested and the reference taken anew on
  // each turn.
  while (self) {
    Restart& view = *self;
    // A frame without game time (the run paused, a video showing) counts nothing and
    // ticks nothing: the tick sounds once per counted frame.
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) {
      co_await engine::NextFrame{};
      continue;
    }
    SoundManager::getInstance().PlaySound(SoundName::RestartTime, false);
    view.closeTime -= dt;
    // The cast drops the fraction, so 4.98 reads 4 and the last second reads 0. The bar fills the
    // other way: 2 seconds left give (5 - 2) / 5 = 0.6.
    if (view.lblTime) view.lblTime->SetText(std::to_string(static_cast<int>(view.closeTime)));
    if (view.picProgress) view.picProgress->SetFillAmount((kCountdown - view.closeTime) / kCountdown);
    if (view.closeTime <= 0) {
      view.SetTimeState(3);
      // Only the handle is cleared: StopCountdown would ask the runner to stop the very task that
      // is running here.
      view.task = {};
      UIManager::getInstance().Close<Restart>(&CloseComplete, 0);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Only a revive during the countdown counts: a video whose reward arrives after the
// countdown ended (or after giving up) would otherwise revive the ball in place of
// ending the run, or under the result screen.
void Restart::OnRestart() {
  if (timeState != 1) return;
  SetTimeState(2);
  StopCountdown();
  UIManager::getInstance().Close<Restart>(&CloseRestart, 0);
}

void Restart::Dismiss() {
  StopCountdown();
  // Set directly, as SetTimeState ignores 0. With the state no longer 1, a video reward that comes
  // later does nothing.
  timeState = 0;
  // Dropped before closing so that a close already under way can neither end nor restart the run.
  // UIBase::Close is then called directly to skip the closing animation.
  CloseCallBack = nullptr;
  if (gameObject().activeSelf()) UIBase::Close(0);
}

void Restart::StopCountdown() {
  if (task) engine::Tasks().Stop(task);
  task = {};
}

void Restart::Close(float) {
  if (picClosMask) picClosMask->gameObject().SetActive(true);
  if (animator) animator->Play("RestartClose");
  // The time asked for is ignored, so the closing animation can play to its end.
  UIBase::Close(kCloseTime);
}

void Restart::SetTimeState(int state) {
  // Also keeps state - 1 inside the three-entry tables below.
  if (state < 1 || state > 3) return;
  timeState = state;
  if (objTimeing) objTimeing->SetActive(state == 1);
  if (objRestart) objRestart->SetActive(state == 2);
  if (objTimeOver) objTimeOver->SetActive(state == 3);
  static constexpr const char* kStates[] = {"waitdie", "Nodie", "DIE"};
  engine::Animator* anims[] = {aniTimeing.Get(), aniRestart.Get(), aniTimeOver.Get()};
  if (anims[state - 1]) anims[state - 1]->Play(kStates[state - 1]);
}
