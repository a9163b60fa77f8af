// The shop as a player uses it: skins bought with gold or a video, equipped and worn,
// the free-gold video, and the reward box the level map offers after a run. Skins: 1
// "Classic" (owned), 2 "Gold Rush" (1200 gold), 3 "Comet" (a video); their balls are the
// templates Actor1, Actor2, Actor3.
#include <gtest/gtest.h>

#include "tests/e2e/GameSession.h"

namespace {

// Each test gets a new session, since gtest builds one fixture object per test. The Play calls
// within a test share that session's save and its logged points, which is how a restart is tested.
class ShopSession : public ::testing::Test {
 protected:
  // Runs before each test body, so the scripts can use the main screen's buttons without the new
  // player's guide in between. A test adds its own save values, such as gold, on top of this.
  void SetUp() override { session.OpenSave()->SetInt("NewUserGuide", 0); }
  GameSession session;
};

TEST_F(ShopSession, GoldAndVideoSkinsAreUnlockedEquippedAndWornAndTheFreeGoldVideoPays700) {
  // One gold less than skin 2 costs. The main screen rounds it to 1.20K, the same text 1200 would
  // give, so the script checks the exact amount through the Item_Gold pref.
  session.OpenSave()->SetString("Item_Gold", "1199");
  // The gold adds up step by step: at 1199 the 1200-gold skin is refused and nothing is taken, the
  // free video adds 700 for 1899, and a second click on the same button leaves 699. The steps also
  // keep three states apart: unlocked, highlighted (Chosse) and equipped. Buying skin 2 unlocks
  // and highlights it, but skins 2 and 3 both offer btnEquip afterwards, and only the click on
  // that button changes CurrActorID.
  const SessionRun run = session.Play(kPastTheCover +
                                      "expect text lblGold 1.20K\n"
                                      "click Button1/picBg\n"
                                      "waitfor 1 view Shop\n"
                                      "expect active Skin1/btnEquiped\n"
                                      "expect active Skin1/Chosse\n"  // the first cell is highlighted
                                      "expect active Skin2/Lock\n"
                                      "expect text Skin2/btnGold 1200\n"
                                      "expect active Skin3/btnVideo\n"
                                      "click Skin2/btnGold\n"  // one gold short
                                      "waitfor 1 text lblText Not enough gold\n"
                                      "expect active Skin2/btnGold\n"
                                      "expect pref Item_Gold 1199\n"
                                      "click Tag2\n"
                                      "expect text CoinInfo 700\n"
                                      "click BtnFree\n"
                                      "waitfor 7 pref Item_Gold 1899\n"
                                      "click Tag1\n"
                                      "click Skin2/btnGold\n"
                                      "expect pref Item_Gold 699\n"
                                      "expect pref IsUnlock_key_2 1\n"
                                      "waitfor 2 active Skin2/btnEquip\n"  // after the unlock frames
                                      "expect noactive Skin2/Lock\n"
                                      "expect active Skin2/Chosse\n"
                                      "expect noactive Skin1/Chosse\n"
                                      "expect nopref IsEquip_key_2\n"  // unlocking does not equip
                                      "click Skin3/btnVideo\n"
                                      "waitfor 7 active Skin3/btnEquip\n"
                                      "expect pref IsUnlock_key_3 1\n"
                                      "click Skin3/btnEquip\n"
                                      "expect active Skin3/btnEquiped\n"
                                      "expect active Skin3/Equip\n"
                                      "expect active Skin1/btnEquip\n"
                                      "expect active Skin2/btnEquip\n"
                                      "expect pref CurrActorID 3\n"
                                      "click Close\n"
                                      "waitfor 2 noview Shop\n"
                                      "expect view Main\n"
                                      "expect text lblGold 699\n"
                                      "click Level1/picBG\n"
                                      "waitfor 1 state Gameing\n"
                                      "waitfor 1 ball Actor3\n"
                                      "quit\n");
  EXPECT_SESSION_OK(run);
  // The full list in order, so an extra point fails the test as surely as a missing one. The
  // refused purchase and the equipping log nothing. Each video logs its Fail point when it closes
  // even though Complete came before it, so Fail after Complete does not mean that the reward was
  // lost.
  const std::vector<SessionPoint> expected = {
      {"entergametotal", std::nullopt},
      {"GetShopGold_Click", std::nullopt}, {"GetShopGold_Show", std::nullopt},
      {"GetShopGold_Complete", std::nullopt}, {"GetShopGold_Fail", std::nullopt},
      {"skinunlock", "2"},
      {"GetActor_Click", std::nullopt}, {"GetActor_Show", std::nullopt}, {"GetActor_Complete", std::nullopt},
      {"skinunlock", "3"},  // paid by the reward, before the video closes
      {"GetActor_Fail", std::nullopt},
      {"enterlevel", "1"}};
  // Compared before the restart below, because a later Play in the same session adds its points to
  // the same list.
  EXPECT_EQ(session.Points(), expected);
  {
    // Opened in a block of its own, so that this handle on the save is gone before the game starts
    // again on the same data.
    const auto save = session.OpenSave();
    EXPECT_EQ(save->GetInt("CurrActorID"), 3);
    // Equipping skin 3 must also take the flag off the others: skin 1 was worn from the start, and
    // skin 2 was unlocked but never worn.
    EXPECT_EQ(save->GetInt("IsEquip_key_3"), 1);
    EXPECT_EQ(save->GetInt("IsEquip_key_1"), 0);
    EXPECT_EQ(save->GetInt("IsEquip_key_2"), 0);
    // Skin 2 stays owned although another skin is worn.
    EXPECT_EQ(save->GetInt("IsUnlock_key_2"), 1);
  }

  // A restart reads it all back: the shop as left, and the next run's ball.
  EXPECT_SESSION_OK(session.Play(kPastTheCover +
                                 "click Button1/picBg\n"
                                 "waitfor 1 view Shop\n"
                                 "expect active Skin3/btnEquiped\n"
                                 "expect active Skin2/btnEquip\n"
                                 "expect active Skin1/btnEquip\n"
                                 "click Close\n"
                                 "waitfor 2 noview Shop\n"
                                 "click Button3/picBg\n"
                                 "wait 0.3\n"
                                 "click btnPlay\n"
                                 "waitfor 1 state Gameing\n"
                                 "waitfor 1 ball Actor3\n"
                                 "quit\n"));
}

TEST_F(ShopSession, WithNoVideoReadyTheVideoButtonsTellSoAndPayNothing) {
  // Starts without any gold in the save, unlike the test above, so the absence of the Item_Gold
  // key shows that not even a zero was written. The coin page's button answers with a message; for
  // the skin's button the script waits half a second before it checks that the skin is still
  // locked, which leaves time for a wrong unlock to show.
  const SessionRun run = session.Play(kPastTheCover +
                                      "click btnAdd\n"  // opens the shop on its coin page
                                      "waitfor 1 view Shop\n"
                                      "expect active BtnFree\n"
                                      "click BtnFree\n"
                                      "waitfor 1 text lblText No video available right now\n"
                                      "click Tag1\n"
                                      "click Skin3/btnVideo\n"
                                      "wait 0.5\n"
                                      "expect active Skin3/btnVideo\n"
                                      "expect nopref Item_Gold\n"
                                      "expect nopref IsUnlock_key_3\n"
                                      "quit\n",
                                      {"--ads", "never"});
  EXPECT_SESSION_OK(run);
  // Each button logs its click, but no Show, Complete or Fail follows, since no video was opened.
  EXPECT_EQ(session.PointKeys(), (std::vector<std::string>{"entergametotal", "GetShopGold_Click", "GetActor_Click"}));
}

// With --seed 21 the draw after the first run of the launch (a 20 % chance) offers the
// box, with a multiple of 4: 1200 gold.
TEST_F(ShopSession, TheRewardBoxWaitsWhenClosedAndPaysItsGoldAfterTheVideo) {
  // The offer hangs on the seeded draw, so another finished run or another random draw before it
  // could change whether the box appears and what it pays. The box is opened twice: closing it
  // must keep both the offer and its 1200 gold, and only the video pays, taking the run's 20 coins
  // to 1220 and removing the button from the map.
  const SessionRun run = session.Play(kPastTheCover +
                                      "expect noactive Map/Box\n"  // the level map's box button
                                      "click Level1/picBG\n"
                                      "waitfor 1 state Gameing\n"
                                      "bot play\n"
                                      "waitfor 30 view GameResult\n"
                                      "click btnBack\n"
                                      "waitfor 2 view Main\n"
                                      "expect pref Item_Gold 20\n"  // the run's 20 coins
                                      "expect active Map/Box\n"
                                      "click Map/Box\n"
                                      "waitfor 1 view Box\n"
                                      "expect text PicGold +1.20K\n"
                                      "click PicClose\n"
                                      "waitfor 2 noview Box\n"
                                      "expect active Map/Box\n"  // still on offer, with the same gold
                                      "click Map/Box\n"
                                      "waitfor 1 view Box\n"
                                      "expect text PicGold +1.20K\n"
                                      "click BtnAD\n"
                                      "waitfor 7 pref Item_Gold 1220\n"
                                      "waitfor 2 noview Box\n"
                                      "expect noactive Map/Box\n"
                                      "quit\n",
                                      {"--seed", "21"});
  EXPECT_SESSION_OK(run);
  // BoxReward_Click appears once although the map's box is clicked twice, so opening the box logs
  // nothing and the click counted is the one on the video button. As in the shop, Fail closes the
  // list after a completed video.
  const std::vector<std::string> expected = {"entergametotal", "enterlevel",        "completeLevel",      "BoxReward_Click",
                                             "BoxReward_Show", "BoxReward_Complete", "BoxReward_Fail"};
  // Checked before the restart below, which would add its own entergametotal. Only the keys are
  // compared here, not the values logged with them.
  EXPECT_EQ(session.PointKeys(), expected);

  // The box is not saved: a restart offers none.
  EXPECT_SESSION_OK(session.Play(kPastTheCover + "expect noactive Map/Box\nquit\n", {"--seed", "21"}));
}

}  // namespace
