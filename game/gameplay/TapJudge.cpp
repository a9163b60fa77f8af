/*
 * Compares where the ball rests this frame with where it rested in the last one. While it waits,
 * the next shot is swept a little further each frame; when it flies off, the sweep places the tap,
 * the verdict goes to the level's tally, and a Perfect adds sound and flash. rest_ links the
 * frames and must be updated last, after the comparisons have used the old value.
 */
#include "game/gameplay/TapJudge.h"

#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/NextShot.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/PoolManager.h"
#include "game/services/SoundManager.h"

TapJudge::Rest TapJudge::RestNow() const {
  const PlayerControl& player = *player_;
  Rest rest;
  rest.resting = player.IsStartGame() && player.IsActroShowEnd() && !player.IsMove() && !PlayerInfo::getInstance().IsDie();
  if (rest.resting) rest.cannon = RidingIn(player);
  // A self-firing cannon takes no tap.
  if (rest.cannon && rest.cannon->cannonType == CannonType::FixedAuto) rest.resting = false;
  return rest;
}

void TapJudge::LateUpdate() {
  if (!player_) player_ = gameObject().GetComponent<PlayerControl>();
  if (!player_) return;
  const double now = engine::Time::time();
  const Rest rest = RestNow();
  // The ball left where it rested in this frame: only a tap fires it from there.
  if (rest_.resting && !rest.resting && player_->IsMove()) OnTap(now);
  if (!rest.resting) {
    sweep_.Clear();
  } else {
    const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
    const size_t segments = level ? level->ListMap().size() : 0;
    // A fresh sweep is due on arrival, in another cannon or when the number of segments has
    // changed. A StartSweep that failed leaves the sweep inactive, so it is tried again next
    // frame.
    if (!sweep_.active() || !rest_.resting || rest.cannon != rest_.cannon || segments != sweptSegments_)
      StartSweep(*player_, now);
    sweep_.Advance(predictor_, now, kFlightPerFrame);
  }
  rest_ = rest;
}

void TapJudge::StartSweep(PlayerControl& player, double now) {
  sweep_.Clear();
  NextShot next;
  if (!next.SetUp(player, predictor_, ahead_, WindowSweep::kStep)) return;
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  sweptSegments_ = level ? level->ListMap().size() : 0;
  // Taken here because ShowPerfect runs once the ball is in flight, when RestNow gives no cannon.
  muzzle_ = next.cannon ? next.cannon->Gun : engine::Ref<engine::Transform>(&player.transform());
  const int cap = static_cast<int>(kMaxCycle / WindowSweep::kStep);
  sweep_.Begin(next.shot, next.y, predictor_.CycleFrames(WindowSweep::kStep, cap), now);
}

void TapJudge::OnTap(double now) {
  // Placed before the Clear below: a cleared sweep answers Unknown, which Judge turns into None.
  lastVerdict_ = Judge(sweep_.Place(predictor_, now, now));
  sweep_.Clear();
  LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  if (!level || lastVerdict_ == TapVerdict::None || lastVerdict_ == TapVerdict::Open) return;
  RunTally& tally = level->Tally();
  const int combo = tally.combo;
  tally.OnTap(lastVerdict_);
  if (lastVerdict_ == TapVerdict::Perfect) ShowPerfect();
  // A Miss with no combo running sends no event; one that ends a combo of 3 sends 0.
  if (tally.combo != combo) EventManager::Call(EventNames::OnComboChange, tally.combo);
}

void TapJudge::ShowPerfect() {
  SoundManager::getInstance().PlaySound(SoundName::Perfect, false);
  if (!muzzle_) return;
  engine::GameObject* flash = nullptr;
  // A flash that fails to spawn with an exception is logged and dropped; the tap has been counted
  // by then.
  try {
    flash = PoolManager::Spawn<engine::GameObject>(FlashTemplate, GameConfig::EffectPath, muzzle_->position());
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
  if (!flash) return;
  if (const LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
    if (const ColorGroupDataItem* group = level->ColorGroup())
      if (auto* sprite = flash->GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor(GameTool::HexToColor(group->DataTemp().GoldColor()));
}
