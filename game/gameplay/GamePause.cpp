/*
 * Stops a run in place and lets it go on. The application's pause and focus events lead to Pause,
 * which acts only when nothing is paused yet, no video shows and RunIsOn finds a run in play; no
 * event here calls Resume. Resume undoes what Pause changed (time scale, sound hold, card), and
 * the paused flag keeps the two paired. A video sets its own sound hold and blocks new pauses
 * while it shows.
 */
#include "game/gameplay/GamePause.h"

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/NormalLevelData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/SoundManager.h"

namespace {
// An empty payload, or one of another type, makes the cast return null and reads as false, so a
// focus event without a bool pauses the run.
bool IsTrue(const std::any& payload) {
  const bool* value = std::any_cast<bool>(&payload);
  return value && *value;
}
}  // namespace

GamePause::~GamePause() {
  if (!subscribed) return;
  EventManager::Remove(EventNames::APPLICATION_PAUSE, GameEvent::Of(this, &GamePause::APPLICATION_PAUSE));
  EventManager::Remove(EventNames::APPLICATION_FOCUS, GameEvent::Of(this, &GamePause::APPLICATION_FOCUS));
  EventManager::Remove(EventNames::OnVideoShow, GameEvent::Of(this, &GamePause::OnVideoShow));
}

void GamePause::Init() {
  if (subscribed) return;
  subscribed = true;
  EventManager::Add(EventNames::APPLICATION_PAUSE, GameEvent::Of(this, &GamePause::APPLICATION_PAUSE));
  EventManager::Add(EventNames::APPLICATION_FOCUS, GameEvent::Of(this, &GamePause::APPLICATION_FOCUS));
  EventManager::Add(EventNames::OnVideoShow, GameEvent::Of(this, &GamePause::OnVideoShow));
}

// A completed level is not paused: its end flash hands over to the result in a moment.
bool GamePause::RunIsOn() {
  if (!engine::Engine::HasCurrent()) return false;
  engine::Engine& engine = engine::Engine::Current();
  const GameManager* game = engine.FindObjectOfType<GameManager>();
  const PlayerControl* ball = engine.FindObjectOfType<PlayerControl>();
  if (!game || game->GameState() != GameState::Gameing || !ball || !ball->IsStartGame()) return false;
  const MapControl* map = engine.FindObjectOfType<MapControl>();
  const NormalLevelData* level = map ? map->GetNormalLevelData() : nullptr;
  // Only a completed Normal level is ruled out here; with no map or level data the run still
  // counts as on.
  return !(level && level->IsComplete() && game->LevelType() == LevelType::Normal);
}

void GamePause::Pause() {
  if (paused || videoShowing || !RunIsOn()) return;
  paused = true;
  // The paused check above keeps a second call from saving the 0 set below, which Resume would
  // then restore.
  timeScaleBefore = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  RunRecorder::getInstance().NotePause(engine::Time::unscaledTime());
  SoundManager::getInstance().SetHold(SoundManager::Hold::Pause, true);
  GameScreens::Current().OpenPause();
}

void GamePause::Resume() {
  if (!paused) return;
  paused = false;
  GameScreens::Current().ClosePause();
  engine::Time::SetTimeScale(timeScaleBefore);
  RunRecorder::getInstance().NoteResume(engine::Time::unscaledTime());
  SoundManager::getInstance().SetHold(SoundManager::Hold::Pause, false);
}

void GamePause::APPLICATION_PAUSE(const std::any& isPaused) {
  if (IsTrue(isPaused)) Pause();
}

void GamePause::APPLICATION_FOCUS(const std::any& isFocused) {
  if (!IsTrue(isFocused)) Pause();
}

void GamePause::OnVideoShow(const std::any& isShowing) {
  // The end of a video only clears the flag: a run paused before it stays paused.
  videoShowing = IsTrue(isShowing);
  SoundManager::getInstance().SetHold(SoundManager::Hold::Video, videoShowing);
}
