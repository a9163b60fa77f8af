#pragma once
// The end-of-run screen: outcome, progress bars or score, the run's gold and a bonus
// paid for a video. Each close advances the rotating bonus table.
#include <any>
#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/widgets/LanguageText.h"
#include "game/ui/views/UIBase.h"

class GameResult : public UIBase {
 public:
  static constexpr float kCloseTime = 0.75f;  // length of "Close"
  static constexpr int kStageText = 1043;      // "STAGE XXX", XXX the level's number
  // A failed level's title by how far the run got: from each percentage on, its text.
  static constexpr std::array<std::pair<int, int>, 4> kFailTitles = {
      {{0, 1101}, {25, 1102}, {50, 1103}, {70, 1015}}};  // keep trying, good start, past halfway, so close
  static int FailTitle(int percent);
  static constexpr float kBarsDelay = 0.5f;
  static constexpr float kBarStep = 0.15f;

  engine::Ref<engine::GameObject> groupNormalTitle;
  engine::Ref<engine::GameObject> groupEndlessTitle;
  engine::Ref<engine::GameObject> groupNormalComplete;
  engine::Ref<engine::GameObject> groupNormalFail;
  engine::Ref<LanguageText> lblFailTitle;  // the ribbon's words in groupNormalFail
  engine::Ref<engine::GameObject> groupEndlessInfo;
  engine::Ref<engine::GameObject> groupNormalInfo;
  engine::Ref<engine::UiImage> picClosMask;
  engine::Ref<engine::Label> lblLevel;
  engine::Ref<engine::Label> lblLevelSlider;
  engine::Ref<engine::Label> lblAddGold;
  engine::Ref<engine::Label> lblRewardValue;
  engine::Ref<engine::Label> lblScore;
  engine::Ref<engine::Label> lblBestScore;            // endless: the best score
  engine::Ref<engine::GameObject> objNewBest;         // endless: "New best!" when this run set it
  engine::Ref<engine::GameObject> groupAllClear;      // the last level cleared: every level is
  engine::Ref<engine::Button> btnBack, btnNext, btnReward, btnAgain;
  engine::Ref<engine::Button> btnEndless;             // after the last level: on to the endless mode
  std::array<engine::Ref<engine::UiImage>, 9> levelSliderArray;
  engine::Ref<engine::Animator> animator;

  ScreenRun levelData;
  double RewardGold = 0;

  void InitView() override;
  // values: [0] the finished run's level runtime.
  void Open(const ViewValues& values) override;
  void Close(float time) override;
  void OnRefesh();
  // Pays the run's gold, plus the bonus when isReward; once per opening.
  void DoReward(bool isReward);

  // Bars lit for progress p (0..100): ceil(p / 10) - 1, not below 0.
  static int BarCount(int p);

 private:
  static engine::Task YieldShowProgress(engine::Ref<GameResult> self, int count);
  void Leave(void (*then)());
  static void BackClose();
  static void NextClose();
  static void AgeanClose();
  static void EndlessClose();

  engine::TaskHandle barTask;
  bool isPaid = false;
};
