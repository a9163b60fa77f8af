// The reward box, the settings switches and the loading bar.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/screens/Box.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainUI.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/screens/Setting.h"

#include <array>

namespace {

class SmallScreensTest : public ScreensTest {};

// 300 gold a unit of the multiple: a box of 2 pays 600, one of 5 pays 1500.
TEST_F(SmallScreensTest, TheBoxShowsWhatItPays) {
  host->SetLevels(10, 1);
  host->boxOnOffer = true;
  for (const auto& [multiple, shown] : {std::pair{2, "+600"}, {5, "+1.50K"}}) {
    host->boxMultiple = multiple;
    Box& box = *ui().Open<Box>({});
    EXPECT_EQ(Text(box.lblRewardGold), shown) << multiple;
    ui().Close<Box>(nullptr, 0);
    // Lets the closing animation finish, so the next round opens the box afresh with the new
    // multiple.
    Run(1.2f);
  }
}

TEST_F(SmallScreensTest, BoxPaysForAVideoAndHidesTheMapButton) {
  host->SetLevels(10, 1);
  host->boxOnOffer = true;
  host->boxMultiple = 3;
  Main& main = *ui().Open<Main>({BottomState::Main});
  Click(main.main->btnBox);
  Box& box = *ui().GetView<Box>();
  EXPECT_EQ(box.animator->currentState(), "BoxOpen");
  EXPECT_EQ(Text(box.lblRewardGold), "+900");
  Click(box.btnVido);
  EXPECT_EQ(host->videos, std::vector<ScreenVideo>{ScreenVideo::BoxReward});
  // Runs the reward, which ends in the host's OnBoxReward: 3 x 300 is added to the gold, the offer
  // is withdrawn and the event follows, after which the map button must be hidden.
  host->WatchVideo();
  EXPECT_EQ(host->gold, 900);
  EXPECT_FALSE(main.main->btnBox->gameObject().activeSelf());
  EXPECT_EQ(box.animator->currentState(), "BoxClose");
  // The box stays active while BoxClose plays: still there after 21 steps, 1.05 s, and gone two
  // steps later.
  Run(1.05f);
  EXPECT_TRUE(box.gameObject().activeSelf());
  Run(0.1f);
  EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(SmallScreensTest, ClosingTheBoxKeepsItOnOffer) {
  host->SetLevels(10, 1);
  host->boxOnOffer = true;
  Main& main = *ui().Open<Main>({BottomState::Main});
  Click(main.main->btnBox);
  Click(ui().GetView<Box>()->btnClose);
  Run(1.2f);
  // A paid box would have logged OnBoxReward here; with no call the offer stands and the map
  // button stays.
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(main.main->btnBox->gameObject().activeSelf());
}

TEST_F(SmallScreensTest, SwitchesToggleAndPressingTwiceRestores) {
  SoundManager& sound = SoundManager::getInstance();
  // The starting values are read, not assumed: SoundManager is a singleton, so its state can
  // outlast one test. The second press of each switch puts the value back for the tests that
  // follow.
  const bool wasSound = sound.IsSound();
  const bool wasMusic = sound.IsMusic();
  Setting& s = *ui().Open<Setting>();
  EXPECT_EQ(s.animator->currentState(), "SettingOpen");
  // Image 0 is the one for on and image 1 the one for off, and exactly one of them is active.
  EXPECT_EQ(s.soundArray[0]->gameObject().activeSelf(), wasSound);
  EXPECT_EQ(s.soundArray[1]->gameObject().activeSelf(), !wasSound);
  Click(s.btnSound);
  EXPECT_EQ(sound.IsSound(), !wasSound);
  EXPECT_EQ(s.soundArray[0]->gameObject().activeSelf(), !wasSound);
  Click(s.btnSound);
  EXPECT_EQ(sound.IsSound(), wasSound);
  EXPECT_EQ(s.soundArray[0]->gameObject().activeSelf(), wasSound);
  Click(s.btnMusic);
  EXPECT_EQ(sound.IsMusic(), !wasMusic);
  EXPECT_EQ(s.musicArray[1]->gameObject().activeSelf(), wasMusic);
  Click(s.btnMusic);
  EXPECT_EQ(sound.IsMusic(), wasMusic);
  const bool wasVibrate = sound.IsVibrate();
  Click(s.btnVibrate);
  EXPECT_EQ(sound.IsVibrate(), !wasVibrate);
  EXPECT_EQ(engine::Settings().GetInt("VibrateKey"), wasVibrate ? 0 : 1);
  EXPECT_EQ(s.vibrateArray[1]->gameObject().activeSelf(), wasVibrate);
  Click(s.btnVibrate);
  EXPECT_EQ(sound.IsVibrate(), wasVibrate);
  Click(s.btnClose);
  EXPECT_EQ(s.animator->currentState(), "SettingClose");
  // The card outlives the press on close: active after 19 steps, 0.95 s, and inactive by 1.05 s.
  Run(0.95f);
  EXPECT_TRUE(s.gameObject().activeSelf());
  Run(0.1f);
  EXPECT_FALSE(s.gameObject().activeSelf());
}

// The settings card and the pause card each have a sound, a music and a vibration
// switch: a press flips that one setting and no other, stores it, shows it on that
// switch's own images, and a second press puts it back.
template <class Card>
void CheckEachSwitchFlipsItsOwnSettingAlone(Card& card) {
  SoundManager& sound = SoundManager::getInstance();
  // A template over the card because both cards use the same member names. The rows must keep the
  // order sound, music, vibration that states() uses, as one index picks the button here and the
  // flag there.
  const struct {
    const char* name;
    engine::Button* button;
    const SwitchImages* images;
    const char* key;
  } switches[] = {
      {"sound", card.btnSound.Get(), &card.soundArray, "SoundKey"},
      {"music", card.btnMusic.Get(), &card.musicArray, "MusicKey"},
      {"vibration", card.btnVibrate.Get(), &card.vibrateArray, "VibrateKey"},
  };
  const auto states = [&sound] { return std::array<bool, 3>{sound.IsSound(), sound.IsMusic(), sound.IsVibrate()}; };
  for (size_t i = 0; i < std::size(switches); ++i) {
    const auto& s = switches[i];
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.button, nullptr);
    const std::array<bool, 3> before = states();
    s.button->onClick.Invoke();
    // The expected state is the old one with a single flag turned: from {true, true, false}, the
    // music switch must give {true, false, false}. Comparing all three at once catches a switch
    // that also touches its neighbour.
    std::array<bool, 3> flipped = before;
    flipped[i] = !flipped[i];
    EXPECT_EQ(states(), flipped);
    // The stored value is 1 for on and 0 for off, read under the switch's own key, so a press that
    // saves to another switch's key is noticed.
    EXPECT_EQ(engine::Settings().GetInt(s.key), flipped[i] ? 1 : 0);
    EXPECT_EQ((*s.images)[0]->gameObject().activeSelf(), flipped[i]);
    EXPECT_EQ((*s.images)[1]->gameObject().activeSelf(), !flipped[i]);
    s.button->onClick.Invoke();
    EXPECT_EQ(states(), before);
    EXPECT_EQ((*s.images)[0]->gameObject().activeSelf(), before[i]);
  }
}

TEST_F(SmallScreensTest, EachSwitchOfTheSettingsAndPauseCardsFlipsItsOwnSettingAlone) {
  {
    // The inner block ends this trace before the pause card is tested, so a failure there names
    // only its own card.
    SCOPED_TRACE("settings card");
    CheckEachSwitchFlipsItsOwnSettingAlone(*ui().Open<Setting>());
  }
  SCOPED_TRACE("pause card");
  CheckEachSwitchFlipsItsOwnSettingAlone(*ui().Open<PauseUI>());
}

class LoadingBarTest : public SmallScreensTest {
 protected:
  // The bar fills by growing its rect: the x of sizeDelta is the shown value times 99, so 0.9 is
  // 89.1 units.
  float BarWidth(const LoadSceneUI& l) {
    return l.picSlider->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x;
  }
};

TEST_F(LoadingBarTest, JumpToFullFillsInHalfASecondAndCompletesOnThatFrame) {
  LoadSceneUI& l = *ui().Open<LoadSceneUI>();
  int completed = 0;
  float completedAt = -1;
  float t = 0;
  l.Init(1, [&] {
    // Keeps the time of the first completion only, since the action runs again on later frames.
    if (++completed == 1) completedAt = t;
  }, true);
  l.SetProgress(1);
  const float dt = 0.05f;
  for (int i = 0; i < 9; ++i) {
    // Time advances before the step, so the action, which captures t by reference, sees the time
    // at the end of its own frame.
    t += dt;
    engine.Step(dt);
  }
  EXPECT_EQ(completed, 0);
  // The shown value climbs by 2 a second however far the report jumps: nine steps are 0.45 s,
  // which gives 0.9. The tenth reaches 1 and completes.
  EXPECT_NEAR(BarWidth(l), 0.9f * 99, 0.1f);
  t += dt;
  engine.Step(dt);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(completedAt, 0.5f, 1e-4);
  EXPECT_NEAR(BarWidth(l), 99, 0.01f);
  engine.Step(dt);
  EXPECT_EQ(completed, 2);  // repeats until the action is cleared
  // Closing clears the action, so one more step leaves the count at 2.
  l.Close(0);
  engine.Step(dt);
  EXPECT_EQ(completed, 2);
}

TEST_F(LoadingBarTest, ShownValueNeverPassesTheReportAndNinetyPercentNeverCompletes) {
  LoadSceneUI& l = *ui().Open<LoadSceneUI>();
  bool completed = false;
  l.Init(1, [&] { completed = true; }, true);
  l.SetProgress(0.9f);
  // Sixty steps, far more than the 0.45 s the bar needs to reach 0.9, so a bar that crept past the
  // report or completed early would show it.
  Run(3);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(BarWidth(l), 0.9f * 99, 0.01f);
  // A new threshold without a reset keeps the running bar.
  l.Init(0.9f, [&] { completed = true; }, false);
  // One step is enough because the bar already stands at 0.9, the new threshold. Had it restarted
  // from zero, 0.05 s would have brought it only to 0.1 and the action would not have run.
  engine.Step(0.05f);
  EXPECT_TRUE(completed);
}

}  // namespace
