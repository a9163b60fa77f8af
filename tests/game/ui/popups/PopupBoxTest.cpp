/*
 * Drives the pop-up manager through frames of simulated time and checks which box, text and icon
 * is up after each request, press and wait. Each test asks for a tip or a box through static
 * calls, fires button events directly, steps the engine with Run, then reads the manager's own
 * widgets. Tips and boxes share one root object, so many checks pair a box's state with the
 * root's: it must go down with the last pop-up and stay up while another remains. The waits are
 * chosen around a two-second tip and an exit animation that is over within 0.3 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/views/GameToolUi.h"
#include "game/dev/DemoView.h"
#include "support/RecordingAudio.h"
#include "tests/game/ui/GameUiTestEnv.h"

namespace {

// The shipped pop-up templates.
class PopupBoxTest : public GameUiTest {
 protected:
  PopupBoxTest() : GameUiTest(CC_ASSETS_DIR) {}

  static PopupBoxData Box(const std::string& title, PopupBoxType type = PopupBoxType::YesOrNo) {
    PopupBoxData d;
    d.PopupBoxType = type;
    d.title = title;
    d.iconName = "IconVideo";
    return d;
  }
  PopupBoxManager& popups() { return PopupBoxManager::getInstance(); }
  // Valid only once a YesOrNo box has been shown; before that the reference is empty and must not
  // be followed.
  PopupBoxYesOrNoUI& twoButtons() { return *popups()._popupBoxYesOrNoUi; }
  // Invokes the event without pointer input, so a press reaches the handler even while the box is
  // leaving.
  static void Press(const engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }
  bool RootUp() { return popups()._popupBoxRoot && popups()._popupBoxRoot->gameObject().activeSelf(); }
};

// The second request comes at 1.0 s, so the tip should end at 3.0 s: it is still up at 2.9 s,
// which a timer kept from the first request would fail, and gone by 3.2 s.
TEST_F(PopupBoxTest, ATipStaysTwoSecondsAfterTheLastRequestShowingTheLastText) {
  PopupBoxManager::ShowTip("ShortageOfGold");
  Run(1.0f);
  PopupBoxManager::ShowTip("NoVido");
  PopupBoxTipUI& tip = *popups()._popupBoxTips;
  Run(1.9f);
  EXPECT_TRUE(tip.gameObject().activeSelf());
  EXPECT_EQ(tip.lblText->text(), "NoVido");
  Run(0.3f);
  EXPECT_FALSE(tip.gameObject().activeSelf());
  EXPECT_FALSE(RootUp());
}

TEST_F(PopupBoxTest, YesRunsItsEventBeforeClosingNoClosesBeforeItsEvent) {
  std::vector<std::string> order;
  PopupBoxData d = Box("Revive?");
  // The flag is read when the event runs, so the recorded words tell whether closing had already
  // begun.
  d.btnYesEvent = [&] { order.push_back(twoButtons().isShowing ? "yes while showing" : "yes after close"); };
  d.btnNoEvent = [&] { order.push_back(twoButtons().isShowing ? "no while showing" : "no after close"); };
  PopupBoxManager::Show(d);
  Press(twoButtons().btnYes);
  // A second press during the exit animation is not a second answer.
  Press(twoButtons().btnYes);
  Press(twoButtons().btnNo);
  Run(0.3f);
  EXPECT_FALSE(twoButtons().gameObject().activeSelf());
  EXPECT_FALSE(RootUp());

  PopupBoxManager::Show(d);
  EXPECT_TRUE(RootUp());
  Press(twoButtons().btnNo);
  Run(0.3f);
  EXPECT_FALSE(twoButtons().gameObject().activeSelf());
  EXPECT_FALSE(RootUp());
  // Two entries for four presses: the repeated Yes and the No after it added nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"yes while showing", "no after close"}));
}

TEST_F(PopupBoxTest, AQueuedBoxShowsWhenTheOneBeforeItIsAnsweredAndStaysUp) {
  std::vector<std::string> answers;
  PopupBoxData first = Box("First");
  first.btnNoText = "Later";
  first.btnYesEvent = [&] { answers.push_back("first yes"); };
  PopupBoxData second = Box("Second");
  second.btnNoText = "Never";
  second.btnNoEvent = [&] { answers.push_back("second no"); };
  PopupBoxManager::Show(first);
  PopupBoxManager::Show(second);
  EXPECT_EQ(twoButtons().lblTitle->text(), "First");
  EXPECT_EQ(twoButtons().lblBtnNoText->text(), "Later");

  Press(twoButtons().btnYes);
  // Longer than the exit animation, so a late hide from the first box's exit would take the second
  // one down and be caught below.
  Run(0.5f);
  EXPECT_TRUE(twoButtons().gameObject().activeSelf());
  EXPECT_TRUE(RootUp());
  EXPECT_TRUE(twoButtons().isShowing);
  EXPECT_EQ(twoButtons().lblTitle->text(), "Second");
  EXPECT_EQ(twoButtons().lblBtnNoText->text(), "Never");

  Press(twoButtons().btnNo);
  Run(0.3f);
  EXPECT_FALSE(twoButtons().gameObject().activeSelf());
  EXPECT_FALSE(twoButtons().isShowing);
  EXPECT_FALSE(RootUp());
  EXPECT_EQ(answers, (std::vector<std::string>{"first yes", "second no"}));

  // Nothing is left stuck: the next box shows at once.
  PopupBoxManager::Show(Box("Third"));
  EXPECT_EQ(twoButtons().lblTitle->text(), "Third");
  EXPECT_TRUE(twoButtons().gameObject().activeSelf());
}

TEST_F(PopupBoxTest, ABoxAskedForDuringTheExitOfTheLastComesBackFully) {
  PopupBoxManager::Show(Box("First"));
  Run(0.5f);
  Press(twoButtons().btnYes);
  // Stops partway through the exit, while the panel is still animating.
  Run(0.1f);
  PopupBoxManager::Show(Box("Second"));
  Run(0.5f);
  auto* panel = twoButtons().GetChildElement<engine::Transform>("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(twoButtons().gameObject().activeSelf());
  EXPECT_TRUE(RootUp());
  // Scale and alpha must be back at 1; values left over from the interrupted exit would show a
  // shrunken or faded box.
  EXPECT_FLOAT_EQ(panel->localScale().x, 1);
  EXPECT_FLOAT_EQ(panel->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(twoButtons().lblTitle->text(), "Second");
}

TEST_F(PopupBoxTest, ATipRunningOutLeavesAnOpenBoxUp) {
  PopupBoxManager::ShowTip("NoVido");
  Run(1.0f);
  PopupBoxManager::Show(Box("Still here", PopupBoxType::Yes));
  // Takes the clock to 2.5 s, past the tip's end at 2.0 s, with the box opened at 1.0 s still
  // unanswered.
  Run(1.5f);
  EXPECT_FALSE(popups()._popupBoxTips->gameObject().activeSelf());
  EXPECT_TRUE(RootUp());
  EXPECT_TRUE(popups()._popupBoxYesUi->gameObject().activeSelf());
}

TEST_F(PopupBoxTest, TheBoxShowsItsCountAndIconAsTheDataSays) {
  PopupBoxData d = Box("Gold", PopupBoxType::Yes);
  d.num = 0;
  PopupBoxManager::Show(d);
  PopupBoxYesUI& box = *popups()._popupBoxYesUi;
  EXPECT_FALSE(box.lblNum->gameObject().activeSelf());
  EXPECT_TRUE(box.picIcon->gameObject().activeSelf());
  EXPECT_FALSE(box.picRawIcon->gameObject().activeSelf());
  EXPECT_EQ(box.picIcon->sprite(), ResourcesManager::GetSprite("IconVideo", true));
  // Without this, a failed lookup on both sides would compare null with null and pass.
  EXPECT_NE(box.picIcon->sprite(), nullptr);
  // The box has to be closed first, or the next request would wait in the queue and the checks
  // would see the old data.
  Press(box.btnYes);
  Run(0.3f);

  d.num = 3;
  d.isRawIcon = true;
  PopupBoxManager::Show(d);
  EXPECT_TRUE(box.lblNum->gameObject().activeSelf());
  EXPECT_EQ(box.lblNum->text(), "X3");
  EXPECT_FALSE(box.picIcon->gameObject().activeSelf());
  EXPECT_TRUE(box.picRawIcon->gameObject().activeSelf());
  EXPECT_EQ(PopupBoxYesUI::NumText(2.5), "X2.5");
}

TEST_F(PopupBoxTest, ABoxOfAnUnknownTypeIsIgnored) {
  PopupBoxManager::Show(Box("?", static_cast<PopupBoxType>(7)));
  // A refused type must not even create the shared root, which would otherwise be left with
  // nothing to close it.
  EXPECT_FALSE(popups()._popupBoxRoot);
  EXPECT_FALSE(popups()._popupBoxYesUi);
  EXPECT_FALSE(popups()._popupBoxYesOrNoUi);
}

TEST_F(PopupBoxTest, TheRootStacksAboveOpenScreensAtEveryRequest) {
  PopupBoxManager::ShowTip("a");
  const int first = popups()._popupBoxRoot->Canvas()->sortingOrder();
  UIManager::getInstance().Open<DemoView>();
  // The root already exists here, so this request has to raise its order above the view opened
  // since.
  PopupBoxManager::ShowTip("b");
  EXPECT_GT(popups()._popupBoxRoot->Canvas()->sortingOrder(), first);
  EXPECT_EQ(UIManager::getInstance().GetMaxOrder().second, popups()._popupBoxRoot.Get());
}

TEST_F(PopupBoxTest, BindingAButtonAgainReplacesItsHandlerAndItsClickSound) {
  RecordingAudio audio;
  PopupBoxManager::Show(Box("x"));
  engine::Button* b = twoButtons().btnYes.Get();
  int first = 0, second = 0;
  EXPECT_EQ(SetBtnFunc(b, [&] { ++first; }), b);
  SetBtnFunc(b, [&] { ++second; });
  // One listener remains after the box's own binding and the two above, so pressing runs the last
  // handler alone and plays one click.
  EXPECT_EQ(b->onClick.listenerCount(), 1u);
  b->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(audio.Plays("ButtonClick"), 1);
  // Holds back the warning logged when there is no button to bind.
  engine::log::Capture quiet;
  EXPECT_EQ(SetBtnFunc(nullptr, [] {}), nullptr);
}

}  // namespace
