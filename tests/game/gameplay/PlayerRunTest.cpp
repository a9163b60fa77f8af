#include "GameplayTestSupport.h"

#include "game/data/ActorDataModule.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/Elements.h"
#include "game/gameplay/HitEffect.h"
#include "game/gameplay/MapItem.h"

using PlayerRunTest = GameplayTest;

namespace {

template <class T>
T* ElementOf(MapControl& map, size_t segment, size_t element) {
  MapItem* item = map.GetNormalLevelData()->ListMap()[segment].Get();
  return dynamic_cast<T*>(item->listElement[element].Get());
}

}  // namespace

// A tap while the skin's entrance plays is kept: the ball fires the moment it is ready.
TEST_F(PlayerRunTest, ATapDuringTheEntranceFiresStraightUpOnceTheBallIsReady) {
  PlayerInfo::getInstance().SetSelectLevelId(1);
  gameManager->ChangeState(GameState::Gameing);
  StepSeconds(0.5f);
  Tap();
  EXPECT_FALSE(player->IsMove());
  while (!player->IsActroShowEnd()) {
    EXPECT_FALSE(player->IsMove());
    Step(1);
  }
  EXPECT_TRUE(player->IsMove());
  const engine::Vec3 before = player->transform().position();
  Step(6);
  const engine::Vec3 after = player->transform().position();
  EXPECT_FLOAT_EQ(after.x, 0);
  EXPECT_NEAR(after.y - before.y, 6 * 6 * kDt, 1e-4);
}

TEST_F(PlayerRunTest, TwoFingersAreNoTapNeitherDuringTheEntranceNorAfter) {
  PlayerInfo::getInstance().SetSelectLevelId(1);
  gameManager->ChangeState(GameState::Gameing);
  Step(10);
  const auto twoFingers = [this] {
    input.Push(0, engine::TouchPhase::Began, {10, 10});
    input.Push(1, engine::TouchPhase::Began, {20, 10});
    Step(2);
    input.Push(0, engine::TouchPhase::Ended, {10, 10});
    input.Push(1, engine::TouchPhase::Ended, {20, 10});
    Step(2);
  };
  twoFingers();
  StepSeconds(1.4f);
  ASSERT_TRUE(player->IsActroShowEnd());
  EXPECT_FALSE(player->IsMove());
  twoFingers();
  EXPECT_FALSE(player->IsMove());
  Tap();
  EXPECT_TRUE(player->IsMove());
}

TEST_F(PlayerRunTest, CannonCatchesTheBallAndATapFiresItAlongTheGun) {
  StartRun(LevelType::Normal, 2);
  auto* cannon = ElementOf<Element_Cannon_Base>(*mapControl, 0, 0);
  Tap();
  StepSeconds(0.4f);
  EXPECT_EQ(player->CurrCannon(), cannon);
  EXPECT_FALSE(player->IsMove());
  EXPECT_EQ(player->transform().position(), cannon->Gun->position());

  // The gun is turned (as a turning cannon's animation would): the ball leaves along it.
  cannon->Gun->SetLocalRotation(90);
  Tap();
  EXPECT_EQ(player->LastCannon(), cannon);
  const engine::Vec3 start = player->transform().position();
  Step(3);
  const engine::Vec3 now = player->transform().position();
  EXPECT_LT(now.x, start.x);  // +90 degrees turns up toward -x
  EXPECT_NEAR(now.y, start.y, 1e-4);
}

TEST_F(PlayerRunTest, ReviveReturnsTheBallToTheCannonItWasLastFiredFrom) {
  StartRun(LevelType::Normal, 2);
  auto* cannon = ElementOf<Element_Cannon_Base>(*mapControl, 0, 0);
  FlyIntoLevel2sWall();
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 1);
  EXPECT_EQ(host->vibrations, (std::vector<int64_t>{20, 20, 100}));  // the catch, the coin, the death
  StepSeconds(1.8f);
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenRestart"), 1);

  PlayerInfo::getInstance().Restart();
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(player->CurrCannon(), cannon);
  EXPECT_EQ(mapControl->GetNormalLevelData()->TriggerGoldCount(), 1);  // the coin stays collected
  auto* coin = ElementOf<Element_Gold>(*mapControl, 1, 1);
  EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(PlayerRunTest, ATapInFlightMakesTheReviveStartFromTheStart) {
  StartRun(LevelType::Normal, 2);
  Tap();
  StepSeconds(0.4f);
  Tap();
  Step(3);
  Tap();  // a second launch in flight forgets the cannon
  EXPECT_EQ(player->LastCannon(), nullptr);
  StepSeconds(1);
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->CurrCannon(), nullptr);
  EXPECT_EQ(player->transform().position(), player->StartPos);
}

TEST_F(PlayerRunTest, DeathHappensOnlyOnce) {
  StartRun(LevelType::Normal, 2);
  FlyIntoLevel2sWall();
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  PlayerInfo::getInstance().OnDie();
  StepSeconds(2);
  EXPECT_EQ(host->vibrations, (std::vector<int64_t>{20, 20, 100}));  // one strong one: the death
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenRestart"), 1);
  EXPECT_EQ(gameManager->GameState(), GameState::Gameing);  // death alone ends nothing

  // Restart while alive does nothing.
  PlayerInfo::getInstance().Restart();
  const engine::Vec3 at = player->transform().position();
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->transform().position(), at);
}

// Fired where nothing will ever catch or stop it (up a clear column of an endless run),
// the ball is lost once it has flown farther than any catch of the course needs: it
// dies as at a wall and the revive offer opens; each new flight counts afresh.
TEST_F(PlayerRunTest, ABallNothingCatchesIsLostAfterTheLongestFlight) {
  StartRun(LevelType::EndLess);
  const float secondsToLimit = PlayerControl::kLostFlight / ballSpeed;
  player->transform().SetPosition({100, 0, 0});  // clear of every element
  Tap();
  StepSeconds(secondsToLimit - 0.2f);
  EXPECT_TRUE(player->IsMove());
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
  StepSeconds(0.4f);
  ASSERT_TRUE(PlayerInfo::getInstance().IsDie());
  EXPECT_FALSE(player->IsMove());
  StepSeconds(2);
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenRestart"), 1);

  PlayerInfo::getInstance().Restart();
  player->transform().SetPosition({100, 0, 0});
  Tap();
  StepSeconds(secondsToLimit - 0.2f);
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
}

// Taps in flight launch the ball again, but the distance still counts from the cannon
// it left: tapping cannot keep a lost ball alive.
TEST_F(PlayerRunTest, TapsInFlightDoNotKeepALostBallAlive) {
  StartRun(LevelType::EndLess);
  const float secondsToLimit = PlayerControl::kLostFlight / ballSpeed;
  player->transform().SetPosition({100, 0, 0});
  Tap();
  for (float t = 0; t < secondsToLimit - 0.2f; t += 0.5f) {
    StepSeconds(0.5f);
    Tap();
  }
  StepSeconds(0.4f);
  EXPECT_TRUE(PlayerInfo::getInstance().IsDie());
}

// A run that ends while the skin's entrance plays drops it: its callback neither shows
// the skin on the menus nor cuts short the entrance of the next run.
TEST_F(PlayerRunTest, AnEntranceUnderWayWhenTheRunEndsIsDropped) {
  PlayerInfo::getInstance().SetSelectLevelId(1);
  gameManager->SetLevelType(LevelType::Normal);
  gameManager->SetGameState(GameState::Gameing);
  StepSeconds(0.5f);
  PlayerInfo::getInstance().EndGame();
  StepSeconds(1);
  EXPECT_FALSE(player->IsActroShowEnd());  // no skin shown on the menus
  gameManager->SetGameState(GameState::Gameing);
  StepSeconds(0.5f);  // past where the first entrance would have ended, inside the second
  EXPECT_FALSE(player->IsActroShowEnd());
  StepSeconds(1);
  EXPECT_TRUE(player->IsActroShowEnd());
}

TEST_F(PlayerRunTest, SelfFiringCannonEnteredTwiceFiresOnceAfterTheSecondEntry) {
  StartRun(LevelType::Normal, 3);
  auto* cannon = ElementOf<Element_Cannon_Auto>(*mapControl, 0, 0);
  cannon->OnEnter();
  StepSeconds(0.3f);
  cannon->OnEnter();
  StepSeconds(0.3f);  // past the first entry's delay (0.5 s)
  EXPECT_FALSE(player->IsMove());
  Tap();  // taps do nothing in a self-firing cannon
  EXPECT_FALSE(player->IsMove());
  StepSeconds(0.2f);
  EXPECT_TRUE(player->IsMove());
  EXPECT_EQ(player->LastCannon(), cannon);
}

TEST_F(PlayerRunTest, EndlessCannonPaysGroupScoreTimesItemMultiplierTimesSkinBonus) {
  StartRun(LevelType::EndLess);
  EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  ActorDataItem* skin = PlayerInfo::getInstance().CurrActor();
  ASSERT_NE(skin, nullptr);
  engine::GameObject& object = engine::CreateGameObject("Cannon");
  auto& cannon = object.AddComponent<Element_Cannon>();
  cannon.groupData = endless->GetGroupData(1);   // Score 3
  cannon.endlessData = endless->GetItemData(1);  // Scoure 2

  struct Case {
    std::optional<float> bonus;
    double paid;
  };
  for (Case c : {Case{0.5f, 9}, Case{0.2f, 7}, Case{std::nullopt, 6}}) {
    skin->DicAttribute.clear();
    if (c.bonus) skin->DicAttribute[AttributeType::Score] = *c.bonus;
    EndlessLevelData* level = mapControl->GetEndlessLevelData();
    level->SetScore(0);
    EventRecorder entered(EventNames::OnEnterCannon);
    cannon.isEnter = false;
    cannon.OnEnter();
    EXPECT_EQ(level->Score(), c.paid);
    cannon.OnEnter();  // still inside: no second payment
    EXPECT_EQ(level->Score(), c.paid);
    EXPECT_EQ(entered.payloads.size(), 1u);
  }

  // Past the plan, a pass of the last stage pays that many more multipliers.
  engine::GameObject& segment = engine::CreateGameObject("Segment");
  MapItem& item = segment.AddComponent<MapItem>();
  object.transform().SetParent(&segment.transform(), false);
  item.SetOvertime(2, 1);
  skin->DicAttribute.clear();
  mapControl->GetEndlessLevelData()->SetScore(0);
  cannon.isEnter = false;
  cannon.OnEnter();
  EXPECT_EQ(mapControl->GetEndlessLevelData()->Score(), 3 * (2 + 2));

  // A start-segment cannon has no records: it pays 0 and still announces the entry.
  EventRecorder entered(EventNames::OnEnterCannon);
  cannon.groupData = nullptr;
  cannon.endlessData = nullptr;
  cannon.isEnter = false;
  mapControl->GetEndlessLevelData()->SetScore(0);
  cannon.OnEnter();
  EXPECT_EQ(mapControl->GetEndlessLevelData()->Score(), 0);
  EXPECT_EQ(entered.payloads.size(), 1u);
}

TEST_F(PlayerRunTest, NormalRunCannonPaysNoScore) {
  StartRun(LevelType::Normal, 2);
  EventRecorder entered(EventNames::OnEnterCannon);
  ElementOf<Element_Cannon_Base>(*mapControl, 0, 0)->OnEnter();
  EXPECT_TRUE(entered.payloads.empty());
}

// The ball crosses the finish line and flies on into a wall while the end flash
// plays: the level stays complete, the ball lives, no revive offer opens, and the
// state becomes End once the flash is over.
TEST_F(PlayerRunTest, WallsNoLongerKillAfterTheFinishLine) {
  engine::GameObject& cover = engine::CreateGameObject("Cover");
  camera->bg = &cover.AddComponent<engine::SpriteRenderer>();
  auto& tween = cover.AddComponent<engine::TweenColor>();
  tween.duration = 0.3f;
  camera->tweenColor = &tween;
  StartRun(LevelType::Normal, 4);
  Tap();
  StepSeconds(0.5f);  // the finish line at 1.0, the wall at 2.0
  EXPECT_TRUE(mapControl->GetNormalLevelData()->IsComplete());
  EXPECT_GT(BallY(), 2.2f);
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
  EXPECT_EQ(gameManager->GameState(), GameState::Gameing);
  StepSeconds(2);
  EXPECT_EQ(gameManager->GameState(), GameState::End);
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenRestart"), 0);
  EXPECT_EQ(host->points.back(), (RecordingHost::Point{"completeLevel", "4"}));
}

// Past the finish line the frame spares the ball as the walls do: turned toward the
// frame's side the moment it crosses the line, it flies into it and lives, and the
// completed level ends as completed.
TEST_F(PlayerRunTest, TheFrameNoLongerKillsAfterTheFinishLine) {
  StartRun(LevelType::Normal, 4);
  Tap();
  for (int frame = 0; frame < 60 && !mapControl->GetNormalLevelData()->IsComplete(); ++frame) Step();
  ASSERT_TRUE(mapControl->GetNormalLevelData()->IsComplete());
  ASSERT_LT(BallY(), 1.8f) << "below the wall above the line";
  player->transform().SetRotation(-90);  // up is now toward the frame's right side, at x 1.5
  StepSeconds(0.5f);
  EXPECT_GT(player->transform().position().x, 1.5f) << "it flew through the frame's side";
  EXPECT_FALSE(PlayerInfo::getInstance().IsDie());
  StepSeconds(2);
  EXPECT_EQ(gameManager->GameState(), GameState::End);
  EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "OpenRestart"), 0);
  EXPECT_EQ(host->points.back(), (RecordingHost::Point{"completeLevel", "4"}));
}

TEST_F(PlayerRunTest, FrameHitShowsAFlashTurnedTowardTheWall) {
  StartRun(LevelType::Normal, 4);
  auto* frame = ElementOf<ElementBase>(*mapControl, 0, 0);
  struct Case {
    float x, rotation;
  };
  for (Case c : {Case{0.5f, 90}, Case{-0.5f, -90}, Case{0, -90}}) {
    player->transform().SetPosition({c.x, 1});
    HitEffect* effect = HitEffect::Show(*frame);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->transform().rotation(), c.rotation) << c.x;
    EXPECT_EQ(effect->transform().position(), (engine::Vec3{c.x, 1}));
  }
}

TEST_F(PlayerRunTest, EndGameStopsTheRunAndReturnsTheSkin) {
  StartRun(LevelType::Normal, 2);
  ASSERT_NE(player->CurrActorObj(), nullptr);
  Tap();
  StepSeconds(0.4f);
  PlayerInfo::getInstance().EndGame();
  EXPECT_FALSE(player->IsStartGame());
  EXPECT_EQ(player->CurrActorObj(), nullptr);
  EXPECT_EQ(player->gameObject().parent(), nullptr);  // not left on a segment's gun
  EXPECT_FALSE(camera->isStartGame);
}

TEST_F(PlayerRunTest, ANewRunForgetsTheCannonsOfTheLastOne) {
  StartRun(LevelType::Normal, 2);
  auto* cannon = ElementOf<Element_Cannon_Base>(*mapControl, 0, 0);
  Tap();
  StepSeconds(0.4f);
  ASSERT_EQ(player->CurrCannon(), cannon);
  PlayerInfo::getInstance().EndGame();  // the run ends with the ball riding a cannon

  StartRun(LevelType::Normal, 2);
  EXPECT_EQ(player->CurrCannon(), nullptr);
  EXPECT_EQ(player->LastCannon(), nullptr);
  Tap();  // the first tap fires from the start, straight up
  EXPECT_TRUE(player->IsMove());
  EXPECT_FLOAT_EQ(player->transform().up().y, 1.0f);
}

TEST_F(PlayerRunTest, ARevivePaysTheLastCannonsEndlessScoreAgain) {
  StartRun(LevelType::EndLess);
  EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  engine::GameObject& object = engine::CreateGameObject("Cannon");
  object.AddChild(engine::GameObject::CreateDetached("Gun"));
  auto& cannon = object.AddComponent<Element_Cannon>();
  cannon.Gun = object.transform().Find("Gun");
  cannon.groupData = endless->GetGroupData(1);   // Score 3
  cannon.endlessData = endless->GetItemData(1);  // Scoure 2
  EndlessLevelData* level = mapControl->GetEndlessLevelData();
  EventRecorder entered(EventNames::OnEnterCannon);
  cannon.OnEnter();
  EXPECT_EQ(level->Score(), 6);
  Tap();  // fired from it
  ASSERT_EQ(player->LastCannon(), &cannon);
  PlayerInfo::getInstance().OnDie();
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->CurrCannon(), &cannon);
  EXPECT_EQ(level->Score(), 12);
  EXPECT_EQ(entered.payloads.size(), 2u);
}

TEST_F(PlayerRunTest, ARevivedBallInASelfFiringCannonIsFiredAgainAfterItsDelay) {
  StartRun(LevelType::Normal, 3);
  auto* cannon = ElementOf<Element_Cannon_Auto>(*mapControl, 0, 0);
  Tap();  // up into the cannon, which fires it on up 0.5 s later
  StepSeconds(0.8f);
  ASSERT_TRUE(player->IsMove());
  ASSERT_EQ(player->LastCannon(), cannon);
  PlayerInfo::getInstance().OnDie();
  PlayerInfo::getInstance().Restart();
  EXPECT_EQ(player->CurrCannon(), cannon);
  StepSeconds(0.4f);
  EXPECT_FALSE(player->IsMove());
  StepSeconds(0.2f);
  EXPECT_TRUE(player->IsMove());
}

TEST_F(PlayerRunTest, ASelfFiringCannonsShotFromAnEndedRunNeverFiresTheNextRunsBall) {
  StartRun(LevelType::Normal, 3);
  ElementOf<Element_Cannon_Auto>(*mapControl, 0, 0)->OnEnter();
  StepSeconds(0.2f);
  gameManager->ChangeState(GameState::Gameing);  // a new run before the shot (0.5 s)
  StepSeconds(1.5f);
  EXPECT_FALSE(player->IsMove());
  EXPECT_EQ(player->CurrCannon(), nullptr);
  EXPECT_EQ(player->transform().position(), player->StartPos);
}

namespace {

// Counts the launch sounds of taps and self-firing cannons.
class LaunchSoundTest : public GameplaySoundTest {
 protected:
  // Launch sounds played over the next `frames` frames.
  int LaunchesIn(int frames) {
    audio->Clear();
    Step(frames);
    return Plays("Launch");
  }
  // A tap, and the launch sounds of the one frame that played any (0: none did).
  int LaunchesOfATap() {
    engine::Input::InjectTap();
    int launches = 0;
    for (int frame = 0; frame < 3; ++frame) {
      const int now = LaunchesIn(1);
      if (now && launches) ADD_FAILURE() << "launch sounds in more than one frame";
      if (now) launches = now;
    }
    return launches;
  }
};

}  // namespace

TEST_F(LaunchSoundTest, FiringFromACannonPlaysLaunchTwiceAtOnceAndFromNoCannonOnce) {
  StartRun(LevelType::Normal, 2);
  EXPECT_EQ(LaunchesOfATap(), 1);  // from the start position
  EXPECT_EQ(LaunchesOfATap(), 1);  // again in flight: the launch steps repeat
  StepSeconds(0.4f);
  ASSERT_NE(player->CurrCannon(), nullptr);
  EXPECT_EQ(LaunchesOfATap(), 2);  // the ball's launch and the cannon's own
  EXPECT_EQ(LaunchesIn(10), 0);
}

// However many taps the entrance sees, one is kept: the ball is launched once.
TEST_F(LaunchSoundTest, TapsDuringTheEntranceLaunchTheBallOnce) {
  PlayerInfo::getInstance().SetSelectLevelId(2);
  gameManager->SetLevelType(LevelType::Normal);
  gameManager->SetGameState(GameState::Gameing);
  Step(10);
  engine::Input::InjectTap();
  Step(5);
  engine::Input::InjectTap();
  EXPECT_EQ(LaunchesIn(60), 0);
  EXPECT_EQ(LaunchesIn(60), 1);
}

TEST_F(LaunchSoundTest, ASelfFiringCannonPlaysLaunchTwiceWhenItFires) {
  StartRun(LevelType::Normal, 3);
  auto* cannon = ElementOf<Element_Cannon_Auto>(*mapControl, 0, 0);
  cannon->OnEnter();
  int launches = 0;
  for (int frame = 0; frame < 60 && !player->IsMove(); ++frame) launches = LaunchesIn(1);
  ASSERT_TRUE(player->IsMove());
  EXPECT_EQ(launches, 2);  // both in the frame it fired
}
