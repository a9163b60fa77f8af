/*
 * Shows one level of the map in a recycled cell and starts that level when pressed. RefreshItem
 * redraws the cell from the host for a given id and plays the unlock animation if the level is
 * newly unlocked. The time an unlock began is kept in the map's unlockStarted rather than in the
 * cell, so another cell can carry the animation on; YieldUnlock clears the host's mark when it has
 * played out.
 */
#include "game/ui/screens/MainItem.h"

#include <string>

#include <fmt/format.h>

#include "game/ui/views/GameToolUi.h"
#include "engine/time/Time.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainUI.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIManager.h"

namespace {

void SetOn(engine::UiImage* image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

}  // namespace

void MainItem::InitView() {
  UIBase::InitView();
  GroupUnlock = GetChildElement<engine::GameObject>("GroupUnlock");
  GroupLock = GetChildElement<engine::GameObject>("GroupLock");
  lblLevel = GetChildElement<engine::Label>("lblLevel");
  btnClick = GetChildElement<engine::Button>("picBG");
  animator = gameObject().GetComponent<engine::Animator>();
  picDian = GetChildElement<engine::UiImage>("picDian");
  picBg1 = GetChildElement<engine::UiImage>("picBg (1)");
  picLock1 = GetChildElement<engine::UiImage>("picLock (1)");
  picDone = GetChildElement<engine::GameObject>("picDone");
  picCurrent = GetChildElement<engine::GameObject>("picCurrent");
  lblBest = GetChildElement<engine::Label>("lblBest");
  if (picDone)
    for (size_t k = 0; k < starsOn.size(); ++k)
      if (engine::Transform* on = picDone->transform().Find(fmt::format("Star{}/on", k + 1))) starsOn[k] = &on->gameObject();
  SetBtnFunc(btnClick.Get(), [this] {
    ScreenHost::Current().SetSelectLevelId(levelItemData);
    if (Main* main = UIManager::getInstance().GetView<Main>()) main->ShowStartMask();
    // The start task is static and takes no cell, so the delayed start does not depend on what
    // this cell shows by then.
    engine::Tasks().Start(YieldStart());
  });
}

void MainItem::RefreshItem(int levelId) {
  levelItemData = levelId;
  gameObject().SetName(fmt::format("Level{}", levelId));  // cells are recycled; scripts find a level by this
  ScreenHost& host = ScreenHost::Current();
  if (lblLevel) lblLevel->SetText(std::to_string(levelId));
  const auto state = host.LevelState(levelId);
  // A level the host has no state for counts as locked.
  const bool locked = !state || *state == ScreenLevelState::Lock;
  if (GroupUnlock) GroupUnlock->SetActive(!locked);
  if (GroupLock) GroupLock->SetActive(locked);
  // Unlock here means already cleared and Locking the level to play next; an empty state equals
  // neither.
  if (picDone) picDone->SetActive(state == ScreenLevelState::Unlock);
  if (picCurrent) picCurrent->SetActive(state == ScreenLevelState::Locking);
  const int stars = host.LevelStars(levelId);
  for (size_t k = 0; k < starsOn.size(); ++k)
    if (starsOn[k]) starsOn[k]->SetActive(static_cast<int>(k) < stars);
  const int best = state == ScreenLevelState::Locking ? host.LevelBestPercent(levelId) : 0;
  if (lblBest) {
    lblBest->gameObject().SetActive(best > 0);
    if (best > 0) lblBest->SetText(fmt::format("{}%", best));
  }
  // The task of the level shown before would otherwise hide the new level's pictures when it ran
  // out.
  if (unlockTask) engine::Tasks().Stop(unlockTask);
  unlockTask = {};
  bool isNew = host.IsNewUnlock(levelId);
  const float played = isNew ? UnlockPlayed(levelId) : 0;
  // Played out in a cell since reused, or cleared already (played from the result
  // screen's Next before the map showed it): new no more.
  if (isNew && (played >= kUnlockTime || state == ScreenLevelState::Unlock)) {
    host.ClearNewUnlock(levelId);
    isNew = false;
  }
  SetOn(picBg1.Get(), isNew);
  SetOn(picLock1.Get(), isNew);
  SetOn(picDian.Get(), isNew);
  if (isNew) {
    if (animator) animator->Play("LevelUnlock", played);
    unlockTask =
        engine::Tasks().Start(YieldUnlock(engine::Ref<MainItem>(this), levelId, kUnlockTime - played), &gameObject());
  }
}

// How long the level's unlock has played, in whichever cells showed it.
float MainItem::UnlockPlayed(int levelId) {
  Main* screen = UIManager::getInstance().GetView<Main>();
  // Without the map there is no start time to read, so the unlock counts as not yet played.
  if (!screen || !screen->main) return 0;
  const double now = engine::Time::time();
  // try_emplace keeps the first start time. A level first shown at 10.0 and drawn again at 10.4
  // has played 0.4, so the animation is given that offset and the task waits 0.93 - 0.4 = 0.53
  // seconds.
  const double started = screen->main->unlockStarted.try_emplace(levelId, now).first->second;
  return static_cast<float>(now - started);
}

engine::Task MainItem::YieldUnlock(engine::Ref<MainItem> self, int id, float time) {
  co_await engine::WaitForSeconds{time};
  // If the cell is gone after the wait, the host's mark stays for a later RefreshItem to deal
  // with.
  if (!self) co_return;
  SetOn(self->picBg1.Get(), false);
  SetOn(self->picLock1.Get(), false);
  ScreenHost::Current().ClearNewUnlock(id);
  if (Main* screen = UIManager::getInstance().GetView<Main>(); screen && screen->main)
    screen->main->unlockStarted.erase(id);
  self->unlockTask = {};
}

engine::Task MainItem::YieldStart() {
  co_await engine::WaitForSeconds{kStartDelay};
  ScreenHost::Current().SetGameState(ScreenGameState::Gameing);
}
