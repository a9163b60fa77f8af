/*
 * Drives the overlay of a run: InitView finds the widgets, Open resets them from the current run,
 * and game events change them from then on. OnActive and OnDisActive add and remove matching
 * handlers, and the flag that records the score subscription also picks which of the two combo
 * groups is used. The gold and score handlers ignore their payload and read the run's totals from
 * ScreenHost. Two delayed tasks hide the start mask and the combo, and each is stopped before its
 * successor starts.
 */
#include "game/ui/screens/BattleUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/Screen.h"

#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameTool.h"
#include "game/core/NumberText.h"
#include "game/data/GameToolLanguage.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/GameToolUi.h"

namespace {
constexpr int kComboText = 2102;  // "COMBO XXX"
}  // namespace

void BattleUI::InitView() {
  UIBase::InitView();
  groupGold = GetChildElement<engine::GameObject>("GroupGold");
  groupScore = GetChildElement<engine::GameObject>("GroupScore");
  lblGold = GetChildElement<engine::Label>("lblGoldValue");
  lblScore = GetChildElement<engine::Label>("lblScoreValue");
  picGuideMask = GetChildElement<engine::GameObject>("picGuideMask");
  picGold = GetChildElement<engine::UiImage>("picGold");
  picScore = GetChildElement<engine::UiImage>("picScore");
  picStartMask = GetChildElement<engine::UiImage>("picStartMask");
  tweenStartMask = GetChildElement<engine::TweenAlpha>("picStartMask");
  hudBand = GetChildElement<engine::RectTransform>("HudBand");
  btnPause = GetChildElement<engine::Button>("btnPause");
  groupHint = GetChildElement<engine::GameObject>("GroupHint");
  lblHint = GetChildElement<engine::Label>("lblHint");
  comboNormal = FindCombo("GroupCombo");
  comboEndless = FindCombo("GroupComboEndless");
  lblGoldBonus = GetChildElement<engine::Label>("lblGoldBonus");
  SetBtnFunc(btnPause.Get(), [] { ScreenHost::Current().PauseRun(); });
}

float BattleUI::BandBottom() const {
  if (!hudBand) return 0;
  const engine::UiRect band = hudBand->WorldRect();  // UI world: y up from the bottom
  // The band is measured from the bottom and the result from the top: on a screen 1920 high, a
  // band whose lower edge is at y 1700 gives 220. A band lying wholly above the screen gives 0,
  // not a negative number.
  return std::max(0.0f, static_cast<float>(engine::Screen::height()) - band.yMin());
}

// The score subscription is remembered rather than re-derived from the level type, so
// a type changed while the HUD is up cannot leave a handler behind.
void BattleUI::OnActive() {
  EventManager::Add(EventNames::OnTriggerGold, GameEvent::Of(this, &BattleUI::GoldChange));
  EventManager::Add(EventNames::OnComboChange, GameEvent::Of(this, &BattleUI::ComboChange));
  EventManager::Add(EventNames::OnHintEnd, GameEvent::Of(this, &BattleUI::HintEnd));
  scoreSubscribed = ScreenHost::Current().IsEndless();
  if (scoreSubscribed) EventManager::Add(EventNames::OnEnterCannon, GameEvent::Of(this, &BattleUI::ScoreChange));
}

void BattleUI::OnDisActive() {
  EventManager::Remove(EventNames::OnTriggerGold, GameEvent::Of(this, &BattleUI::GoldChange));
  EventManager::Remove(EventNames::OnComboChange, GameEvent::Of(this, &BattleUI::ComboChange));
  EventManager::Remove(EventNames::OnHintEnd, GameEvent::Of(this, &BattleUI::HintEnd));
  if (scoreSubscribed) EventManager::Remove(EventNames::OnEnterCannon, GameEvent::Of(this, &BattleUI::ScoreChange));
  scoreSubscribed = false;
}

void BattleUI::Open(const ViewValues&) {
  ScreenHost& host = ScreenHost::Current();
  if (picStartMask) picStartMask->gameObject().SetActive(true);
  const ScreenRun run = host.CurrentRun();
  // A run without a colour leaves both icons in the colour they already have.
  if (!run.goldColor.empty()) {
    const engine::Color c = GameTool::HexToColor(run.goldColor);
    if (picGold) picGold->SetColor(c);
    if (picScore) picScore->SetColor(c);
  }
  if (picGuideMask) picGuideMask->SetActive(host.IsNewUserGuide());
  if (lblGold) lblGold->SetText("0");
  if (lblScore) lblScore->SetText("0");
  if (groupScore) groupScore->SetActive(host.IsEndless());
  // A task still waiting from an earlier Open would otherwise hide the new mask too soon.
  if (maskTask) engine::Tasks().Stop(maskTask);
  maskTask = engine::Tasks().Start(YieldHideMask(engine::Ref<BattleUI>(this), StartMaskTime()), &gameObject());
  if (lblHint) lblHint->SetText(run.hint);
  // The first-play guide has the course's foot for its own tip.
  if (groupHint) groupHint->SetActive(!run.hint.empty() && !host.IsNewUserGuide());
  // A combo of 0 clears what the last run may have left: the combo groups, their hide task and the
  // bonus label.
  ShowCombo(0);
}

void BattleUI::HintEnd(const std::any&) {
  if (groupHint) groupHint->SetActive(false);
}

float BattleUI::StartMaskTime() const {
  // A delay of 0.5 and a duration of 1 keep the mask up for 1.5 seconds; without a tween the wait
  // is zero seconds.
  return tweenStartMask ? tweenStartMask->delay + tweenStartMask->duration : 0;
}

engine::Task BattleUI::YieldHideMask(engine::Ref<BattleUI> self, float time) {
  co_await engine::WaitForSeconds{time};
  // Tested after the wait, since the view may be gone by then.
  if (self && self->picStartMask) self->picStartMask->gameObject().SetActive(false);
}

void BattleUI::GoldChange(const std::any&) {
  if (lblGold) lblGold->SetText(GameTool::GoldToString(ScreenHost::Current().RunGold()));
}

void BattleUI::ScoreChange(const std::any&) {
  if (lblScore) lblScore->SetText(GameTool::GoldToString(ScreenHost::Current().RunScore()));
}

void BattleUI::ComboChange(const std::any& combo) {
  // A payload that holds no int counts as 0, which hides the combo.
  const int* n = std::any_cast<int>(&combo);
  ShowCombo(n ? *n : 0);
}

BattleUI::ComboGroup BattleUI::FindCombo(const char* name) {
  ComboGroup c;
  c.group = GetChildElement<engine::GameObject>(name);
  // A group missing from the layout leaves the struct empty, and ShowCombo then returns before
  // using its label or animator.
  if (c.group) {
    c.animator = c.group->GetComponent<engine::Animator>();
    if (engine::Transform* label = c.group->transform().Find("lblCombo"))
      c.lblCombo = label->gameObject().GetComponent<engine::Label>();
  }
  return c;
}

void BattleUI::ShowCombo(int combo) {
  // Each change restarts the hide timer. With Perfect taps at 0 and 1 second the group goes at 2.2
  // seconds; the first tap's task, left running, would hide it at 1.2.
  if (comboTask) engine::Tasks().Stop(comboTask);
  comboTask = {};
  if (lblGoldBonus) {
    // The multiplier counts only during a combo: a worth of 2 shows the label, a worth of 1 hides
    // it. The hide task does not touch this label, so it outlasts the "PERFECT" group and goes
    // when a combo of 0 arrives.
    const double worth = combo > 0 ? ScreenHost::Current().RunCoinMultiplier() : 1;
    lblGoldBonus->gameObject().SetActive(worth > 1);
    if (worth > 1) lblGoldBonus->SetText(fmt::format("x{}", NumberText::General(worth)));
  }
  // Both groups are hidden, not just the current one, so a change of mode cannot leave the other
  // group on screen.
  for (const ComboGroup* c : {&comboNormal, &comboEndless})
    if (c->group) c->group->SetActive(false);
  const ComboGroup& shown = Combo();
  if (combo <= 0 || !shown.group) return;
  shown.group->SetActive(true);
  if (shown.lblCombo) {
    std::string caption = GameToolLanguage::ToLangeuage(kComboText);
    // With a combo of 5, "COMBO XXX" becomes "COMBO 5"; a translation without the XXX mark is
    // shown as it stands.
    if (const size_t at = caption.find("XXX"); at != std::string::npos) caption.replace(at, 3, std::to_string(combo));
    shown.lblCombo->SetText(caption);
    shown.lblCombo->gameObject().SetActive(combo > 1);  // one Perfect tap is no combo yet
  }
  if (shown.animator) shown.animator->Play("Pop");
  comboTask = engine::Tasks().Start(YieldHideCombo(engine::Ref<BattleUI>(this)), &gameObject());
}

engine::Task BattleUI::YieldHideCombo(engine::Ref<BattleUI> self) {
  co_await engine::WaitForSeconds{kComboTime};
  if (self && self->Combo().group) self->Combo().group->SetActive(false);
}

void BattleUI::CloseGuide() {
  if (picGuideMask) picGuideMask->SetActive(false);
}
