/*
 * Plays one level, endless or daily run without the menus, then prints its result and may write a
 * replay, or compares a replayed run with its record. RunDevLevel sets up data, player, sound and
 * scene, starts the run and hands over to the application's loop. DevRunWatcher ends that loop
 * when the game reaches End. LoadReplayArgument makes the record that RunDevLevel can be given. A
 * failed set-up returns 2.
 */
#include "game/dev/DevRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/RegularFile.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameVersion.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/DailyClimb.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/SoundManager.h"

namespace {

// The place of "Main" in the build list that RunDevLevel sets, where "Loading" is 0.
constexpr int kMainSceneIndex = 1;

// No screens: the result screen's one duty on opening is to end the player's run.
class DevScreens final : public GameScreens {
 public:
  void OpenGameResult(LevelDataBase*) override { PlayerInfo::getInstance().EndGame(); }
};

// Gives up on death (unless a replay's revive is to come), ends the loop once the run
// has reached End and times the run.
class DevRunWatcher final : public engine::Behaviour {
 public:
  // Null until RunDevLevel sets it just after adding the component, hence the test in Update.
  engine::Application* app = nullptr;
  double seconds = 0;  // game time in Gameing
  void Update() override {
    GameManager& game = GameManager::Instance();
    if (game.GameState() == GameState::Gameing) seconds += engine::Time::deltaTime();
    // With a revive still to come the run must go on after a death, or the replay would stop short
    // of the recorded run.
    if (game.GameState() == GameState::Gameing && PlayerInfo::getInstance().IsDie() &&
        !RunRecorder::getInstance().RevivesLeft())
      game.ChangeState(GameState::End);
    // The state is read again here, so a change to End made just above can quit the loop in the
    // same frame.
    if (game.GameState() == GameState::End && app) app->Quit();
  }
};

std::string Describe(const RunRecord& r) {
  switch (r.mode) {
    case RunMode::Level: return "level " + std::to_string(r.level);
    case RunMode::Endless: return "endless";
    case RunMode::Daily: return "daily " + DailyClimb::FormatDay(r.level);
  }
  // Reached only by a mode value that the switch does not name.
  return "run";
}

std::string Describe(const RunOutcome& o) {
  return std::string(o.complete ? "complete" : "not complete") + ", gold " + std::to_string(o.gold) + ", score " +
         std::to_string(o.score);
}

void PrintOutcome(const DevRunOptions& options, double seconds) {
  MapControl& map = MapControl::Instance();
  // This branch prints daily runs too, so a daily needs endless set as well; options.daily above 0
  // only changes the label.
  if (options.endless) {
    const EndlessLevelData* run = map.GetEndlessLevelData();
    std::printf("%s: score %.0f, gold %.0f, %.1f s\n",
                options.daily > 0 ? ("daily " + DailyClimb::FormatDay(options.daily)).c_str() : "endless",
                run ? run->Score() : 0.0, run ? run->TriggerGoldCount() : 0.0, seconds);
    return;
  }
  // Without run data the line still prints, as not complete with zeros. Progress is a fraction
  // here: 0.42 prints as 42%.
  NormalLevelData* run = map.GetNormalLevelData();
  std::printf("level %d: %s, progress %.0f%%, gold %.0f, score 0, %.1f s\n", options.level,
              run && run->IsComplete() ? "complete" : "not complete", run ? run->LevelProgress() * 100.0 : 0.0,
              run ? run->TriggerGoldCount() : 0.0, seconds);
}

// The outcome of a replayed run against the one it recorded: 0 when reproduced, 1 not.
int ReportReplay(const RunRecord& replay, bool verify) {
  const std::optional<RunRecord>& rerun = GameManager::Instance().LastRecord();
  if (!rerun) {
    std::printf("replay of %s: the run did not end\n", Describe(replay).c_str());
    return verify ? 1 : 0;
  }
  if (rerun->outcome == replay.outcome) {
    std::printf("replay of %s: %s, as recorded (%u frames, %.1f s of play)\n", Describe(replay).c_str(),
                Describe(replay.outcome).c_str(), replay.frames, replay.Seconds());
    return 0;
  }
  std::printf("replay of %s NOT reproduced: recorded %s; re-simulated %s\n", Describe(replay).c_str(),
              Describe(replay.outcome).c_str(), Describe(rerun->outcome).c_str());
  // Without verify a mismatch is printed but does not change the exit code.
  return verify ? 1 : 0;
}

bool WriteRecord(const std::string& path, const RunRecord& record) {
  std::string error;
  std::FILE* out = engine::OpenRegularFileForWriting(path, engine::WriteMode::Replace, error);
  if (!out) {
    std::fprintf(stderr, "cannon-climb: %s\n", error.c_str());
    return false;
  }
  const std::string line = EncodeRunCode(record) + "\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
  // The close comes first in the test so that the file is closed even after a short write. Its
  // result counts too, because buffered bytes may fail only when they are flushed.
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "cannon-climb: %s: cannot write the replay\n", engine::log::Escape(path).c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<RunRecord> LoadReplayArgument(const std::string& fileOrCode, std::string& error) {
  std::string code = fileOrCode;
  std::error_code ec;
  // An existing file wins over a code spelled the same. The error_code form returns false instead
  // of throwing, so a code too long to be a path is still read as a code.
  if (std::filesystem::exists(fileOrCode, ec)) {
    std::string text;
    if (!engine::ReadRegularFile(fileOrCode, text, error, kMaxReplayFileBytes)) return std::nullopt;
    // The first line that is not a # comment.
    code.clear();
    size_t at = 0;
    while (at < text.size() && code.empty()) {
      size_t end = text.find('\n', at);
      // A last line without a newline runs to the end of the text. The position then becomes size
      // + 1, which ends the loop before substr could be called with it.
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      // Done before the empty test, so a blank line ending in "\r\n" is skipped like any other
      // blank line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') code = line;
    }
    if (code.empty()) {
      error = engine::log::Escape(fileOrCode) + ": holds no replay code";
      return std::nullopt;
    }
  }
  RunCodeResult read = DecodeRunCode(code, GameVersion());
  if (read.error != RunCodeError::None) {
    // The code still equals the argument when it was given directly, so the message names the
    // option; otherwise it names the file.
    error = (code == fileOrCode ? std::string("--replay") : engine::log::Escape(fileOrCode)) + ": " + read.message;
    return std::nullopt;
  }
  return std::move(read.record);
}

int RunDevLevel(engine::Application& app, const DevRunOptions& given, const RunRecord* replay) {
  engine::Engine& engine = app.engine();
  DevRunOptions options = given;
  if (replay) {
    // The replay's own mode overrides the given options. A daily record keeps its day in `level`,
    // so the day moves to options.daily and options.level becomes 1, which an endless run does not
    // use.
    options.endless = replay->mode != RunMode::Level;
    options.daily = replay->mode == RunMode::Daily ? replay->level : 0;
    options.level = replay->mode == RunMode::Level ? replay->level : 1;
  }

  // Registered first, because the level check below finds its module in the registry.
  DataModuleManger::getInstance().RegisterDataModule();
  PlayerInfo::getInstance().Init();
  SoundManager::getInstance().Init();

  if (!options.endless) {
    LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    if (!levels || !levels->GetDataById(options.level)) {
      std::fprintf(stderr, "cannon-climb: %s %d: no such level in the level table\n", replay ? "the replay's level" : "--level",
                   options.level);
      return 2;
    }
  }
  if (replay && !PlayerInfo::getInstance().WearForReplay(replay->skin)) {
    std::fprintf(stderr, "cannon-climb: the replay's skin %d is not in the skin table\n", replay->skin);
    return 2;
  }
  engine.scenes().SetBuildList({engine::JsonScene("Loading"), engine::JsonScene("Main")});
  if (!engine.scenes().LoadScene(kMainSceneIndex)) {
    std::fprintf(stderr, "cannon-climb: the main scene (Scenes/Main) could not be loaded\n");
    return 2;
  }
  GameScreens::Install(std::make_unique<DevScreens>());

  engine::GameObject& watcherObject = engine::CreateGameObject("DevRunWatcher");
  engine::DontDestroyOnLoad(watcherObject);
  DevRunWatcher& watcher = watcherObject.AddComponent<DevRunWatcher>();
  watcher.app = &app;
  // A Ref is tested after the loop, when the watcher may no longer exist; the time then prints as
  // 0.
  engine::Ref<DevRunWatcher> watcherRef(&watcher);

  // One frame first, as the menu would give: the camera takes its start position
  // before the first frame, and a run must not begin before that.
  engine.Step(0.0f);
  GameManager& game = GameManager::Instance();
  // Type, day, level and replay are all set before ChangeState, because that call starts the run
  // with them.
  game.SetLevelType(options.endless ? LevelType::EndLess : LevelType::Normal);
  game.SetDailyDay(options.daily);
  if (!options.endless) PlayerInfo::getInstance().SetSelectLevelId(options.level);
  if (replay) RunRecorder::getInstance().LoadReplay(*replay);
  game.ChangeState(GameState::Gameing);

  int code = app.Run();
  GameScreens::Install(nullptr);
  // A non-zero code from the loop is returned as it is, and the comparison is then not made.
  // Replays leave here, so recordPath has no effect on them.
  if (replay) return code != 0 ? code : ReportReplay(*replay, options.verify);
  PrintOutcome(options, watcherRef ? watcherRef->seconds : 0.0);
  if (!options.recordPath.empty()) {
    if (!game.LastRecord()) {
      std::fprintf(stderr, "cannon-climb: --record: the run did not end, so there is no replay to write\n");
      return code != 0 ? code : 1;
    }
    // A failed write turns a 0 into 1 but does not hide a code the loop already gave.
    if (!WriteRecord(options.recordPath, *game.LastRecord()) && code == 0) code = 1;
  }
  return code;
}
