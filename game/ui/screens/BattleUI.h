#pragma once
// The overlay during a run: gold picked up, the endless score, the first-play guide,
// the hint card of a level that brings a new idea (at the course's foot until the first
// tap), and a start mask that fades out over the switch from the main screen.
#include <any>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweener.h"
#include "engine/tasks/TaskRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/views/UIBase.h"

class BattleUI : public UIBase {
 public:
  engine::Ref<engine::GameObject> groupGold;
  engine::Ref<engine::GameObject> groupScore;
  engine::Ref<engine::Label> lblGold;
  engine::Ref<engine::Label> lblScore;
  engine::Ref<engine::GameObject> picGuideMask;
  engine::Ref<engine::UiImage> picGold;
  engine::Ref<engine::UiImage> picScore;
  engine::Ref<engine::UiImage> picStartMask;
  engine::Ref<engine::TweenAlpha> tweenStartMask;
  engine::Ref<engine::RectTransform> hudBand;
  engine::Ref<engine::Button> btnPause;  // the top band the course's view starts below
  engine::Ref<engine::GameObject> groupHint;
  engine::Ref<engine::Label> lblHint;
  // "PERFECT" and the combo, a moment after each Perfect tap: in the band, or below it in
  // the endless mode, whose score has the band's middle.
  struct ComboGroup {
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::Label> lblCombo;
    engine::Ref<engine::Animator> animator;
  };
  ComboGroup comboNormal;
  ComboGroup comboEndless;
  engine::Ref<engine::Label> lblGoldBonus;  // a coin's worth while the combo lasts

  static constexpr float kComboTime = 1.2f;  // seconds "PERFECT" stays up after a Perfect tap

  void InitView() override;
  void OnActive() override;
  void OnDisActive() override;
  void Open(const ViewValues& values) override;

  void GoldChange(const std::any&);
  void ScoreChange(const std::any&);
  // The payload is the run's new combo: one more after a Perfect tap, 0 when it ended.
  void ComboChange(const std::any& combo);
  // Play has started: the hint card goes.
  void HintEnd(const std::any&);
  void CloseGuide();
  // The band's bottom edge in screen pixels from the top (0 without a band).
  float BandBottom() const;
  // How long the start mask stays up: its tween's delay plus duration.
  float StartMaskTime() const;

 private:
  static engine::Task YieldHideMask(engine::Ref<BattleUI> self, float time);
  static engine::Task YieldHideCombo(engine::Ref<BattleUI> self);
  void ShowCombo(int combo);
  ComboGroup FindCombo(const char* name);
  const ComboGroup& Combo() const { return scoreSubscribed ? comboEndless : comboNormal; }
  engine::TaskHandle maskTask;
  engine::TaskHandle comboTask;
  bool scoreSubscribed = false;
};
