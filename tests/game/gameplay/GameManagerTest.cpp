#include "GameplayTestSupport.h"

#include "game/data/LevelDataModule.h"

namespace {

// Notes, when "OnGameStateChange" arrives, the state it carries and how many screen
// calls the handler had made by then.
struct StateWatcher {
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
  gameManager->isLoading = true;
  gameManager->SetGameState(GameState::Ready);
  EXPECT_EQ(screens->calls, (std::vector<std::string>{"OpenMain 1 0 loading"}));
  EXPECT_FALSE(gameManager->isLoading);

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
  mapControl->GetNormalLevelData()->SetIsComplete(true);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(host->points, (std::vector<RecordingHost::Point>{{"enterlevel", "1"}, {"completeLevel", "1"}}));
  EXPECT_EQ(PlayerInfo::getInstance().CurrLevelId(), 2);  // the next level is unlocked
}

TEST_F(GameManagerTest, EndlessRunStoresOnlyAStrictlyBetterScore) {
  StartRun(LevelType::EndLess);
  EXPECT_EQ(host->points.front(), (RecordingHost::Point{"enterEndless", std::nullopt}));  // an empty value is sent without one
  PlayerInfo::getInstance().SetEndLessBestScore(12);
  mapControl->GetEndlessLevelData()->SetScore(12);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(PlayerInfo::getInstance().EndLessBestScore(), 12);

  gameManager->ChangeState(GameState::Gameing);
  mapControl->GetEndlessLevelData()->SetScore(13);
  gameManager->ChangeState(GameState::End);
  EXPECT_EQ(PlayerInfo::getInstance().EndLessBestScore(), 13);
}

TEST_F(GameManagerTest, CurrentRuntimeFollowsTheLevelType) {
  StartRun(LevelType::Normal, 1);
  EXPECT_EQ(mapControl->GetCurrLevelData(), mapControl->GetNormalLevelData());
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
