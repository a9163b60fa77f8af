#include "GameplayTestSupport.h"

#include "engine/storage/SettingsStore.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/MapItem.h"

namespace {

// Notes, when "OnGameStateChange" arrives, the state it carries and how many screen
// calls the handler had made by then.
struct StateWatcher {
  // The subscription holds this object's address, so a watcher has to stay where it was built; the
  // destructor removes the same object and method pair before the address goes stale.
  explicit StateWatcher(RecordingScreens& s) : screens(s) {
    EventManager::Add(EventNames::OnGameStateChange, GameEvent::Of(this, &StateWatcher::On));
  }
  ~StateWatcher() { EventManager::Remove(EventNames::OnGameStateChange, GameEvent::Of(this, &StateWatcher::On)); }
  void On(const std::any& v) { seen.emplace_back(std::any_cast<GameState>(v), screens.calls.size()); }
  RecordingScreens& screens;
  std::vector<std::pair<GameState, size_t>> seen;
};

}  // namespace

using GameManagerTest = GameplayTest;

TEST_F(GameManagerTest, EachStateRunsItsHandlerThenAnnouncesTheChange) {
  StateWatcher watcher(*screens);
  // Set by hand so that both effects show: the flag is passed on to OpenMain as "loading" and is
  // cleared by the time the handler is done.
  gameManager->isLoading = true;
  gameManager->SetGameState(GameState::Ready);
  EXPECT_EQ(screens->calls, (std::vector<std::string>{"OpenMain 1 0 loading"}));
  EXPECT_FALSE(gameManager->isLoading);

  // Moved off its start on purpose; no frame is stepped before the check below, so the state
  // change itself must put the camera back.
  camera->transform().SetPosition({3, 3, -10});
  gameManager->ChangeState(GameState::Gameing);
  EXPECT_EQ(screens->calls, (std::vector<std::string>{"OpenMain 1 0 loading", "CloseMain", "OpenBattleUI"}));
  EXPECT_NE(mapControl->GetNormalLevelData(), nullptr);
  EXPECT_TRUE(player->IsStartGame());
  EXPECT_EQ(camera->transform().position(), (engine::Vec3{0, 0, -10}));  // back at its start

  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(screens->calls.back(), "OpenGameResult");
  EXPECT_EQ(screens->calls[screens->calls.size() - 2], "CloseBattleUI");

  // The event comes after the handler's screen calls, carrying the new state.
  ASSERT_EQ(watcher.seen.size(), 3u);
  // The second number is the count of screen calls made so far: Ready makes 1, Gameing adds 2 for
  // 3, and End adds 2 for 5. An event raised before its handler would carry 0, 1 and 3.
  EXPECT_EQ(watcher.seen[0], std::make_pair(GameState::Ready, size_t{1}));
  EXPECT_EQ(watcher.seen[1], std::make_pair(GameState::Gameing, size_t{3}));
  EXPECT_EQ(watcher.seen[2], std::make_pair(GameState::End, size_t{5}));

  // A repeat of the same state runs its handler and the event again.
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(watcher.seen.size(), 4u);
}

TEST_F(GameManagerTest, WritingTheLevelTypeAloneOpensAndRaisesNothing) {
  StateWatcher watcher(*screens);
  gameManager->SetLevelType(LevelType::EndLess);
  EXPECT_TRUE(screens->calls.empty());
  EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(GameManagerTest, NormalRunLogsEntryAndFailureOrCompletion) {
  StartRun(LevelType::Normal, 1);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"enterlevel", "1"}, {"faildLevel", "1"}}));
  EXPECT_EQ(PlayerInfo::getInstance().CurrLevelId(), 1);

  host->points.clear();
  gameManager->ChangeState(GameState::Gameing);
  // The flag belongs to the run's own data, which Gameing has just rebuilt, so it has to be set
  // between Gameing and End. Set any earlier, it would go to the run being replaced.
  mapControl->GetNormalLevelData()->SetIsComplete(true);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"enterlevel", "1"}, {"completeLevel", "1"}}));
  EXPECT_EQ(PlayerInfo::getInstance().CurrLevelId(), 2);  // the next level is unlocked
}

// Level 2: up into a cannon, then through a coin into a wall. A run given up (left
// through the pause card) keeps how far it got; a cleared one its stars: one for
// clearing, one for every coin or no revive, one for Perfect on two of every three timed
// taps.
TEST_F(GameManagerTest, ARunEndingSavesTheLevelsBestPercentAndStars) {
  StartRun(LevelType::Normal, 2);
  FlyIntoLevel2sWall();
  const int reached = static_cast<int>(mapControl->GetNormalLevelData()->LevelProgress() * 100);
  ASSERT_GT(reached, 0);
  gameManager->LeaveRun();
  EXPECT_EQ(engine::Settings().GetInt("LevelBest_2"), reached);
  EXPECT_FALSE(engine::Settings().HasKey("LevelStars_2"));

  gameManager->ChangeState(GameState::Gameing);
  FlyIntoLevel2sWall();
  PlayerInfo::getInstance().Restart();  // a revive, the coin taken: every coin
  RunTally& tally = mapControl->GetNormalLevelData()->Tally();
  tally.timedTaps = 3;
  tally.perfectTaps = 1;  // one in three is not enough for the third star
  mapControl->GetNormalLevelData()->SetIsComplete(true);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(engine::Settings().GetInt("LevelStars_2"), 2);
  EXPECT_EQ(engine::Settings().GetInt("LevelBest_2"), 100);
  EXPECT_EQ(DataModuleManger::GetLevelDataModule()->StarTotal(), 2);
}

TEST_F(GameManagerTest, EndlessRunStoresOnlyAStrictlyBetterScore) {
  StartRun(LevelType::EndLess);
  EXPECT_EQ(host->points.front(), (RecordingHost::Point{"enterEndless", std::nullopt}));  // an empty value is sent without one
  PlayerInfo::getInstance().SetEndLessBestScore(12);
  // A score equal to the stored best leaves 12 in place; the next run's 13 beats it by one and is
  // stored.
  mapControl->GetEndlessLevelData()->SetScore(12);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(PlayerInfo::getInstance().EndLessBestScore(), 12);

  gameManager->ChangeState(GameState::Gameing);
  mapControl->GetEndlessLevelData()->SetScore(13);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(PlayerInfo::getInstance().EndLessBestScore(), 13);
}

// Left through the pause card, a run logs what its end would have logged, once, and an
// end flash under way is called off: its callback would end a run already left.
TEST_F(GameManagerTest, ARunLeftBeforeItsEndLogsItsOutcomeOnceAndItsFlashIsCalledOff) {
  StartRun(LevelType::Normal, 1);
  gameManager->LeaveRun();
  gameManager->LeaveRun();
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"enterlevel", "1"}, {"faildLevel", "1"}}));

  host->points.clear();
  gameManager->ChangeState(GameState::Gameing);
  mapControl->GetNormalLevelData()->SetIsComplete(true);
  bool ended = false;
  camera->ShowTween([&] { ended = true; });
  gameManager->LeaveRun();
  gameManager->ChangeState(GameState::Ready);
  StepSeconds(2);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(camera->HasPendingCallback());
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"enterlevel", "1"}, {"completeLevel", "1"}}));
  EXPECT_EQ(PlayerInfo::getInstance().CurrLevelId(), 2);

  gameManager->SetLevelType(LevelType::EndLess);
  gameManager->ChangeState(GameState::Gameing);
  PlayerInfo::getInstance().SetEndLessBestScore(5);
  mapControl->GetEndlessLevelData()->SetScore(9);
  gameManager->LeaveRun();
  EXPECT_EQ(PlayerInfo::getInstance().EndLessBestScore(), 9);
}

TEST_F(GameManagerTest, CurrentRuntimeFollowsTheLevelType) {
  StartRun(LevelType::Normal, 1);
  EXPECT_EQ(mapControl->GetCurrLevelData(), mapControl->GetNormalLevelData());
  // Only a normal run was started, so switching the type selects the endless slot, which is still
  // empty. Code that changes the type without starting a run must expect null here.
  gameManager->SetLevelType(LevelType::EndLess);
  EXPECT_EQ(mapControl->GetCurrLevelData(), nullptr);
}

TEST_F(GameManagerTest, NewUserGuideReadsTrueUntilTheFirstTapOfPlay) {
  EXPECT_TRUE(GameManager::IsNewUserGuide());
  StartRun(LevelType::Normal, 1);
  Tap();
  EXPECT_FALSE(GameManager::IsNewUserGuide());
  EXPECT_EQ(screens->calls.back(), "CloseGuide");
}

TEST_F(GameManagerTest, EnteringGameingAgainRebuildsTheRunFromScratch) {
  StartRun(LevelType::Normal, 2);
  // This flight picks up the coin and ends at the wall, leaving a dead ball, one gold and a hidden
  // coin for the next run to undo.
  FlyIntoLevel2sWall();
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  ASSERT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 1);

  gameManager->ChangeState(GameState::Gameing);
  NormalLevelData* level = mapControl->GetNormalLevelData();
  EXPECT_EQ(level->TriggerGoldCount(), 0);
  EXPECT_EQ(level->ListMap().size(), 2u);
  // The old run's segments went back to the pool and were handed out again.
  EXPECT_EQ(PoolManager::QueuedCount("1_map10"), 1u);
  EXPECT_EQ(PoolManager::QueuedCount("1_map11"), 1u);
  EXPECT_TRUE(level->ListMap()[1]->transform().Find("Gold")->gameObject().activeSelf());
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(player->transform().position(), player->StartPos);
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenBattleUI"), 2);
  EXPECT_EQ(std::count(host->points.begin(), host->points.end(), RecordingHost::Point{"enterlevel", "2"}), 2);
}

using GameEndSoundTest = GameplaySoundTest;

TEST_F(GameEndSoundTest, AFailedLevelAndAnEndlessRunPlayTheEndSoundACompletedLevelDoesNot) {
  struct Case {
    LevelType type;
    bool complete;
    int sounds;
  };
  for (Case c :
       {Case{LevelType::Normal, false, 1}, Case{LevelType::Normal, true, 0}, Case{LevelType::EndLess, false, 1}}) {
    StartRun(c.type, 1);
    if (c.complete) mapControl->GetNormalLevelData()->SetIsComplete(true);
    // Cleared after the run has started, so only sounds made by End are counted and nothing
    // carries over from the case before.
    audio->Clear();
    gameManager->ChangeState(GameState::End);
    EXPECT_EQ(Plays("GameEnd"), c.sounds)
        << (c.type == LevelType::EndLess ? "endless" : c.complete ? "completed" : "failed");
  }
}

TEST_F(GameEndSoundTest, TheEndlessModePlaysItsOwnMusicAndLevelsAndMenusTheMenusWithoutRestartingIt) {
  const auto music = [] { return SoundManager::getInstance().musicSourceOrNull(); };
  gameManager->ChangeState(GameState::Ready);
  ASSERT_NE(music(), nullptr);
  EXPECT_EQ(music()->clip()->assetPath(), "Sound/BGM1");
  const struct {
    LevelType type;
    const char* piece;
    int starts;  // how often the piece starts, on entering the run and on going back
  } cases[] = {{LevelType::Normal, "Sound/BGM1", 0}, {LevelType::EndLess, "Sound/BGM2", 1}};
  for (const auto& c : cases) {
    // Cleared before the run starts, unlike in the end sound test, because entering the run may
    // itself start a piece. For a normal level both counts stay 0, as BGM1 simply plays on; the
    // endless run starts BGM2 once, and going back to Ready starts BGM1 once.
    audio->Clear();
    StartRun(c.type, 1);
    EXPECT_EQ(music()->clip()->assetPath(), c.piece);
    EXPECT_TRUE(music()->isPlaying());
    gameManager->ChangeState(GameState::End);
    gameManager->ChangeState(GameState::Ready);
    EXPECT_EQ(music()->clip()->assetPath(), "Sound/BGM1");
    EXPECT_EQ(Plays("BGM2"), c.starts) << c.piece;
    EXPECT_EQ(Plays("BGM1"), c.starts) << c.piece;  // the menu's piece again only after the endless one
  }
}
