/*
 * Puts a scripted host behind the screens and drives the real views through UIManager. ScreensTest
 * installs a FakeHost in SetUp, and a test then fills the host's fields, opens a view, presses its
 * buttons through Click and moves time on with Run. What the views ask for comes back as entries
 * in the host's logs and as changed fields, which the test reads through the host pointer. Videos
 * take two steps: ShowVideo stores the reward and WatchVideo runs it. ForEachViewTemplate serves
 * tests that inspect the templates themselves and not one open view.
 */
#pragma once
// A fresh engine at 720x1280 over the shipped screen templates, with a fake screen
// host standing in for the player's progress, the data, the state machine and ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/tables/TableBytesSource.h"
#include "game/ui/screens/ScreenHost.h"
#include "game/ui/views/UIBase.h"
#include "game/ui/views/UIManager.h"

// An object's path from its root, "Root/panel/btnPlay".
inline std::string PathOf(const engine::Transform& t) {
  return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
}

struct FakeGoldItem {};  // an ITEM_NUM_CHANGE payload naming gold
struct FakeOtherItem {};

// The public fields are both script and record: the plain values are what the views read, and
// calls, tips, paid, states and videos fill up in the order the views act. Not every override
// logs, so an empty calls list does not prove that the host was left alone.
class FakeHost : public ScreenHost {
 public:
  double gold = 0;
  int currLevel = 1;
  int selectLevel = 1;
  double best = 0;
  bool boxOnOffer = false;
  int boxMultiple = 3;
  bool guide = false;
  bool endless = false;
  std::map<int, ScreenLevelState> levels;
  double coinMultiplier = 1;
  std::map<int, int> stars;        // by level id; absent: 0
  std::map<int, int> bestPercent;  // by level id; absent: 0
  std::set<int> newUnlocks;
  std::vector<ScreenSkin> skins;
  ScreenRun run;
  // Mutable because CurrentRun is const and still has to count.
  mutable int runSummaries = 0;  // CurrentRun calls

  std::vector<std::string> calls;
  std::vector<std::string> tips;
  std::vector<double> paid;
  std::vector<ScreenGameState> states;
  std::vector<ScreenVideo> videos;
  // Holds one reward only: a second ShowVideo replaces the first one's reward without running it.
  std::function<void()> pendingReward;  // the last video's reward, run by the test
  bool videoReady = true;
  int reachedChecks = 0;

  // SetLevels(10, 4) makes levels 1 to 3 Unlock, 4 Locking and 5 to 10 Lock; with current 1 no
  // level is Unlock. It moves currLevel but leaves selectLevel as it was.
  void SetLevels(int count, int current) {
    levels.clear();
    for (int id = 1; id <= count; ++id)
      levels[id] = id < current ? ScreenLevelState::Unlock : id == current ? ScreenLevelState::Locking
                                                                          : ScreenLevelState::Lock;
    currLevel = current;
  }

  double Gold() const override { return gold; }
  // The pointer form of any_cast gives null for another type instead of throwing, so any payload
  // can be asked about.
  bool IsGoldItem(const std::any& v) const override { return std::any_cast<FakeGoldItem>(&v) != nullptr; }
  // Has no floor: comparing the price with the gold is the caller's part, and a missing check
  // would show as negative gold.
  void TakeGold(double amount) override { gold -= amount; }
  void SendGold(double amount) override {
    gold += amount;
    paid.push_back(amount);
  }
  int CurrLevelId() const override { return currLevel; }
  int SelectLevelId() const override { return selectLevel; }
  void SetSelectLevelId(int id) override { selectLevel = id; }
  double EndLessBestScore() const override { return best; }
  bool IsShowBoxReward() const override { return boxOnOffer; }
  int BoxRewardMultiple() const override { return boxMultiple; }
  // The gold and the flag change before the event goes out, so a listener that reads the host sees
  // the box already gone. The sum is added directly and not through SendGold, so it never appears
  // in paid.
  void OnBoxReward() override {
    calls.push_back("OnBoxReward");
    gold += boxMultiple * GameConfig::BoxRewardGoldValue;
    boxOnOffer = false;
    EventManager::Call("OnBoxReward");
  }
  void EndGame() override { calls.push_back("EndGame"); }
  void Restart() override { calls.push_back("Restart"); }
  int LevelCount() const override { return static_cast<int>(levels.size()); }
  // Ids run from 1 to the count given to SetLevels; 0 or count + 1 yields nullopt, not a locked
  // level.
  std::optional<ScreenLevelState> LevelState(int id) const override {
    const auto it = levels.find(id);
    if (it == levels.end()) return std::nullopt;
    return it->second;
  }
  int LevelStars(int id) const override { return stars.count(id) ? stars.at(id) : 0; }
  int LevelBestPercent(int id) const override { return bestPercent.count(id) ? bestPercent.at(id) : 0; }
  bool IsNewUnlock(int id) const override { return newUnlocks.count(id) != 0; }
  void ClearNewUnlock(int id) override { newUnlocks.erase(id); }
  std::vector<ScreenSkin> Skins() const override { return skins; }
  std::optional<ScreenSkin> Skin(int id) const override {
    for (const ScreenSkin& s : skins)
      if (s.id == id) return s;
    return std::nullopt;
  }
  // One pass sets the chosen skin and clears the others, which keeps at most one id equipped. A
  // locked or unknown id leaves none equipped. The flags are final before the event, since
  // listeners redraw from them.
  void EquipSkin(int id) override {
    for (ScreenSkin& s : skins) s.IsEquip = s.IsUnlock && s.id == id;
    EventManager::Call("OnActorEquip", id);
  }
  // Only opens the skin: it neither equips it nor raises an event, so the cell that asked has to
  // redraw itself.
  void UnlockSkin(int id) override {
    calls.push_back("UnlockSkin " + std::to_string(id));
    for (ScreenSkin& s : skins)
      if (s.id == id) s.IsUnlock = true;
  }
  // Counts the request and unlocks nothing; a test that needs the skin open sets IsUnlock itself.
  void UnlockReachedSkins() override { ++reachedChecks; }
  bool IsNewUserGuide() const override { return guide; }
  bool IsEndless() const override { return endless; }
  void SetEndless(bool e) override { endless = e; }
  void SetGameState(ScreenGameState s) override { states.push_back(s); }
  void EndLevel() override { calls.push_back("EndLevel"); }
  ScreenRun CurrentRun() const override {
    ++runSummaries;
    return run;
  }
  double RunGold() const override { return run.triggerGoldCount; }
  double RunScore() const override { return run.score; }
  double RunCoinMultiplier() const override { return coinMultiplier; }
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  bool IsVideoReady() const override { return videoReady; }
  // Records the request whatever videoReady says, and the reward waits until the test calls
  // WatchVideo.
  void ShowVideo(ScreenVideo placement, std::function<void()> reward) override {
    videos.push_back(placement);
    pendingReward = std::move(reward);
  }
  // The reward is moved out and the slot emptied before it runs, so a reward that asks for another
  // video keeps its new entry, and a second WatchVideo without a new request does nothing.
  void WatchVideo() {
    auto reward = std::move(pendingReward);
    pendingReward = nullptr;
    if (reward) reward();
  }
};

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(720, 1280);
    SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });
    auto fake = std::make_unique<FakeHost>();
    // Taken before the move, after which the unique_ptr is null.
    host = fake.get();
    ScreenHost::Install(std::move(fake));
    UIManager::getInstance().SetUIRoot(&engine::CreateGameObject("UIRoot").transform());
  }
  // Frames of dt until `seconds` have passed.
  void Run(float seconds, float dt = 0.05f) {
    // Run(0.7f) makes 14 steps of 0.05. The small slack stops float rounding in the sum from
    // adding a fifteenth; a time between two steps rounds up to the next whole step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }
  // Fires the button's event directly, with no pointer or hit test, so it also reaches hidden
  // buttons; several tests use that to check the handler's own conditions. The ASSERT leaves only
  // this helper on a null button, and the test goes on.
  static void Click(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->onClick.Invoke();
  }
  template <class T>
  static void Click(const engine::Ref<T>& b) {
    Click(b.Get());
  }
  static std::string Text(const engine::Label* l) { return l ? l->text() : "<none>"; }
  template <class T>
  static std::string Text(const engine::Ref<T>& l) {
    return Text(l.Get());
  }
  template <class T>
  static bool On(const engine::Ref<T>& c) {
    // A null reference counts as off. The answer is the object's own flag, so an object under an
    // inactive parent can still be on.
    if (!c) return false;
    if constexpr (std::is_same_v<T, engine::GameObject>) return c->activeSelf();
    else return c->gameObject().activeSelf();
  }
  UIManager& ui() { return UIManager::getInstance(); }
  // Instantiates every shipped view template under one 720 x 1280 canvas and hands each
  // to `check` with its asset name; the number of templates.
  static int ForEachViewTemplate(const std::function<void(const std::string& asset, engine::GameObject& view)>& check) {
    engine::GameObject& root = engine::CreateGameObject("Root");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    const std::filesystem::path views = std::filesystem::path(CC_ASSETS_DIR) / "Prefab/UI/View";
    int templates = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(views)) {
      if (entry.path().extension() != ".json") continue;
      // The path below the view folder, without its extension: Sub/Card.json becomes
      // Prefab/UI/View/Sub/Card.
      const std::string asset =
          "Prefab/UI/View/" + std::filesystem::relative(entry.path(), views).replace_extension().string();
      SCOPED_TRACE(asset);
      const auto prefab = engine::Assets::Load<engine::Prefab>(asset);
      EXPECT_NE(prefab, nullptr);
      // A template that fails to load is reported and left out of the count, and the walk
      // continues with the others.
      if (!prefab) continue;
      // The view stays under the shared root after check returns, so a check that needs the canvas
      // to itself must deactivate it.
      check(asset, engine::Instantiate(*prefab, &root.transform(), false));
      ++templates;
    }
    return templates;
  }
  // The shipped tables' texts, in English (the views show the table's words).
  static void UseShippedTexts() {
    SetTableBytesSource({});
    LanguageManager::SetNormalLanguage();
    DataModuleManger::getInstance().RegisterDataModule();
  }

  engine::Engine engine;
  // Not owned, as Install took the unique_ptr. It is null until SetUp has run, so a derived SetUp
  // must call ScreensTest::SetUp before touching it.
  FakeHost* host = nullptr;
};
