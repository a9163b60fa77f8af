#include "game/gameplay/ReplayStore.h"

#include "engine/platform/Log.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerPrefsTools.h"

namespace {

std::string Key(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }

std::optional<RunRecord> Read(const std::string& key) {
  const std::string code = PlayerPrefsTools::GetData(key, "");
  if (code.empty()) return std::nullopt;
  RunCodeResult read = DecodeRunCode(code, GameVersion());
  if (read.error == RunCodeError::None) return std::move(read.record);
  // A replay of an earlier version stays kept (a player may still watch it there), but
  // is no best to beat here.
  if (read.error != RunCodeError::OtherVersion) engine::log::Warning("the save's replay {}: {}", key, read.message);
  return std::nullopt;
}

}  // namespace

std::string ReplayStore::BestKey(RunMode mode, int level) {
  switch (mode) {
    case RunMode::Level: return Key(kLevelKey, level);
    case RunMode::Daily: return Key(kDailyKey, level);
    case RunMode::Endless: break;
  }
  return std::string(kEndlessKey);
}

void ReplayStore::KeepRecent(const RunRecord& run) {
  int next = PlayerPrefsTools::GetData(kRecentNextKey, 0);
  if (next < 0 || next >= kRecentRuns) next = 0;
  PlayerPrefsTools::SetData(Key(kRecentKey, next), EncodeRunCode(run));
  PlayerPrefsTools::SetData(kRecentNextKey, (next + 1) % kRecentRuns);
}

bool ReplayStore::Keep(const RunRecord& run) {
  KeepRecent(run);
  const std::string code = EncodeRunCode(run);
  const std::string bestKey = BestKey(run.mode, run.level);
  const std::optional<RunRecord> best = Read(bestKey);
  if (best && !run.Beats(*best)) return false;
  PlayerPrefsTools::SetData(bestKey, code);
  return true;
}

std::optional<RunRecord> ReplayStore::Best(RunMode mode, int level) { return Read(BestKey(mode, level)); }

std::vector<ReplayStore::Kept> ReplayStore::All(const std::vector<int>& levelIds, const std::vector<int>& days) {
  std::vector<Kept> all;
  const auto add = [&all](std::string key) {
    std::string code = PlayerPrefsTools::GetData(key, "");
    if (code.empty()) return;
    RunCodeResult read = DecodeRunCode(code, GameVersion());
    all.push_back({std::move(key), std::move(code), std::move(read)});
  };
  for (int id : levelIds) add(Key(kLevelKey, id));
  add(std::string(kEndlessKey));
  for (int day : days) add(Key(kDailyKey, day));
  const int next = PlayerPrefsTools::GetData(kRecentNextKey, 0);
  for (int i = 1; i <= kRecentRuns; ++i) add(Key(kRecentKey, ((next - i) % kRecentRuns + kRecentRuns) % kRecentRuns));
  return all;
}

std::vector<RunRecord> ReplayStore::Recent() {
  std::vector<RunRecord> runs;
  const int next = PlayerPrefsTools::GetData(kRecentNextKey, 0);
  for (int i = 1; i <= kRecentRuns; ++i)
    if (std::optional<RunRecord> r = Read(Key(kRecentKey, ((next - i) % kRecentRuns + kRecentRuns) % kRecentRuns)))
      runs.push_back(std::move(*r));
  return runs;
}
