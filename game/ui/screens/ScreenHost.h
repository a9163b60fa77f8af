#pragma once
// What the screens read from and ask of the player's progress, the level and skin
// data, the game state machine and the ad facade. The screens talk only to this, so
// they can be driven by a fake in tests; the game installs the host that forwards to
// PlayerInfo, GameManager, MapControl, the data modules and SDKManager at start-up.
// Every call of the default host does nothing or reports "none".
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Rewarded-video placements the screens use.
enum class ScreenVideo : int32_t { GameResult, ReStartGame, GetShopGold, GetActor, BoxReward };
// A level's saved state: Lock (not reached), Locking (current), Unlock (cleared).
enum class ScreenLevelState : int32_t { Lock, Locking, Unlock };
enum class ScreenGameState : int32_t { Ready, Gameing, End };

// One ball skin as the shop shows it.
struct ScreenSkin {
  int id = 0;
  std::string Name;
  std::string Des;
  std::string CurrencyCost;  // price as text: gold, or the number of videos
  std::vector<std::string> ListIcon;  // sprite names in "Texture/", first is the still
  bool IsUnlock = false;
  bool IsEquip = false;
  bool isGoldPrice = true;  // false: unlocked by a video, or by play when condition is set
  std::string condition = "";  // a skin earned by play: what earns it ("Clear level 20")
};

// A run's figures as the HUD and the result screen show them.
struct ScreenRun {
  bool isEndless = false;
  double triggerGoldCount = 0;
  double score = 0;  // endless only
  int levelId = 0;   // normal only
  bool isComplete = false;
  float progress = 0;     // 0..1, normal only
  std::string goldColor;  // the colour group's gold tint, "RRGGBBAA"; "" keeps the template's
  double bestScore = 0;    // endless only: the best score, this run's included
  bool isNewBest = false;  // endless only: this run set it
  std::string hint = "";   // normal only: the hint card's line, while the level has not been cleared
};

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // Player progress and economy.
  virtual double Gold() const { return 0; }
  // True when an ITEM_NUM_CHANGE payload names gold.
  virtual bool IsGoldItem(const std::any& itemType) const { return false; }
  virtual void TakeGold(double amount) {}
  // Pays gold without a notice box.
  virtual void SendGold(double amount) {}
  virtual int CurrLevelId() const { return 0; }
  virtual int SelectLevelId() const { return 0; }
  virtual void SetSelectLevelId(int id) {}
  virtual double EndLessBestScore() const { return 0; }
  virtual bool IsShowBoxReward() const { return false; }
  virtual int BoxRewardMultiple() const { return 0; }
  // Pays the box, takes it off offer and raises "OnBoxReward".
  virtual void OnBoxReward() {}
  // The run is over: stops the ball, may put the reward box on offer.
  virtual void EndGame() {}
  // Revives the ball in its last cannon.
  virtual void Restart() {}

  // Levels.
  virtual int LevelCount() const { return 0; }
  virtual std::optional<ScreenLevelState> LevelState(int id) const { return std::nullopt; }
  // The most stars a run of the level earned (0 to 3) and the furthest a run got (percent).
  virtual int LevelStars(int id) const { return 0; }
  virtual int LevelBestPercent(int id) const { return 0; }
  virtual bool IsNewUnlock(int id) const { return false; }
  virtual void ClearNewUnlock(int id) {}

  // Skins, in the skin table's order.
  virtual std::vector<ScreenSkin> Skins() const { return {}; }
  virtual std::optional<ScreenSkin> Skin(int id) const { return std::nullopt; }
  // Equips one skin, unequips the rest and raises "OnActorEquip".
  virtual void EquipSkin(int id) {}
  // Records the unlock and logs "skinunlock".
  virtual void UnlockSkin(int id) {}
  // Unlocks the skins earned by play whose milestone has been reached.
  virtual void UnlockReachedSkins() {}

  // Game state machine.
  virtual bool IsNewUserGuide() const { return false; }
  virtual bool IsEndless() const { return false; }
  virtual void SetEndless(bool endless) {}
  // Sets the state and applies it.
  virtual void SetGameState(ScreenGameState state) {}
  // Drops the finished run's level runtime.
  virtual void EndLevel() {}
  // The run being played.
  virtual ScreenRun CurrentRun() const { return {}; }
  // The two numbers the HUD shows as they change, read without a whole run summary:
  // the run's gold, and its score (endless only; 0 otherwise).
  virtual double RunGold() const { return 0; }
  virtual double RunScore() const { return 0; }
  // A coin's worth now, times its plain worth: raised while Perfect taps come in a row.
  virtual double RunCoinMultiplier() const { return 1; }
  // Pausing: the HUD's pause button, the pause card's resume, and its way home, which
  // gives the run up without a result (nothing is paid) and opens the main screen.
  virtual void PauseRun() {}
  virtual void ResumeRun() {}
  virtual void QuitRun() {}
  // The run handed to the result screen as its first view value.
  virtual ScreenRun ReadRun(const std::any& levelData) const { return CurrentRun(); }

  // A short tip above every screen ("ShortageOfGold", "NoVido"); the pop-up tip by default.
  virtual void ShowTip(const std::string& text);

  // Ads: runs reward once the video has been watched; shows "NoVido" when none is ready.
  virtual void ShowVideo(ScreenVideo placement, std::function<void()> reward) {}
  // Whether a rewarded video could be shown now.
  virtual bool IsVideoReady() const { return false; }

  static ScreenHost& Current();
  // nullptr restores the default.
  static void Install(std::unique_ptr<ScreenHost> host);
};
