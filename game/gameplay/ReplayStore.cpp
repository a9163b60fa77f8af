/*
 * Stores runs as text codes in the settings store, with one key for each course's best and a ring
 * of keys for the latest runs. Keep puts a run in the ring first, then compares it with the best
 * that Read decodes and replaces that one if it is beaten. KeepGhost and Ghost pack and unpack the
 * ball's path under the best's key with a prefix, so their digit and gap rules must change
 * together.
 */
#include "game/gameplay/ReplayStore.h"

#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "game/core/GameVersion.h"
#include "game/core/PlayerPrefsTools.h"

namespace {

// A number's 5-bit digits, lowest first: its last digit from kLastDigit, the others from
// kMoreDigit (another digit of the same number follows).
constexpr char kLastDigit[] = "abcdefghijklmnopqrstuvwxyz012345";
constexpr char kMoreDigit[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ6789._";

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
  // A stored slot outside the ring starts again at 0. After a run is written to slot 19 the mark
  // goes back to 0, where the oldest run is replaced next.
  if (next < 0 || next >= kRecentRuns) next = 0;
  PlayerPrefsTools::SetData(Key(kRecentKey, next), EncodeRunCode(run));
  PlayerPrefsTools::SetData(kRecentNextKey, (next + 1) % kRecentRuns);
}

bool ReplayStore::Keep(const RunRecord& run) {
  KeepRecent(run);
  const std::string code = EncodeRunCode(run);
  const std::string bestKey = BestKey(run.mode, run.level);
  const std::optional<RunRecord> best = Read(bestKey);
  // A best that is missing, damaged or from another version reads as nullopt, so the new run
  // replaces it without a comparison.
  if (best && !run.Beats(*best)) return false;
  PlayerPrefsTools::SetData(bestKey, code);
  return true;
}

// Centi-units, as gaps from the last point, zig-zag varints, as decimal text pairs would
// take five times the room: a minute's path is about 2 KB.
void ReplayStore::KeepGhost(RunMode mode, int level, const std::vector<engine::Vec2>& path) {
  std::string text;
  int64_t lx = 0, ly = 0;
  for (const engine::Vec2& p : path) {
    const int64_t x = std::llround(p.x * 100.0f), y = std::llround(p.y * 100.0f);
    for (int64_t d : {x - lx, y - ly}) {
      uint64_t z = static_cast<uint64_t>(d) << 1 ^ static_cast<uint64_t>(d >> 63);
      do {
        const size_t digit = z & 31;
        z >>= 5;
        text += z ? kMoreDigit[digit] : kLastDigit[digit];
      } while (z);
    }
    // The next gap starts from the rounded point, the same one Ghost adds up to, so rounding
    // errors do not build up along the path.
    lx = x;
    ly = y;
  }
  PlayerPrefsTools::SetData(std::string(kGhostKey) + BestKey(mode, level), text);
}

std::vector<engine::Vec2> ReplayStore::Ghost(RunMode mode, int level) {
  const std::string text = PlayerPrefsTools::GetData(std::string(kGhostKey) + BestKey(mode, level), "");
  std::vector<engine::Vec2> path;
  int64_t v[2] = {0, 0};
  int which = 0;
  uint64_t z = 0;
  int shift = 0;
  for (char c : text) {
    // strchr would also find the terminating zero, so a zero character is ruled out first.
    const char* last = c ? std::strchr(kLastDigit, c) : nullptr;
    const char* more = c ? std::strchr(kMoreDigit, c) : nullptr;
    if ((!last && !more) || shift > 60) return {};  // damaged: no ghost rather than a wrong one
    z |= static_cast<uint64_t>(last ? last - kLastDigit : more - kMoreDigit) << shift;
    shift += 5;
    if (more) continue;
    // Undoes the zig-zag: 200 gives 100, and 1 gives -1.
    v[which] += static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
    z = 0;
    shift = 0;
    if (++which == 2) {
      path.push_back({static_cast<float>(v[0]) / 100.0f, static_cast<float>(v[1]) / 100.0f});
      which = 0;
    }
  }
  // Text that stops inside a number or after a lone x counts as damaged too.
  return which == 0 && shift == 0 ? path : std::vector<engine::Vec2>{};
}

std::optional<RunRecord> ReplayStore::Best(RunMode mode, int level) { return Read(BestKey(mode, level)); }

std::vector<ReplayStore::Kept> ReplayStore::All(const std::vector<int>& levelIds, const std::vector<int>& days) {
  std::vector<Kept> all;
  const auto add = [&all](std::string key) {
    std::string code = PlayerPrefsTools::GetData(key, "");
    if (code.empty()) return;
    // Unlike in Recent, a code that does not decode is listed too, with its error in read.
    RunCodeResult read = DecodeRunCode(code, GameVersion());
    all.push_back({std::move(key), std::move(code), std::move(read)});
  };
  for (int id : levelIds) add(Key(kLevelKey, id));
  add(std::string(kEndlessKey));
  for (int day : days) add(Key(kDailyKey, day));
  const int next = PlayerPrefsTools::GetData(kRecentNextKey, 0);
  // Walks back from the newest run. With next at 3, i = 1 gives slot 2, and i = 4 gives -1, which
  // the added kRecentRuns turns into 19.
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
