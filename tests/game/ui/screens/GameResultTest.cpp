// The result screen: bars, buttons by outcome, labels, the bonus rotation and paying
// the run's gold exactly once.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include "game/core/GameConfig.h"
#include "game/ui/screens/GameResult.h"

namespace {

// Each test starts from the same footing: ten levels with 4 as the current one, the shipped
// wording, and the bonus rotation at its first entry. The expected strings and amounts below rest
// on these values.
class GameResultTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseShippedTexts();
    // The index is static and moves on when a result screen closes, so without this reset an
    // earlier test's closes would shift the bonus seen by the next one.
    GameConfig::GameResultRewardGoldIndex = 0;
    host->SetLevels(10, 4);
  }
  // The run reaches the screen through the host, so it has to be stored before Open; the argument
  // passed along is empty. The run is copied, so changing the caller's own afterwards has no
  // effect until Show is called again.
  GameResult& Show(ScreenRun run) {
    host->run = run;
    return *ui().Open<GameResult>({std::any()});
  }
  static int LitBars(const GameResult& r) {
    int n = 0;
    for (const auto& bar : r.levelSliderArray) n += bar->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

// Progress is a fraction from 0 to 1, while BarCount takes whole percent: 0.37 here is 37 there.
ScreenRun Normal(int level, bool cleared, float progress, double gold = 0) {
  ScreenRun r;
  r.levelId = level;
  r.isComplete = cleared;
  r.progress = progress;
  r.triggerGoldCount = gold;
  return r;
}

TEST_F(GameResultTest, BarCountFromProgress) {
  // A ten has to be passed, not just reached, to earn its bar: 10 gives none and 11 gives one, 90
  // gives eight and 91 gives nine. Nine is also the count at 100.
  const std::pair<int, int> cases[] = {{0, 0}, {10, 0}, {11, 1}, {37, 3}, {90, 8}, {91, 9}, {100, 9}};
  for (const auto& [p, bars] : cases) EXPECT_EQ(GameResult::BarCount(p), bars) << p << " %";
}

TEST_F(GameResultTest, FailedLevelAt37PercentLightsThreeBarsOnTime) {
  GameResult& r = Show(Normal(4, false, 0.37f));
  EXPECT_EQ(host->calls.front(), "EndGame");
  EXPECT_EQ(r.animator->currentState(), "Open");
  EXPECT_EQ(Text(r.lblLevelSlider), "37");
  EXPECT_EQ(Text(r.lblLevel), "STAGE 4");
  EXPECT_TRUE(r.groupNormalFail->activeSelf());
  EXPECT_FALSE(r.groupNormalComplete->activeSelf());
  EXPECT_TRUE(r.groupNormalInfo->activeSelf());
  EXPECT_FALSE(r.groupEndlessInfo->activeSelf());
  const float dt = 0.01f;
  // -1 means not seen yet, so each time is recorded once, at the first step where the count is
  // reached.
  float firstAt = -1, lastAt = -1;
  // t starts at dt because the engine steps before the bars are counted, which keeps t equal to
  // the time elapsed. Running to 1.5 s leaves about half a second after the third bar in which a
  // wrong fourth one would show.
  for (float t = dt; t < 1.5f; t += dt) {
    engine.Step(dt);
    const int lit = LitBars(r);
    if (lit >= 1 && firstAt < 0) firstAt = t;
    if (lit >= 3 && lastAt < 0) lastAt = t;
  }
  EXPECT_EQ(LitBars(r), 3);
  // The tolerance is two 0.01 s steps. From first to third bar is 0.30 s, or 0.15 s a bar on
  // average.
  EXPECT_NEAR(firstAt, 0.65f, 0.02f);
  EXPECT_NEAR(lastAt, 0.95f, 0.02f);
}

TEST_F(GameResultTest, ButtonsByOutcome) {
  struct Case {
    const char* what;
    ScreenRun run;
    bool next, again, allClear;
  };
  ScreenRun endless;
  endless.isEndless = true;
  endless.score = 1234;
  // Level 10 is the last because the fixture sets ten levels. Failing it must offer another try,
  // not the all-clear group.
  const Case cases[] = {{"cleared, more levels", Normal(4, true, 1), true, false, false},
                        {"cleared the last level", Normal(10, true, 1), false, false, true},
                        {"failed the last level", Normal(10, false, 0.5f), false, true, false},
                        {"failed", Normal(4, false, 0.5f), false, true, false},
                        {"endless", endless, false, true, false}};
  // The screen is shown again without being closed, so each case also checks that the buttons left
  // by the previous one are switched back.
  for (const Case& c : cases) {
    GameResult& r = Show(c.run);
    EXPECT_EQ(r.btnNext->gameObject().activeSelf(), c.next) << c.what;
    EXPECT_EQ(r.btnAgain->gameObject().activeSelf(), c.again) << c.what;
    // After the last level: the word that every level is clear, and the way on.
    EXPECT_EQ(r.groupAllClear->activeSelf(), c.allClear) << c.what;
    EXPECT_EQ(r.btnEndless->gameObject().activeSelf(), c.allClear) << c.what;
    EXPECT_TRUE(r.btnBack->gameObject().activeSelf()) << c.what;
    EXPECT_TRUE(r.btnReward->gameObject().activeSelf()) << c.what;
  }
  // The endless case ran last, so the view still holds its score and title.
  GameResult& r = *ui().GetView<GameResult>();
  EXPECT_EQ(Text(r.lblScore), "1234");
  EXPECT_TRUE(r.groupEndlessTitle->activeSelf());
  EXPECT_FALSE(r.groupNormalTitle->activeSelf());
}

TEST_F(GameResultTest, AfterTheLastLevelTheEndlessButtonStartsAnEndlessRun) {
  Click(Show(Normal(10, true, 1, 5)).btnEndless);
  // The gold is paid on the press itself, before any closing time has run.
  EXPECT_EQ(host->paid, std::vector<double>{5});
  Run(0.8f);
  EXPECT_EQ(host->calls.back(), "EndLevel");
  EXPECT_TRUE(host->endless);
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::Gameing});
}

TEST_F(GameResultTest, TheEndlessResultShowsTheBestAndWhetherThisRunSetIt) {
  ScreenRun run;
  run.isEndless = true;
  run.score = 900;
  run.bestScore = 1500;
  GameResult& r = Show(run);
  EXPECT_EQ(Text(r.lblBestScore), "1500");
  EXPECT_FALSE(r.objNewBest->activeSelf());
  run.score = run.bestScore = 2100;
  run.isNewBest = true;
  Show(run);
  EXPECT_EQ(Text(r.lblBestScore), "2100");
  EXPECT_TRUE(r.objNewBest->activeSelf());
}

TEST_F(GameResultTest, BonusRotatesOnEveryClose) {
  std::vector<std::string> offered;
  for (int i = 0; i < 6; ++i) {
    GameResult& r = Show(Normal(4, false, 0.5f));
    offered.push_back(Text(r.lblRewardValue));
    // Leaving is what advances the rotation, and the wait lets the close finish before the next
    // showing reads its bonus.
    Click(r.btnBack);
    Run(0.8f);
  }
  // The two 700s in a row at the end are expected, not a sign that the index stuck.
  EXPECT_EQ(offered, (std::vector<std::string>{"+700", "+200", "+500", "+200", "+700", "+700"}));
}

TEST_F(GameResultTest, LeavingPaysTheRunsGoldThenMovesTheStateMachine) {
  GameResult& r = Show(Normal(4, false, 0.5f, 12));
  EXPECT_EQ(Text(r.lblAddGold), "+12");
  Click(r.btnBack);
  Click(r.btnBack);  // a second press during the close does nothing
  EXPECT_EQ(host->paid, std::vector<double>{12});
  // The two waits bracket the close: nothing has moved at 0.7 s, and by 0.8 s the screen is hidden
  // and the state changed. Other tests here wait 0.8 s for the same reason.
  Run(0.7f);
  EXPECT_TRUE(host->states.empty());
  Run(0.1f);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_EQ(host->calls.back(), "EndLevel");
  EXPECT_EQ(host->states, std::vector<ScreenGameState>{ScreenGameState::Ready});
  EXPECT_EQ(GameConfig::GameResultRewardGoldIndex, 1);
}

TEST_F(GameResultTest, NextAndAgainStartTheRightLevel) {
  host->selectLevel = 4;
  Click(Show(Normal(4, true, 1)).btnNext);
  Run(0.8f);
  EXPECT_EQ(host->selectLevel, 5);
  EXPECT_EQ(host->states.back(), ScreenGameState::Gameing);
  // Next has already moved the selection from 4 to 5, so playing again must leave it at 5.
  Click(Show(Normal(5, false, 0.2f)).btnAgain);
  Run(0.8f);
  EXPECT_EQ(host->selectLevel, 5);
  EXPECT_EQ(host->states.back(), ScreenGameState::Gameing);
}

// After a watched video the run's gold and the bonus are paid once, the reward button
// hides, and leaving pays nothing more.
TEST_F(GameResultTest, BonusVideoPaysOnceAndLeavingPaysNothingMore) {
  GameConfig::GameResultRewardGoldIndex = 1;  // bonus 200
  GameResult& r = Show(Normal(4, false, 0.5f, 12));
  Click(r.btnReward);
  EXPECT_EQ(host->videos, std::vector<ScreenVideo>{ScreenVideo::GameResult});
  host->WatchVideo();
  // One payment of 12 + 200 = 212. The list holds a single entry, so the press that asked for the
  // video paid nothing by itself.
  EXPECT_EQ(host->paid, std::vector<double>{212});
  EXPECT_FALSE(r.btnReward->gameObject().activeSelf());
  Click(r.btnAgain);
  Run(0.8f);
  EXPECT_EQ(host->paid, std::vector<double>{212});
  EXPECT_EQ(host->states.back(), ScreenGameState::Gameing);
  // The next result screen offers its reward again.
  GameResult& again = Show(Normal(4, false, 0.5f, 3));
  EXPECT_TRUE(again.btnReward->gameObject().activeSelf());
  Click(again.btnBack);
  // Only the run's own 3 is added: the new showing can pay again, but without a watched video
  // there is no bonus.
  EXPECT_EQ(host->paid, (std::vector<double>{212, 3}));
}

}  // namespace

// A failed level's title says how far the run got: "SO CLOSE!" only from 70 %.
TEST_F(GameResultTest, TheFailTitleFollowsHowFarTheRunGot) {
  // Each title's range includes its lower bound, so the values sit in pairs on either side of
  // 0.25, 0.5 and 0.7. As a float, 0.7f is slightly below the double 0.7, so comparing it directly
  // with a double bound would drop it into the halfway title.
  const std::pair<float, const char*> cases[] = {{0, "KEEP TRYING!"},   {0.24f, "KEEP TRYING!"},  {0.25f, "GOOD START!"},
                                                 {0.49f, "GOOD START!"}, {0.5f, "PAST HALFWAY!"}, {0.69f, "PAST HALFWAY!"},
                                                 {0.7f, "SO CLOSE!"},    {0.97f, "SO CLOSE!"}};
  for (const auto& [progress, title] : cases) {
    GameResult& r = Show(Normal(4, false, progress));  // shown again over the last: the title follows
    // The title is found by its path in the template, so renaming either object there breaks this
    // lookup.
    const auto* label = r.groupNormalFail->transform().Find("ribbonFail/lbl")->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(Text(label), title) << progress;
  }
}

TEST_F(GameResultTest, InChineseTheWordsAndTheFontsAreChinese) {
  LanguageManager::SetNowLanguage(LanguageType::Chinese);
  GameResult& r = Show(Normal(4, false, 0.75f));
  EXPECT_EQ(Text(r.lblLevel), "第4关");
  const auto* title = r.groupNormalFail->transform().Find("ribbonFail/lbl")->gameObject().GetComponent<engine::Label>();
  EXPECT_EQ(Text(title), "差一点！");
  EXPECT_EQ(title->font()->assetPath(), "Font/NotoSansSC-Bold");
  EXPECT_EQ(r.lblLevel->font()->assetPath(), "Font/NotoSansSC-Bold");  // words the code writes follow too

  LanguageManager::SetNowLanguage(LanguageType::English);  // while it shows
  // The same label is read again without reopening the screen, so the language change itself must
  // update both words and font.
  EXPECT_EQ(Text(title), "SO CLOSE!");
  EXPECT_EQ(title->font()->assetPath(), "Font/DejaVuSans-Bold");
}
