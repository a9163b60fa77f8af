#pragma once
// The screens' host in the running game: forwards to PlayerInfo, GameManager,
// MapControl and the level and skin modules. Also the screens gameplay opens
// (UIManager calls). InstallGameScreens puts both in place at start-up, after the
// data modules are registered.
#include "game/gameplay/GameScreens.h"
#include "game/ui/screens/ScreenHost.h"

class GameScreenHost : public ScreenHost {
 public:
  double Gold() const override;
  bool IsGoldItem(const std::any& itemType) const override;
  void TakeGold(double amount) override;
  void SendGold(double amount) override;
  int CurrLevelId() const override;
  int SelectLevelId() const override;
  void SetSelectLevelId(int id) override;
  double EndLessBestScore() const override;
  bool IsShowBoxReward() const override;
  int BoxRewardMultiple() const override;
  void OnBoxReward() override;
  void EndGame() override;
  void Restart() override;

  int LevelCount() const override;
  std::optional<ScreenLevelState> LevelState(int id) const override;
  int LevelStars(int id) const override;
  int LevelBestPercent(int id) const override;
  bool IsNewUnlock(int id) const override;
  void ClearNewUnlock(int id) override;

  std::vector<ScreenSkin> Skins() const override;
  std::optional<ScreenSkin> Skin(int id) const override;
  void EquipSkin(int id) override;
  void UnlockSkin(int id) override;
  void UnlockReachedSkins() override;

  bool IsNewUserGuide() const override;
  bool IsEndless() const override;
  void SetEndless(bool endless) override;
  void SetGameState(ScreenGameState state) override;
  void EndLevel() override;
  ScreenRun CurrentRun() const override;
  double RunGold() const override;
  double RunScore() const override;
  double RunCoinMultiplier() const override;
  ScreenRun ReadRun(const std::any& levelData) const override;
  void PauseRun() override;
  void ResumeRun() override;
  void QuitRun() override;
  // Through the ad facade: the placement's video, and `reward` once it was watched;
  // with no video ready the player sees the "NoVido" tip and nothing is paid.
  void ShowVideo(ScreenVideo placement, std::function<void()> reward) override;
  bool IsVideoReady() const override;
};

class UiGameScreens : public GameScreens {
 public:
  void OpenMain(int bottomState, int tabState, bool isLoading) override;
  void CloseMain() override;
  void OpenBattleUI() override;
  void CloseBattleUI() override;
  void CloseGuide() override;
  void OpenGameResult(LevelDataBase* levelData) override;
  void OpenRestart() override;
  void OpenPause() override;
  void ClosePause() override;
  void ShowRewardBox(ItemType type, double value) override;
  void ShowTip(const std::string& tip) override;
  float HudBandBottom() const override;
};

void InstallGameScreens();
