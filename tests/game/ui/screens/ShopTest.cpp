// The shop: buying, unlocking by video, equipping, selection, the skins' icons, the gold
// in its header and the page animations.
#include "tests/game/ui/screens/ScreensTestEnv.h"

#include <set>

#include "game/core/GameConfig.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/MainUI.h"
#include "game/services/ResourcesManager.h"
#include "game/ui/screens/Shop.h"
#include "game/ui/screens/ShopGroupItem.h"

namespace {

// The four skins cover the states a cell can show without a milestone: equipped, unlocked but not
// equipped, locked with a gold price, and locked behind a video. The three flags after the icons
// are unlocked, equipped and priced in gold. Tests rely on the order, as cell i shows skins[i].
class ShopTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    host->SetLevels(10, 1);
    host->skins = {{1, "Classic", "First", "0", {"Circle"}, true, true, true},
                   {2, "Ember", "Warm", "500", {"Circle"}, true, false, true},
                   {3, "Frost", "Cool", "1200", {"Circle"}, false, false, true},
                   {4, "Comet", "Video", "1", {"Circle"}, false, false, false}};
  }
  Shop& Open(TagState tag = TagState::Tag1) { return *ui().Open<Shop>({tag}); }
  // at() throws on a cell that was not made, which ends the test with an error instead of reading
  // past the list.
  ShopGroupItem& Cell(Shop& shop, size_t i) { return *shop.groupInfo.listItem.at(i); }
  static bool Selected(const ShopGroupItem& c) { return c.objSelect->activeSelf(); }
};

TEST_F(ShopTest, CellsShowEachSkinsStateAndTheFirstIsSelected) {
  Shop& shop = Open();
  ASSERT_EQ(shop.groupInfo.listItem.size(), 4u);
  EXPECT_EQ(shop.animator->currentState(), "ShopOpen");
  const ShopGroupItem& equipped = Cell(shop, 0);
  EXPECT_TRUE(equipped.btnEquiped->activeSelf());
  EXPECT_FALSE(equipped.btnEquip->gameObject().activeSelf());
  EXPECT_TRUE(equipped.objEquipTip->activeSelf());
  EXPECT_TRUE(Cell(shop, 1).btnEquip->gameObject().activeSelf());
  const ShopGroupItem& priced = Cell(shop, 2);
  EXPECT_TRUE(priced.btnGold->gameObject().activeSelf());
  EXPECT_FALSE(priced.btnVideo->gameObject().activeSelf());
  EXPECT_TRUE(priced.objLockTip->activeSelf());
  EXPECT_EQ(Text(priced.lblGold), "1200");
  EXPECT_EQ(Text(priced.lblName), "Frost");
  EXPECT_TRUE(Cell(shop, 3).btnVideo->gameObject().activeSelf());
  EXPECT_TRUE(Selected(Cell(shop, 0)));
  EXPECT_FALSE(Selected(Cell(shop, 1)));

  // Cells are made once; reopening reuses them without a default selection.
  Click(Cell(shop, 1).btnSelect);
  // Opens the same Shop again, so the reference taken above stays valid. Cell 1 was picked just
  // before; a default selection on reopening would move the mark back to cell 0.
  Open();
  EXPECT_EQ(shop.groupInfo.listItem.size(), 4u);
  EXPECT_FALSE(Selected(Cell(shop, 0)));
  EXPECT_TRUE(Selected(Cell(shop, 1)));
}

// One gold short, the price looks unavailable (its badge up) and a press says why.
TEST_F(ShopTest, GoldEqualToThePriceBuysTheSkinOneLessDoesNot) {
  Shop& shop = Open();
  ShopGroupItem& frost = Cell(shop, 2);
  engine::Transform* badge = frost.btnGold->transform().Find("NoGold");
  ASSERT_NE(badge, nullptr);
  host->gold = 1199;
  // One frame is enough for the badge to follow the gold, which was set on the host without any
  // event.
  Run(0.05f);
  EXPECT_TRUE(badge->gameObject().activeSelf());
  Click(frost.btnGold);
  EXPECT_EQ(host->tips, std::vector<std::string>{GameConfig::ShortageOfGold});
  EXPECT_EQ(host->gold, 1199);

  host->gold = 1200;
  Run(0.05f);
  EXPECT_FALSE(badge->gameObject().activeSelf());
  Click(frost.btnGold);
  EXPECT_EQ(host->gold, 0);
  EXPECT_EQ(host->calls, std::vector<std::string>{"UnlockSkin 3"});
  EXPECT_FALSE(frost.btnGold->gameObject().activeSelf());
  // The price goes at once, but the equip button and the highlight wait for this animation, so the
  // cell is checked both before and after it.
  EXPECT_EQ(frost.unlockTween->currentState(), "Unlock");
  EXPECT_FALSE(Selected(frost));
  Run(0.7f);  // after the unlock frames: equip offered, cell highlighted, not equipped
  EXPECT_TRUE(frost.btnEquip->gameObject().activeSelf());
  EXPECT_FALSE(frost.objLockTip->activeSelf());
  EXPECT_TRUE(Selected(frost));
  EXPECT_FALSE(Selected(Cell(shop, 0)));
  EXPECT_FALSE(host->skins[2].IsEquip);

  // The button is hidden by now, but Click still reaches its handler. A second purchase would add
  // another UnlockSkin call.
  Click(frost.btnGold);  // unlocked now: gold does nothing
  EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(ShopTest, VideoUnlocksVideoPricedSkins) {
  Shop& shop = Open();
  ShopGroupItem& comet = Cell(shop, 3);
  // The video button of a gold-priced cell is hidden; pressing it anyway shows that the handler
  // checks the kind of price itself.
  Click(Cell(shop, 2).btnVideo);  // gold-priced: no video
  EXPECT_TRUE(host->videos.empty());
  Click(comet.btnVideo);
  EXPECT_EQ(host->videos, std::vector<ScreenVideo>{ScreenVideo::GetActor});
  // The unlock hangs on the reward: the press only requested the video, and the call is logged
  // once the reward runs.
  host->WatchVideo();
  EXPECT_EQ(host->calls, std::vector<std::string>{"UnlockSkin 4"});
  Run(0.7f);
  EXPECT_TRUE(comet.btnEquip->gameObject().activeSelf());
  EXPECT_TRUE(Selected(comet));
}

TEST_F(ShopTest, EquipRefreshesEveryOpenCell) {
  Shop& shop = Open();
  ShopGroupItem& ember = Cell(shop, 1);
  Click(ember.btnEquip);
  EXPECT_TRUE(host->skins[1].IsEquip);
  EXPECT_TRUE(ember.btnEquiped->activeSelf());
  EXPECT_TRUE(Selected(ember));
  // Cell 0 was not pressed, so its change shows that the refresh reaches beyond the pressed cell.
  // The host clears the old skin's flag before it raises OnActorEquip.
  EXPECT_FALSE(Cell(shop, 0).btnEquiped->activeSelf());
  EXPECT_TRUE(Cell(shop, 0).btnEquip->gameObject().activeSelf());
  // Pressing equip on the equipped skin does nothing.
  ember.btnEquip->onClick.Invoke();
  EXPECT_TRUE(host->skins[1].IsEquip);
  EXPECT_FALSE(host->skins[0].IsEquip);
}

// A cell shows the skin's still, dimmed while locked; the picked cell plays the frames
// after it instead.
TEST_F(ShopTest, ThePickedSkinPlaysItsFramesAndTheOthersShowTheirStill) {
  // The first name is the still and the later ones are the frames. The list is set before Open, so
  // the cells are filled from it.
  host->skins[3].ListIcon = {"actor3", "actor3_1", "actor3_2"};
  Shop& shop = Open();
  ShopGroupItem& comet = Cell(shop, 3);
  ASSERT_TRUE(comet.picIcon && comet.sequenceFrame);
  const auto still = ResourcesManager::GetSprite("actor3", false);
  const auto frames = std::set<const engine::Sprite*>{ResourcesManager::GetSprite("actor3_1", false).get(),
                                                       ResourcesManager::GetSprite("actor3_2", false).get()};
  // A sprite that failed to load would be null and could match an image showing nothing, so the
  // comparisons below need all three present.
  ASSERT_TRUE(still && !frames.count(nullptr));
  // Collects the distinct sprites shown over a number of 1/60 s steps: 90 steps cover 1.5 s and 30
  // cover half a second. As a set it says which sprites appeared, not their order or how long each
  // stayed.
  const auto seen = [&](int steps) {
    std::set<const engine::Sprite*> shown;
    for (int frame = 0; frame < steps; ++frame) {
      engine.Step(1.0f / 60);
      shown.insert(comet.picIcon->sprite().get());
    }
    return shown;
  };
  EXPECT_EQ(seen(90), std::set<const engine::Sprite*>{still.get()});
  // Skin 4 is locked and skin 2 is not, so the same page shows both the tinted and the plain icon.
  EXPECT_EQ(comet.picIcon->color(), ShopGroupItem::kLockedTint);
  EXPECT_EQ(Cell(shop, 1).picIcon->color(), engine::Color::White());

  Click(comet.btnSelect);
  // Equality works both ways: each frame must turn up within the 1.5 s, and the still must be gone
  // from the first step after the press.
  EXPECT_EQ(seen(90), frames);
  Click(Cell(shop, 0).btnSelect);
  EXPECT_EQ(seen(30), std::set<const engine::Sprite*>{still.get()});
}

TEST_F(ShopTest, TheHeaderShowsTheGoldAsItChanges) {
  host->gold = 1250;
  Shop& shop = Open(TagState::Tag2);
  engine::Transform* pill = shop.transform().Find("header/goldPill/lblGold");
  ASSERT_NE(pill, nullptr);
  const engine::Label* gold = pill->gameObject().GetComponent<engine::Label>();
  EXPECT_EQ(Text(gold), "1.25K");
  host->gold = 1950;  // the free-gold video paid
  // The host's gold has already changed, so a header that redrew on any item would show 1.95K
  // here. IsGoldItem turns this payload down and the old text stays.
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, FakeOtherItem{});
  EXPECT_EQ(Text(gold), "1.25K");
  EventManager::Call(EventNames::ITEM_NUM_CHANGE, FakeGoldItem{});
  EXPECT_EQ(Text(gold), "1.95K");
}

TEST_F(ShopTest, PagesAnimateOnOpenAndCloseButNotOnTabs) {
  Shop& shop = Open(TagState::Tag2);
  EXPECT_EQ(shop.animator->currentState(), "ShopCoinOpen");
  EXPECT_TRUE(shop.coinBox.transform->gameObject().activeSelf());
  EXPECT_FALSE(shop.groupInfo.transform->gameObject().activeSelf());
  EXPECT_EQ(Text(shop.coinBox.lblGold), "700");
  EXPECT_TRUE(shop.tagItems[1].groupSelect->activeSelf());

  // Stopping the opening animation first makes IsPlaying below speak for the tab press alone.
  shop.animator->Stop();
  Click(shop.tagItems[0].btnTag);
  EXPECT_EQ(shop.curTag, TagState::Tag1);
  EXPECT_FALSE(shop.animator->IsPlaying());
  EXPECT_TRUE(shop.groupInfo.transform->gameObject().activeSelf());
  // Back to the coin page, because the closing animation depends on the page shown: the test
  // expects ShopCoinClose.
  Click(shop.tagItems[1].btnTag);

  Click(shop.coinBox.btnFree);
  EXPECT_EQ(host->videos, std::vector<ScreenVideo>{ScreenVideo::GetShopGold});
  host->WatchVideo();
  EXPECT_EQ(host->paid, std::vector<double>{700});

  Click(shop.btnClose);
  EXPECT_EQ(shop.animator->currentState(), "ShopCoinClose");
  EXPECT_TRUE(shop.picCloseMask->gameObject().activeSelf());
  // Brackets the moment of the handover: after 14 steps, 0.7 s, Main does not exist yet, and two
  // steps later, at 0.8 s, it is open and the shop hidden.
  Run(0.7f);
  EXPECT_EQ(ui().GetView<Main>(), nullptr);
  Run(0.1f);
  Main* main = ui().GetView<Main>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_TRUE(main->main->gameObject().activeSelf());
  EXPECT_FALSE(shop.gameObject().activeSelf());
}

// The free-gold video pays 700 every time, with no count a day.
TEST_F(ShopTest, TheFreeGoldVideoPays700EveryTime) {
  Shop& shop = Open(TagState::Tag2);
  EXPECT_EQ(Text(shop.coinBox.lblGold), "700");
  for (int watched = 1; watched <= 7; ++watched) {
    // Checked apart from the press, since Click fires the event without asking whether the button
    // is interactable.
    EXPECT_TRUE(shop.coinBox.btnFree->interactable());
    Click(shop.coinBox.btnFree);
    host->WatchVideo();
  }
  // Count first, then value: seven payments of 700. With braces it would be a list of two numbers,
  // 7 and 700.
  EXPECT_EQ(host->paid, std::vector<double>(7, 700));
}

// A skin earned by play shows what earns it instead of a price, and opening the skin
// page unlocks the ones already earned.
TEST_F(ShopTest, AMilestoneSkinShowsItsConditionInsteadOfAPrice) {
  // The flags match those of a video skin, locked and not priced in gold; the condition text at
  // the end is what sets it apart. It has to join the host's list before Open, as the cells are
  // made then.
  ScreenSkin earned{9, "Summit", "", "50", {"Circle"}, false, false, false, "Clear level 50"};
  host->skins.push_back(earned);
  Shop& shop = Open(TagState::Tag1);
  // The host only counts the request, so the skin stays locked and its cell can still be checked
  // with the condition showing.
  EXPECT_EQ(host->reachedChecks, 1);
  ShopGroupItem& cell = *shop.groupInfo.listItem.back();
  EXPECT_TRUE(cell.objMilestone->activeSelf());
  EXPECT_EQ(Text(cell.lblMilestone), "Clear level 50");
  EXPECT_FALSE(cell.btnGold->gameObject().activeSelf());
  EXPECT_FALSE(cell.btnVideo->gameObject().activeSelf());
  Click(cell.btnVideo);
  EXPECT_TRUE(host->videos.empty());

  // Plays the part of a host that found the condition met, then redraws this one cell by hand, as
  // changing the data raises no event.
  host->skins.back().IsUnlock = true;
  cell.RefreshItem(host->skins.back(), false);
  EXPECT_FALSE(cell.objMilestone->activeSelf());
  EXPECT_TRUE(cell.btnEquip->gameObject().activeSelf());
}

}  // namespace
