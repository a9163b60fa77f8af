/*
 * Turns a finished run into the result screen, pays its gold and leads on to the next game state.
 * Open ends the game, reads the run into levelData and lets OnRefesh fill the endless or the
 * normal half from it; in the normal half a task lights the progress bars one by one. The exit
 * buttons go through Leave, which pays the run's gold if nothing was paid yet and hands the
 * manager a static function that moves the host on. The video bonus and the exits share isPaid.
 */
#include "game/ui/screens/GameResult.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/core/NumberText.h"
#include "game/data/GameToolLanguage.h"
#include "game/ui/views/GameToolUi.h"
#include "game/ui/views/UIManager.h"

namespace {

void SetOn(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
template <class T>
void SetOn(const engine::Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

int GameResult::FailTitle(int percent) {
  // The thresholds must stay in ascending order, since the last one reached wins: 60 passes 0, 25
  // and 50 but not 70 and gives 1103. A percentage below every threshold keeps the first title.
  int text = kFailTitles.front().second;
  for (const auto& [from, id] : kFailTitles)
    if (percent >= from) text = id;
  return text;
}

int GameResult::BarCount(int p) {
  if (p <= 0) return 0;
  // Adding 9 makes the integer division round up before one is taken off: 10 gives 19 / 10 - 1 =
  // 0, 11 gives 20 / 10 - 1 = 1, and both 91 and 100 give 9, the size of levelSliderArray.
  return std::max((p + 9) / 10 - 1, 0);
}

void GameResult::InitView() {
  UIBase::InitView();
  groupNormalTitle = GetChildElement<engine::GameObject>("GroupNormalTitle");
  groupEndlessTitle = GetChildElement<engine::GameObject>("GroupEndlessTitle");
  groupNormalComplete = GetChildElement<engine::GameObject>("GroupNormalComplete");
  groupNormalFail = GetChildElement<engine::GameObject>("GroupNormalFail");
  if (groupNormalFail)
    if (engine::Transform* t = groupNormalFail->transform().Find("ribbonFail/lbl"))
      lblFailTitle = t->gameObject().GetComponent<LanguageText>();
  groupEndlessInfo = GetChildElement<engine::GameObject>("GroupEndlessInfo");
  groupNormalInfo = GetChildElement<engine::GameObject>("GroupNormalInfo");
  picClosMask = GetChildElement<engine::UiImage>("picClosMask");
  lblLevel = GetChildElement<engine::Label>("lblLevel");
  lblLevelSlider = GetChildElement<engine::Label>("lblLevelProgress");
  lblAddGold = GetChildElement<engine::Label>("lblAddGold");
  lblRewardValue = GetChildElement<engine::Label>("lblRewardValue");
  lblScore = GetChildElement<engine::Label>("lblScore");
  btnBack = GetChildElement<engine::Button>("btnBack");
  btnNext = GetChildElement<engine::Button>("btnNext");
  btnReward = GetChildElement<engine::Button>("btnReward");
  btnAgain = GetChildElement<engine::Button>("btnAgain");
  btnEndless = GetChildElement<engine::Button>("btnEndless");
  lblBestScore = GetChildElement<engine::Label>("lblBestScore");
  objNewBest = GetChildElement<engine::GameObject>("picNewBest");
  groupAllClear = GetChildElement<engine::GameObject>("GroupAllClear");
  for (size_t i = 0; i < levelSliderArray.size(); ++i)
    levelSliderArray[i] = GetChildElement<engine::UiImage>("picSlider" + std::to_string(i + 1));
  animator = gameObject().GetComponent<engine::Animator>();

  SetBtnFunc(btnBack.Get(), [this] { Leave(&GameResult::BackClose); });
  SetBtnFunc(btnNext.Get(), [this] { Leave(&GameResult::NextClose); });
  SetBtnFunc(btnAgain.Get(), [this] { Leave(&GameResult::AgeanClose); });
  if (btnEndless) SetBtnFunc(btnEndless.Get(), [this] { Leave(&GameResult::EndlessClose); });
  // The video may finish after this screen is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<GameResult> self(this);
  SetBtnFunc(btnReward.Get(), [self] {
    ScreenHost::Current().ShowVideo(ScreenVideo::GameResult, [self] {
      if (self) self->DoReward(true);
    });
  });
}

void GameResult::Open(const ViewValues& values) {
  ScreenHost& host = ScreenHost::Current();
  host.EndGame();
  levelData = host.ReadRun(values.empty() ? std::any() : values[0]);
  // The view can be opened again for another run, so the payment flag and the reward button, which
  // DoReward hides, go back to their starting state.
  isPaid = false;
  SetOn(btnReward, true);
  if (animator) animator->Play("Open");
  OnRefesh();
}

void GameResult::OnRefesh() {
  const bool endless = levelData.isEndless;
  SetOn(groupNormalTitle.Get(), !endless);
  SetOn(groupNormalInfo.Get(), !endless);
  SetOn(groupEndlessTitle.Get(), endless);
  SetOn(groupEndlessInfo.Get(), endless);

  auto& table = GameConfig::ListGameResultRewardGold;
  // Close only increments the index, so the wrap happens here: with three entries, the close after
  // index 2 leaves 3, which becomes 0. An empty table also resets it and gives a bonus of 0.
  if (GameConfig::GameResultRewardGoldIndex >= table.size()) GameConfig::GameResultRewardGoldIndex = 0;
  RewardGold = table.empty() ? 0 : table[GameConfig::GameResultRewardGoldIndex];
  if (lblRewardValue) lblRewardValue->SetText(fmt::format("+{}", GameTool::GoldToString(RewardGold)));
  if (lblAddGold) lblAddGold->SetText(fmt::format("+{}", GameTool::GoldToString(levelData.triggerGoldCount)));

  if (endless) {
    SetOn(btnNext, false);
    SetOn(btnAgain, true);
    SetOn(btnEndless, false);
    SetOn(groupAllClear.Get(), false);
    if (lblScore) lblScore->SetText(NumberText::General(levelData.score));
    if (lblBestScore) lblBestScore->SetText(NumberText::General(levelData.bestScore));
    SetOn(objNewBest.Get(), levelData.isNewBest);
    return;
  }
  const bool cleared = levelData.isComplete;
  SetOn(groupNormalComplete.Get(), cleared);
  SetOn(groupNormalFail.Get(), !cleared);
  if (lblLevel) {
    std::string caption = GameToolLanguage::ToLangeuage(kStageText);
    if (const size_t at = caption.find("XXX"); at != std::string::npos)
      caption.replace(at, 3, std::to_string(levelData.levelId));
    lblLevel->SetText(caption);
  }
  // The cast drops the fraction, so a progress of 0.999 shows as 99, not 100.
  const int p = static_cast<int>(levelData.progress * 100);
  if (!cleared && lblFailTitle) lblFailTitle->SetLanguageId(FailTitle(p));
  for (const auto& bar : levelSliderArray) SetOn(bar, false);
  // A refresh while bars are still appearing would leave two tasks lighting the same array, so the
  // earlier one is stopped first.
  if (barTask) engine::Tasks().Stop(barTask);
  barTask = engine::Tasks().Start(YieldShowProgress(engine::Ref<GameResult>(this), BarCount(p)), &gameObject());
  if (lblLevelSlider) lblLevelSlider->SetText(std::to_string(p));
  const bool hasNext = ScreenHost::Current().LevelState(levelData.levelId + 1).has_value();
  SetOn(btnNext, cleared && hasNext);
  SetOn(btnAgain, !cleared);
  // The last level cleared: say that every level is, and lead on to the endless mode.
  SetOn(groupAllClear.Get(), cleared && !hasNext);
  SetOn(btnEndless, cleared && !hasNext);
}

engine::Task GameResult::YieldShowProgress(engine::Ref<GameResult> self, int count) {
  // The first bar lights after 0.5 + 0.15 = 0.65 seconds and a ninth after 0.5 + 9 * 0.15 = 1.85.
  // The view may go away during a wait, hence the check of self before its bars are touched.
  co_await engine::WaitForSeconds{kBarsDelay};
  for (size_t i = 0; std::cmp_less(i, count); ++i) {
    co_await engine::WaitForSeconds{kBarStep};
    if (!self) co_return;
    if (i < self->levelSliderArray.size()) SetOn(self->levelSliderArray[i], true);
  }
}

// Paid once per opening: after a watched video the bonus and the run's gold are in,
// and neither leaving nor a second press pays again.
void GameResult::DoReward(bool isReward) {
  if (isPaid) return;
  // With 30 run gold and a bonus of 50, a watched video pays 80 and the later exit nothing;
  // leaving first pays 30, and a video that ends afterwards adds nothing.
  isPaid = true;
  ScreenHost::Current().SendGold(levelData.triggerGoldCount + (isReward ? RewardGold : 0));
  if (isReward) SetOn(btnReward, false);
}

// A second press during the close animation would queue another close and advance the
// bonus table twice; the first press decides.
void GameResult::Leave(void (*then)()) {
  if (isClosing()) return;
  DoReward(false);
  UIManager::getInstance().Close<GameResult>(then, 0);
}

void GameResult::Close(float) {
  if (animator) animator->Play("Close");
  ++GameConfig::GameResultRewardGoldIndex;
  UIBase::Close(kCloseTime);
}

void GameResult::BackClose() {
  ScreenHost& host = ScreenHost::Current();
  host.EndLevel();
  host.SetGameState(ScreenGameState::Ready);
}

void GameResult::NextClose() {
  ScreenHost& host = ScreenHost::Current();
  // Read before EndLevel, so the choice does not depend on what ending the level changes.
  const bool endless = host.IsEndless();
  host.EndLevel();
  if (endless) {
    host.SetGameState(ScreenGameState::Ready);
    return;
  }
  const int next = host.SelectLevelId() + 1;
  host.SetSelectLevelId(next);
  host.SetGameState(host.LevelState(next) ? ScreenGameState::Gameing : ScreenGameState::Ready);
}

void GameResult::EndlessClose() {
  ScreenHost& host = ScreenHost::Current();
  host.EndLevel();
  // Set before the state change so that play is entered with the endless mode already on.
  host.SetEndless(true);
  host.SetGameState(ScreenGameState::Gameing);
}

void GameResult::AgeanClose() {
  ScreenHost& host = ScreenHost::Current();
  host.EndLevel();
  host.SetGameState(ScreenGameState::Gameing);
}
