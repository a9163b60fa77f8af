/*
 * Joins the screens to the game in both directions. GameScreenHost answers the screens' queries
 * and carries out their commands through the player, the data modules, the game manager and the
 * map, while UiGameScreens opens, closes and queries views through the UI manager. Skins and runs
 * are converted into ScreenSkin and ScreenRun values, which are snapshots: a screen has to ask
 * again to see a change. Data modules and the current level may be absent, and the queries then
 * return neutral values such as 0, false or nullopt.
 */
#include "game/ui/host/GameScreenHost.h"

#include <algorithm>

#include "game/data/GameToolLanguage.h"
#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ActorDataModule.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePause.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/Main.h"
#include "game/ui/screens/PauseUI.h"
#include "game/ui/popups/PopupBoxManager.h"
#include "game/ui/screens/Restart.h"
#include "game/ui/views/UIManager.h"

namespace {

PlayerInfo& Player() { return PlayerInfo::getInstance(); }

// A milestone skin's condition on its shop cell; "XXX" is the level, the score or the
// stars.
constexpr int kClearLevelText = 2011;
constexpr int kEndlessBestText = 2012;
constexpr int kStarsText = 1104;

// Kinds other than Level and EndlessBest get the star text, so a new milestone kind needs its own
// case or its skins will show a star condition.
int ConditionText(CurrencyType kind) {
  switch (kind) {
    case CurrencyType::Level: return kClearLevelText;
    case CurrencyType::EndlessBest: return kEndlessBestText;
    default: return kStarsText;
  }
}

// Copies the skin's current state; unlocking or equipping later does not update a ScreenSkin
// already handed out.
ScreenSkin ToScreenSkin(const ActorDataItem& a) {
  const Actor_Item& row = a.DataTemp();
  ScreenSkin s;
  s.id = row.ID;
  s.Name = a.Name();
  s.Des = a.Des();
  s.CurrencyCost = row.CurrencyCost();
  s.ListIcon = a.ListIcon;
  s.IsUnlock = a.IsUnlock();
  s.IsEquip = a.IsEquip();
  s.isGoldPrice = a.GetCurrencyType() == CurrencyType::Gold;
  if (a.IsMilestone()) {
    s.condition = GameToolLanguage::ToLangeuage(ConditionText(a.GetCurrencyType()));
    // Replaces the first placeholder only, and a text without one stays as it is. With a cost of
    // "10", "Reach XXX" becomes "Reach 10".
    if (const size_t at = s.condition.find("XXX"); at != std::string::npos)
      s.condition.replace(at, 3, std::string(row.CurrencyCost()));
  }
  return s;
}

ScreenRun ToScreenRun(LevelDataBase* data) {
  ScreenRun run;
  // With no level data the caller gets a default ScreenRun, not an error.
  if (!data) return run;
  run.triggerGoldCount = data->TriggerGoldCount();
  if (const ColorGroupDataItem* group = data->ColorGroup()) run.goldColor = group->DataTemp().GoldColor();
  // The dynamic type of the level decides which fields are filled. A level that is neither kind
  // keeps just the shared gold fields, and the rest stay at their defaults.
  if (const auto* endless = dynamic_cast<const EndlessLevelData*>(data)) {
    run.isEndless = true;
    run.score = endless->Score();
    // The running score may already be above the stored best, so the larger one is shown: a score
    // of 120 against a stored 100 gives 120.
    run.bestScore = std::max(run.score, Player().EndLessBestScore());
    run.isNewBest = endless->IsNewBest();
  } else if (auto* normal = dynamic_cast<NormalLevelData*>(data)) {
    run.levelId = normal->LevelData().DataTemp().ID;
    run.isComplete = normal->IsComplete();
    run.progress = normal->LevelProgress();
    const LevelItemData& level = normal->LevelData();
    if (level.ShowsHint()) run.hint = GameToolLanguage::ToLangeuage(level.HintId());
  }
  return run;
}

}  // namespace

double GameScreenHost::Gold() const { return Player().GetItemType(ItemType::Gold, 0); }

// The pointer form of any_cast yields null for an empty value or another type, so those give false
// instead of throwing.
bool GameScreenHost::IsGoldItem(const std::any& itemType) const {
  const auto* type = std::any_cast<ItemType>(&itemType);
  return type && *type == ItemType::Gold;
}

// Cost receives the negated amount: a caller's 50 arrives there as -50, while SendGold passes its
// amount unchanged.
void GameScreenHost::TakeGold(double amount) { Player().Cost(ItemType::Gold, -amount, false); }
void GameScreenHost::SendGold(double amount) { Player().SendReward(ItemType::Gold, amount, false); }
int GameScreenHost::CurrLevelId() const { return Player().CurrLevelId(); }
int GameScreenHost::SelectLevelId() const { return Player().SelectLevelId(); }
void GameScreenHost::SetSelectLevelId(int id) { Player().SetSelectLevelId(id); }
double GameScreenHost::EndLessBestScore() const { return Player().EndLessBestScore(); }
bool GameScreenHost::IsShowBoxReward() const { return Player().IsShowBoxReward(); }
int GameScreenHost::BoxRewardMultiple() const { return Player().BoxRewardMultiple(); }
void GameScreenHost::OnBoxReward() { Player().OnBoxReward(); }
void GameScreenHost::EndGame() { Player().EndGame(); }
void GameScreenHost::Restart() { Player().Restart(); }

int GameScreenHost::LevelCount() const {
  const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  return levels ? static_cast<int>(levels->dicData.size()) : 0;
}

namespace {
// Folds a missing level module and a null lookup into one null, so the three readers below need a
// single check.
const LevelItemData* Level(int id) {
  const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  return levels ? levels->GetDataById(id) : nullptr;
}
}  // namespace

int GameScreenHost::LevelStars(int id) const {
  const LevelItemData* level = Level(id);
  return level ? level->Stars() : 0;
}

int GameScreenHost::LevelBestPercent(int id) const {
  const LevelItemData* level = Level(id);
  return level ? level->BestPercent() : 0;
}

// nullopt means there is no data for this id, which is different from a level that is locked.
std::optional<ScreenLevelState> GameScreenHost::LevelState(int id) const {
  const LevelItemData* level = Level(id);
  if (!level) return std::nullopt;
  // The leading :: is needed because inside this class LevelState names the member function, which
  // hides the game's enum.
  switch (level->GetLevelState()) {
    case ::LevelState::Lock: return ScreenLevelState::Lock;
    case ::LevelState::Locking: return ScreenLevelState::Locking;
    case ::LevelState::Unlock: return ScreenLevelState::Unlock;
  }
  return std::nullopt;
}

// Asking does not remove the mark; it stays until ClearNewUnlock is called for the id.
bool GameScreenHost::IsNewUnlock(int id) const {
  const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  return levels && levels->listNewUnlock.count(id) != 0;
}

void GameScreenHost::ClearNewUnlock(int id) {
  if (LevelDataModule* levels = DataModuleManger::GetLevelDataModule()) levels->listNewUnlock.erase(id);
}

std::vector<ScreenSkin> GameScreenHost::Skins() const {
  std::vector<ScreenSkin> skins;
  if (const ActorDataModule* actors = DataModuleManger::GetActorDataModule()) {
    skins.reserve(actors->listData.size());
    for (const auto& a : actors->listData) skins.push_back(ToScreenSkin(*a));
  }
  return skins;
}

std::optional<ScreenSkin> GameScreenHost::Skin(int id) const {
  const ActorDataModule* actors = DataModuleManger::GetActorDataModule();
  const ActorDataItem* a = actors ? actors->GetData(id) : nullptr;
  if (!a) return std::nullopt;
  return ToScreenSkin(*a);
}

void GameScreenHost::EquipSkin(int id) {
  if (ActorDataModule* actors = DataModuleManger::GetActorDataModule()) actors->Equip(id);
}

void GameScreenHost::UnlockSkin(int id) {
  if (ActorDataModule* actors = DataModuleManger::GetActorDataModule()) actors->Unlock(id);
}

// Needs both modules: the actors hold the skins, and the levels supply the cleared states and the
// star total. If either is absent nothing is unlocked.
void GameScreenHost::UnlockReachedSkins() {
  ActorDataModule* actors = DataModuleManger::GetActorDataModule();
  const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
  if (!actors || !levels) return;
  actors->UnlockReached({.isCleared =
                             [levels](int id) {
                               const LevelItemData* level = levels->GetDataById(id);
                               // A level counts as cleared in the Unlock state; Lock, Locking and
                               // an id without data do not count.
                               return level && level->GetLevelState() == ::LevelState::Unlock;
                             },
                         .endlessBest = Player().EndLessBestScore(),
                         .stars = levels->StarTotal()});
}

bool GameScreenHost::IsNewUserGuide() const { return GameManager::IsNewUserGuide(); }
bool GameScreenHost::IsEndless() const { return GameManager::Instance().LevelType() == LevelType::EndLess; }

void GameScreenHost::SetEndless(bool endless) {
  GameManager::Instance().SetLevelType(endless ? LevelType::EndLess : LevelType::Normal);
}

void GameScreenHost::SetGameState(ScreenGameState state) {
  // Indexed by the numeric value of ScreenGameState, so 0 gives Ready, 1 Gameing and 2 End. There
  // is no range check: reordering or extending that enum requires the same change here.
  static constexpr ::GameState kStates[] = {::GameState::Ready, ::GameState::Gameing, ::GameState::End};
  GameManager::Instance().SetGameState(kStates[static_cast<int>(state)]);
}

void GameScreenHost::EndLevel() { MapControl::Instance().EndLevel(); }
ScreenRun GameScreenHost::CurrentRun() const { return ToScreenRun(MapControl::Instance().GetCurrLevelData()); }

double GameScreenHost::RunGold() const {
  const LevelDataBase* data = MapControl::Instance().GetCurrLevelData();
  return data ? data->TriggerGoldCount() : 0;
}

double GameScreenHost::RunCoinMultiplier() const {
  const LevelDataBase* data = MapControl::Instance().GetCurrLevelData();
  // Without a run the multiplier is 1, so a product with it is left unchanged.
  return data ? data->Tally().CoinMultiplier() : 1;
}

double GameScreenHost::RunScore() const {
  // dynamic_cast of a null pointer is null, so having no run and playing a level that is not
  // endless both end in a score of 0.
  const auto* endless = dynamic_cast<const EndlessLevelData*>(MapControl::Instance().GetCurrLevelData());
  return endless ? endless->Score() : 0;
}

ScreenRun GameScreenHost::ReadRun(const std::any& levelData) const {
  // Matches only a value stored as exactly LevelDataBase*, which is what OpenGameResult passes; a
  // pointer to a derived class would not match. A value of another type falls back to the current
  // run, but a stored null pointer does not: it gives a default ScreenRun.
  const auto* data = std::any_cast<LevelDataBase*>(&levelData);
  return ToScreenRun(data ? *data : MapControl::Instance().GetCurrLevelData());
}

void GameScreenHost::PauseRun() { GamePause::getInstance().Pause(); }
void GameScreenHost::ResumeRun() { GamePause::getInstance().Resume(); }

// As the result screen's way home, without the result: the run's outcome is logged as
// its end would log it, nothing is paid, and nothing the run started goes on.
void GameScreenHost::QuitRun() {
  // Lifts the pause before the run is torn down, so the game is not left paused once the run is
  // gone.
  GamePause::getInstance().Resume();
  GameManager::Instance().LeaveRun();
  UIManager& ui = UIManager::getInstance();
  // The type needs :: because the member function Restart hides it here. The view may not exist,
  // in which case there is nothing to dismiss.
  if (::Restart* revive = ui.GetView<::Restart>()) revive->Dismiss();
  ui.Close<BattleUI>();
  Player().EndGame();
  MapControl::Instance().EndLevel();
  // Comes last, so Ready is set after the player's game and the level have both been ended.
  SetGameState(ScreenGameState::Ready);
}

namespace {
ADTrigger PlacementOf(ScreenVideo video) {
  // Has no default case, so a compiler can warn when a new ScreenVideo lacks a placement. The
  // return after the switch covers values outside the enum.
  switch (video) {
    case ScreenVideo::GameResult: return ADTrigger::GameResult;
    case ScreenVideo::ReStartGame: return ADTrigger::ReStartGame;
    case ScreenVideo::GetShopGold: return ADTrigger::GetShopGold;
    case ScreenVideo::GetActor: return ADTrigger::GetActor;
    case ScreenVideo::BoxReward: return ADTrigger::BoxReward;
  }
  return ADTrigger::InsertVideo;
}
}  // namespace

bool GameScreenHost::IsVideoReady() const { return SDKManager::IsRewardedVideo(); }

// The reward callback is handed over, not run here; granting it is left to the SDK side.
void GameScreenHost::ShowVideo(ScreenVideo video, std::function<void()> reward) {
  SDKManager::ShowVideo(PlacementOf(video), std::move(reward));
}

void UiGameScreens::OpenMain(int bottomState, int tabState, bool isLoading) {
  // bottomState is cast without a check, so callers must pass the number of a real BottomState
  // value.
  UIManager::getInstance().Open<Main>({static_cast<BottomState>(bottomState), tabState, isLoading});
}
void UiGameScreens::CloseMain() { UIManager::getInstance().Close<Main>(); }
void UiGameScreens::OpenBattleUI() { UIManager::getInstance().Open<BattleUI>(); }
void UiGameScreens::CloseBattleUI() { UIManager::getInstance().Close<BattleUI>(); }

void UiGameScreens::CloseGuide() {
  // The guide is part of the battle view, so without that view there is nothing to close.
  if (BattleUI* hud = UIManager::getInstance().GetView<BattleUI>()) hud->CloseGuide();
}

void UiGameScreens::OpenGameResult(LevelDataBase* levelData) {
  // Stored as a plain LevelDataBase*, the type ReadRun looks for. Passing a derived pointer here
  // would make ReadRun ignore it and use the current run.
  UIManager::getInstance().Open<GameResult>({levelData});
}
void UiGameScreens::OpenRestart() { UIManager::getInstance().Open<Restart>(); }
void UiGameScreens::OpenPause() { UIManager::getInstance().Open<PauseUI>(); }
void UiGameScreens::ClosePause() { UIManager::getInstance().Close<PauseUI>(); }

void UiGameScreens::ShowTip(const std::string& tip) { PopupBoxManager::ShowTip(tip); }

float UiGameScreens::HudBandBottom() const {
  const BattleUI* hud = UIManager::getInstance().GetView<BattleUI>();
  // A view can exist while it is hidden, so the null check alone is not enough; a hidden one takes
  // up no band and gives 0.
  return hud && hud->gameObject().activeInHierarchy() ? hud->BandBottom() : 0;
}

// Texts 1038 (title), 1037 (body, "XXX" is the amount) and 1042 (button).
void UiGameScreens::ShowRewardBox(ItemType type, double value) {
  // Other reward types return without showing a box.
  if (type != ItemType::Gold) return;
  PopupBoxData data;
  data.PopupBoxType = PopupBoxType::Yes;
  data.title = GameToolLanguage::ToLangeuage(1038);
  data.info = GameToolLanguage::ToLangeuage(1037);
  const std::string amount = GameTool::GoldToString(value);
  // Replaces every placeholder and continues after the inserted text, so an amount is never
  // searched again. With "50", "XXX + XXX" becomes "50 + XXX", the search resumes at index 2, and
  // the result is "50 + 50".
  for (size_t at = data.info.find("XXX"); at != std::string::npos; at = data.info.find("XXX", at + amount.size()))
    data.info.replace(at, 3, amount);
  data.icon = PlayerInfo::GetItemIcon(ItemType::Gold, "");
  data.btnYesText = GameToolLanguage::ToLangeuage(1042);
  PopupBoxManager::Show(data);
}

// Ownership of both objects passes to the interfaces. The two belong together: the first lets
// screens reach the game, the second lets the game reach its screens.
void InstallGameScreens() {
  ScreenHost::Install(std::make_unique<GameScreenHost>());
  GameScreens::Install(std::make_unique<UiGameScreens>());
}
