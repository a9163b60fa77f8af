/*
 * Checks the small command language that drives the game from a text file, first its parser and
 * then the runner that plays the parsed steps. The parser tests feed text to ParseScript or paths
 * to LoadScript and compare the steps, or the exact ScriptError message with file and line. The
 * runner tests build a ScriptRunner over callbacks that only record what they are given, call
 * Start, and then step the engine until the runner is finished. Errors while running do not throw:
 * they end up in error() and as quit code 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "game/dev/DemoView.h"
#include "game/dev/ScriptRunner.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "support/TempDir.h"
#include "tests/game/ui/GameUiTestEnv.h"

namespace {

TEST(ScriptParseTest, ReadsEveryCommandSkippingBlanksAndComments) {
  // The text mixes what an editor may leave behind: a whole-line comment, an empty line, a comment
  // after a command and one Windows line ending. Seven of its nine lines are commands.
  const auto steps = ParseScript(
      "# intro\n"
      "\n"
      "open DemoView\n"
      "wait 0.5   # settle\n"
      "tap 360 1000\r\n"
      "click btnTip\n"
      "click /DemoView/btnBox\n"
      "screenshot shots/tip #1.png\n"
      "quit\n",
      "s.txt");
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Open);
  EXPECT_EQ(steps[0].text, "DemoView");
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_FLOAT_EQ(steps[1].seconds, 0.5f);
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Tap);
  // This line ended in a carriage return and a newline; the return must not become part of the
  // last number.
  EXPECT_FLOAT_EQ(steps[2].point.y, 1000);
  EXPECT_EQ(steps[4].text, "/DemoView/btnBox");
  // A blank followed by # starts a comment even inside an argument, so "shots/tip #1.png" keeps
  // only "shots/tip", without the blank at its end.
  EXPECT_EQ(steps[5].text, "shots/tip");
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Quit);
  EXPECT_EQ(steps[6].line, 9);
}

TEST(ScriptParseTest, ANameWithBlanksIsWrittenInQuotes) {
  // Quotes are needed only around the name, since the first blank outside them ends it. What
  // follows the name is the value up to the end of the line, so "100 gold" needs none.
  const auto steps = ParseScript("expect text \"BtnGold/Text (1)\" 100 gold\nwaitfor 1 active \"Text (1)\"\n", "s.txt");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].condition.name, "BtnGold/Text (1)");
  EXPECT_EQ(steps[0].condition.value, "100 gold");
  EXPECT_EQ(steps[1].condition.name, "Text (1)");
  // The active condition takes a name alone; hasValue tells a missing value apart from one that
  // was written.
  EXPECT_FALSE(steps[1].condition.hasValue);
}

// The messages are compared whole, lists of commands and conditions included, so adding a command
// or a condition means changing the expected text here too.
TEST(ScriptParseTest, MistakesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           // The number cases cover what a simple range test can miss: nan is neither below nor
           // above a limit, and 1e39 is finite as a double but too large for a float. A wait may
           // be 0 seconds long, while waitfor must have more than 0. An unclosed quote is reported
           // as a missing argument with the raw text shown.
           Case{"wait 1\njump 3\n", "s.txt:2: unknown command 'jump' (wait, tap, click, open, screenshot, expect, waitfor, bot, background, unfocus, pause, back, quit)"},
           Case{"wait soon", "s.txt:1: wait needs one number of seconds (0 to 3600), got 'soon'"},
           Case{"wait -1", "s.txt:1: wait needs one number of seconds (0 to 3600), got '-1'"},
           Case{"wait inf", "s.txt:1: wait needs one number of seconds (0 to 3600), got 'inf'"},
           Case{"wait nan", "s.txt:1: wait needs one number of seconds (0 to 3600), got 'nan'"},
           Case{"wait 3601", "s.txt:1: wait needs one number of seconds (0 to 3600), got '3601'"},
           Case{"wait 1e39", "s.txt:1: wait needs one number of seconds (0 to 3600), got '1e39'"},
           Case{"tap nan nan", "s.txt:1: tap needs two numbers X Y, got 'nan nan'"},
           Case{"tap 10 -inf", "s.txt:1: tap needs two numbers X Y, got '10 -inf'"},
           Case{"\n\ntap 10", "s.txt:3: tap needs two numbers X Y, got '10'"},
           Case{"tap 10 2000", "s.txt:1: tap 10 2000 is outside the 720x1280 screen"},
           Case{"click   # nobody", "s.txt:1: click needs a name"},
           Case{"quit now", "s.txt:1: quit takes nothing, got 'now'"},
           Case{"expect", "s.txt:1: unknown condition '' (view, noview, text, active, noactive, object, state, pref, nopref, ball, flying, noflying, courseinview, hintclear, glyphs)"},
           Case{"expect score 3", "s.txt:1: unknown condition 'score' (view, noview, text, active, noactive, object, state, pref, nopref, ball, flying, noflying, courseinview, hintclear, glyphs)"},
           Case{"expect view", "s.txt:1: view needs one name, got ''"},
           Case{"expect courseinview now", "s.txt:1: courseinview takes nothing, got 'now'"},
           Case{"expect view Main Shop", "s.txt:1: view needs one name, got 'Main Shop'"},
           Case{"expect text lblGold", "s.txt:1: text needs a name and a text, got 'lblGold'"},
           Case{"expect text \"Text (1) 100", "s.txt:1: text needs a name and a text, got '\"Text (1) 100'"},
           Case{"waitfor view Main", "s.txt:1: waitfor needs the most seconds to wait (more than 0, at most 3600) and a condition, got 'view Main'"},
           Case{"waitfor 0 view Main", "s.txt:1: waitfor needs the most seconds to wait (more than 0, at most 3600) and a condition, got '0 view Main'"},
           Case{"waitfor inf view Main", "s.txt:1: waitfor needs the most seconds to wait (more than 0, at most 3600) and a condition, got 'inf view Main'"},
           Case{"waitfor nan view Main", "s.txt:1: waitfor needs the most seconds to wait (more than 0, at most 3600) and a condition, got 'nan view Main'"},
           Case{"bot win", "s.txt:1: bot needs play, miss or off, got 'win'"},
           Case{"background 3", "s.txt:1: background takes nothing, got '3'"},
           Case{"unfocus", "s.txt:1: unfocus needs one number of seconds (0 to 3600), got ''"},
           Case{"pause now", "s.txt:1: pause takes nothing, got 'now'"},
           Case{"back twice", "s.txt:1: back takes nothing, got 'twice'"},
       }) {
    try {
      ParseScript(c.text, "s.txt");
      // Reached only if nothing was thrown. It marks the test as failed without leaving it, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // A file that cannot be found is reported with the same exception type as a mistake in the text,
  // so a caller needs one catch for both.
  EXPECT_THROW(LoadScript(CC_TEST_FIXTURES "/gameui/no-such-script.txt"), ScriptError);
}

// A script is a regular file of at most kMaxScriptBytes: a device (/dev/zero never ends),
// a folder or a FIFO is refused before anything is read.
TEST(ScriptParseTest, OnlyARegularFileOfBoundedSizeIsRead) {
  engine::test::TempDir dir;
  const std::string big = (dir / "big.script").string();
  // The length is the limit less 5, plus the 6 bytes of the ending, which makes 262145, one more
  // than allowed. The content is a valid script, a long comment and a quit, so its size is the one
  // reason to refuse it.
  engine::test::WriteBytes(big, std::string(kMaxScriptBytes - 5, '#') + "\nquit\n");
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"/dev/zero", "/dev/zero: cannot read the script: it is a character device, not a regular file"},
      {dir.path().string(), dir.path().string() + ": cannot read the script: it is a directory, not a regular file"},
      {big, big + ": cannot read the script: it holds 262145 bytes, more than the 262144 it may"},
  };
  for (const auto& c : cases) {
    try {
      LoadScript(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // The limit holds for text handed straight to the parser as well, not just for files. Blanks
  // alone hold no mistake, so the throw can come from the length only.
  EXPECT_THROW(ParseScript(std::string(kMaxScriptBytes + 1, ' '), "s.txt"), ScriptError);
}

// Editors saving "UTF-8 with BOM" put three bytes before the first command.
TEST(ScriptParseTest, AByteOrderMarkAtTheStartIsSkipped) {
  // A \x escape in C++ takes in every hex digit after it. This works because w and q are not hex
  // digits; a command such as back right after \xBF would need the string split in two.
  const auto steps = ParseScript("\xEF\xBB\xBFwait 1\nquit\n", "s.txt");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_THROW(ParseScript("wait 1\n\xEF\xBB\xBFquit\n", "s.txt"), ScriptError) << "only at the start";
}

// Runs scripts against the real assets. What a runner would do outside the game, such as saving an
// image or leaving the program, is written into the fields below for the tests to compare.
class ScriptRunnerTest : public GameUiTest {
 protected:
  ScriptRunnerTest() : GameUiTest(CC_ASSETS_DIR) {}

  ScriptRunner Make(const std::string& text) {
    // The callbacks are matched by position: screenshot, quit, bot, background, back, focus. They
    // hold a pointer to the fixture, so a runner must not outlive its test. The screenshot one
    // reports success and leaves its error string untouched.
    return ScriptRunner("script.txt", ParseScript(text, "script.txt"),
                        {[this](const std::string& file, std::string&) {
                           shots.push_back(file);
                           return true;
                         },
                         [this](int code) { quitCode = code; },
                         [this](const std::string& mode) { botModes.push_back(mode); },
                         [this] { ++backgroundTrips; },
                         [this] { ++backPresses; },
                         [this](bool focused) { focusChanges.push_back(focused); }});
  }
  // Nothing here calls the runner to move it on; stepping the engine does that, once Start has
  // been called. The limit of 600 frames, 10 s of game time, keeps a stuck script from hanging the
  // test, so callers must still check how the run ended.
  void RunUntilDone(ScriptRunner& runner) {
    for (int i = 0; i < 600 && !runner.finished(); ++i) engine.Step(1.0f / 60);
  }

  std::vector<std::string> shots;
  std::vector<std::string> botModes;
  int backgroundTrips = 0;
  int backPresses = 0;
  std::vector<bool> focusChanges;
  // Stays -1 until the quit callback is called, which keeps "never quit" apart from success (0)
  // and a failed script (1).
  int quitCode = -1;
};

TEST_F(ScriptRunnerTest, OpensClicksByNameAndPathTakesScreenshotsAndQuits) {
  ScriptRunner runner = Make(
      "open DemoView\n"
      "wait 0.2\n"
      "click btnTip\n"
      "screenshot tip.png\n"
      "click /DemoView/btnBox\n"
      "wait 0.3\n"
      "click btnYes\n"
      "screenshot answered.png\n"
      "quit\n");
  runner.Start();
  RunUntilDone(runner);
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(runner.error(), "");
  EXPECT_EQ(quitCode, 0);
  EXPECT_EQ(shots, (std::vector<std::string>{"tip.png", "answered.png"}));
  DemoView* demo = ui().GetView<DemoView>();
  ASSERT_NE(demo, nullptr);
  // Shows that the clicks reached the real buttons: the answer comes from btnYes in the box that
  // the click by path opened.
  EXPECT_EQ(demo->lblAnswer->text(), "Revived!");
  EXPECT_TRUE(PopupBoxManager::getInstance()._popupBoxTips->gameObject().activeSelf());
}

TEST_F(ScriptRunnerTest, ChecksWaitsForConditionsAndHandsTheBotBackgroundAndBackStepsOn) {
  // The pref conditions read the shared settings store, so the value has to be there before the
  // script starts. GoldKey is stored as a number and compared with the text 101.
  engine::Settings().SetInt("GoldKey", 101);
  ScriptRunner runner = Make(
      "expect noview DemoView\n"
      "expect noactive btnTip\n"
      "expect pref GoldKey 101\n"
      "expect nopref DiamondKey\n"
      "open DemoView\n"
      "waitfor 1 active btnTip\n"
      "expect view DemoView\n"
      "bot miss\n"
      "background\n"
      "back\n"
      "unfocus 0.5\n"
      "click btnTip\n"
      "waitfor 0.5 text lblAnswer never shown\n"
      "screenshot never.png\n");
  runner.Start();
  RunUntilDone(runner);
  EXPECT_EQ(botModes, (std::vector<std::string>{"miss"}));
  EXPECT_EQ(backgroundTrips, 1);
  EXPECT_EQ(backPresses, 1);
  // One unfocus step makes two calls: focus lost, then focus back.
  EXPECT_EQ(focusChanges, (std::vector<bool>{false, true}));
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(quitCode, 1);
  const std::string error = runner.error();
  // Finding the text at position 0 makes this a check of the beginning only. The message goes on
  // with what the label really shows, which is left open here.
  EXPECT_EQ(error.rfind("script.txt:13: still after 0.5 s: 'lblAnswer' shows '", 0), 0u) << error;
  // Takes the key out again so that it does not stay in the shared store after this test.
  engine::Settings().DeleteKey("GoldKey");
}

TEST_F(ScriptRunnerTest, AnUnknownObjectStopsTheRunNamingTheLine) {
  ScriptRunner runner = Make(
      "open DemoView\n"
      "wait 0.1\n"
      "click btnPlay\n"
      "screenshot never.png\n");
  runner.Start();
  RunUntilDone(runner);
  EXPECT_EQ(runner.error(), "script.txt:3: no active object named 'btnPlay'");
  EXPECT_EQ(quitCode, 1);
  EXPECT_TRUE(shots.empty());
}

// The blocks share one engine and one UI, so views opened by an earlier script are still there for
// the next; each block has a runner of its own.
TEST_F(ScriptRunnerTest, HiddenObjectsAndUnknownViewsAreErrorsToo) {
  {
    // The box's buttons exist only once a box is up, and are hidden after it closes.
    ScriptRunner runner = Make("open DemoView\nclick btnBox\nclick btnNo\nwait 0.3\nclick /PopupBoxRoot/PopupBoxYesOrNoUI/panel/btnNo\n");
    runner.Start();
    RunUntilDone(runner);
    EXPECT_EQ(runner.error(), "script.txt:5: no active object at '/PopupBoxRoot/PopupBoxYesOrNoUI/panel/btnNo'");
  }
  {
    ScriptRunner runner = Make("open DemoView\nwait 0.1\nexpect noactive btnTip\n");
    runner.Start();
    RunUntilDone(runner);
    EXPECT_EQ(runner.error(), "script.txt:3: 'btnTip' is active");
  }
  {
    ScriptRunner runner = Make("pause\n");
    runner.Start();
    RunUntilDone(runner);
    EXPECT_EQ(runner.error(), "script.txt:1: there is no pause button: the battle HUD is not open");
  }
  ScriptRunner runner = Make("open NoSuchView\n");
  runner.Start();
  RunUntilDone(runner);
  EXPECT_EQ(runner.error(), "script.txt:1: no view named 'NoSuchView'");
}

TEST_F(ScriptRunnerTest, TapsGoThroughTheInputAtReferenceCoordinates) {
  engine::InputSystem input;
  engine.SetStage(engine::StageSlot::Input, &input);
  // Half the 720x1280 that scripts are written for, in both directions, so a tap at 360 320 must
  // arrive at 180 160.
  engine::Screen::SetSize(360, 640);
  ScriptRunner runner = Make("tap 360 320\n");
  bool began = false;
  runner.Start();
  for (int i = 0; i < 4; ++i) {
    engine.Step(1.0f / 60);
    for (int t = 0; t < engine::Input::touchCount(); ++t) {
      const engine::Touch touch = engine::Input::GetTouch(t);
      // A touch is seen in several phases over the frames; only its first one is compared.
      if (touch.phase != engine::TouchPhase::Began) continue;
      began = true;
      EXPECT_FLOAT_EQ(touch.position.x, 180);
      EXPECT_FLOAT_EQ(touch.position.y, 160);
    }
  }
  EXPECT_TRUE(began);
  EXPECT_TRUE(runner.finished());
  // The input system is a local of this test, so the engine must let go of it before it is
  // destroyed. The checks above are EXPECTs, which do not return early and skip this line.
  engine.SetStage(engine::StageSlot::Input, nullptr);
}

}  // namespace
