// levelcheck: proves the shipped course can be played through and measures it. The bot
// plays every level of the table, and every pair of segments that can follow each
// other in an endless run, headless; any that cannot be passed is named and the exit
// code is 1. It prints a row of figures per level and per endless group, checks the
// curve and the pace (--curve and --pace make a broken rule fail the run) and can draw
// the curve (--plot).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>
#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Random.h"
#include "game/app/GameSetup.h"
#include "CurvePlot.h"
#include "game/dev/bot/ContentCurve.h"
#include "game/dev/bot/CourseRunner.h"
#include "EconomyReport.h"
#include "game/dev/bot/Economy.h"
#include "game/dev/bot/PlayerModel.h"
#include "game/data/ActorDataModule.h"
#include "game/gameplay/TapWindows.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/data/EndlessLevelDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/EndlessLevelData.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"

namespace {

// Printed after an unknown option. The defaults it quotes, 60 ms and seed 1, repeat those in
// Options and have to change with them.
constexpr const char* kUsage =
    "Usage: levelcheck [--levels-only | --endless-only] [--level N [--sweep]] [--verbose] [--curve] [--pace]\n"
    "                  [--plot FILE.png] [--course SEGMENT,SEGMENT,...] [--economy]\n"
    "                  [--bot-error MS] [--trials N [--seed N]] [--dt SECONDS]\n"
    "Plays every level and every pair of endless segments that can follow each other\n"
    "with the bot; exits 1 naming any that cannot be passed. --curve also fails on a\n"
    "broken rule of the curve, --pace on a broken rule of the pace; --plot draws the\n"
    "curve. --sweep replays the level once for every frame of every shot's cycle and prints the windows the game gives.\n"
    "--course plays just the segments named, then the finish. --economy prints, from\n"
    "the gold the bot picks up level by level, when each skin comes within reach for a\n"
    "player who watches no video and one who watches every video, and fails on a\n"
    "broken rule of the economy.\n"
    "Each level's chance is that of a player who misses the middle of every tap window\n"
    "by a normal error of --bot-error MS milliseconds (default 60) clearing it without a\n"
    "death, worked out from the windows; --trials N also plays each level N times as\n"
    "that player (errors seeded from --seed, default 1) and prints how many cleared it.\n";

// Analytics and vibration go nowhere: nothing of a check run is worth recording.
class QuietHost final : public engine::HostBridge {
 public:
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&) override {}
  void Vibrate(int64_t) override {}
};

// What the command line asks for. The defaults play all levels and all endless pairs; 0 in
// onlyLevel or trials and an empty plot or course mean that the option was not given.
struct Options {
  bool levels = true, endless = true, verbose = false, curve = false, pace = false, sweep = false, economy = false;
  int onlyLevel = 0;
  float errorMs = 60;
  float dt = 1.0f / 60;  // the frame step the bot plays at
  int trials = 0;
  uint64_t seed = 1;
  std::string plot;
  std::vector<std::string> course;
};

// Fills `o` and returns false after printing the reason, which main turns into exit code 2. An
// option whose value is missing matches no branch and is reported as unknown.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--levels-only") {
      o.endless = false;
    } else if (a == "--endless-only") {
      o.levels = false;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--sweep") {
      o.sweep = true;
    } else if (a == "--economy") {
      o.economy = true;
    } else if (a == "--curve") {
      o.curve = true;
    } else if (a == "--pace") {
      o.pace = true;
    } else if (a == "--plot" && i + 1 < argc && argv[i + 1][0] != '-') {
      // A following argument that starts with '-' is not taken as the file name, so a forgotten
      // name does not swallow the next option.
      o.plot = argv[++i];
    } else if (a == "--course" && i + 1 < argc) {
      std::string list = argv[++i];
      // Splits at commas and skips empty names: "a,,b" gives a and b. Without a comma left, the
      // search result is cut to the list's length, which takes the last name and ends the loop.
      for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) o.course.push_back(list.substr(from, comma - from));
        from = comma + 1;
      }
      // A named course is played alone, without the levels or the endless pairs.
      o.levels = o.endless = false;
    } else if ((a == "--bot-error" || a == "--trials" || a == "--seed") && i + 1 < argc) {
      const char* v = argv[++i];
      char* end = nullptr;
      const long long n = std::strtoll(v, &end, 10);
      // `end == v` catches an empty value. A number too large for strtoll comes back as the
      // largest one and fails the upper limit.
      if (*end != '\0' || end == v || n < 0 || n > 1000000) {
        std::fprintf(stderr, "levelcheck: %s: '%s' is not a whole number from 0 to 1000000\n", a.c_str(), v);
        return false;
      }
      if (a == "--bot-error") o.errorMs = static_cast<float>(n);
      else if (a == "--trials") o.trials = static_cast<int>(n);
      else o.seed = static_cast<uint64_t>(n);
    } else if (a == "--dt" && i + 1 < argc) {
      char* end = nullptr;
      o.dt = std::strtof(argv[++i], &end);
      // Written as a negated range so that "nan", which strtof accepts, is refused too.
      if (*end != '\0' || !(o.dt >= 0.001f && o.dt <= 0.2f)) {
        std::fprintf(stderr, "levelcheck: --dt: '%s' is not a frame step from 0.001 to 0.2 s\n", argv[i]);
        return false;
      }
    } else if (a == "--level" && i + 1 < argc) {
      char* end = nullptr;
      o.onlyLevel = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end != '\0' || o.onlyLevel <= 0) {
        std::fprintf(stderr, "levelcheck: --level: '%s' is not a level id\n", argv[i]);
        return false;
      }
      o.endless = false;
    } else {
      std::fprintf(stderr, "levelcheck: unknown option '%s'\n%s", a.c_str(), kUsage);
      return false;
    }
  }
  // The combinations are checked after all arguments are read, so the order of the options does
  // not matter.
  if (o.sweep && !o.onlyLevel) {
    std::fprintf(stderr, "levelcheck: --sweep needs --level N\n");
    return false;
  }
  // A single level skips the curve's rules in main, so --curve would pass without having checked
  // anything; the plot and the economy need the figures of the whole course.
  if (o.onlyLevel && (o.curve || !o.plot.empty() || o.economy)) {
    std::fprintf(stderr, "levelcheck: --curve, --plot and --economy need every level, not --level\n");
    return false;
  }
  // This also refuses --course, which turns both parts off.
  if ((!o.levels || !o.endless) && o.economy) {
    std::fprintf(stderr, "levelcheck: --economy plays the levels and the endless climb, not --levels-only or --endless-only\n");
    return false;
  }
  return true;
}

// The mean difficulty of the last three levels, for the plot.
float RollingDifficulty(const std::vector<PlotLevel>& curve) {
  constexpr size_t kSpan = 3;
  // The level just added must already be in the list, which also keeps the division from being by
  // zero. Difficulties 2, 4, 6, 8 give (4 + 6 + 8) / 3 = 6; with fewer than three levels it is the
  // mean of those there are.
  const size_t from = curve.size() > kSpan ? curve.size() - kSpan : 0;
  float sum = 0;
  for (size_t i = from; i < curve.size(); ++i) sum += curve[i].figures.difficulty;
  return sum / static_cast<float>(curve.size() - from);
}

// A window of 0 stands for "no tap needs timing" throughout the figures.
std::string WindowCell(float ms) { return ms > 0 ? fmt::format("{:.0f}", ms) : std::string("open"); }

// Names the features that no earlier call has named and marks them in the caller's `seen`, so the
// result depends on playing the levels in order.
std::string NewFeatures(const CourseResult& r, bool (&seen)[static_cast<int>(CourseFeature::Count)]) {
  std::string s;
  for (int f = 0; f < static_cast<int>(CourseFeature::Count); ++f)
    if (r.features[f] && !seen[f]) {
      seen[f] = true;
      s += (s.empty() ? "" : ", ") + std::string(FeatureName(static_cast<CourseFeature>(f)));
    }
  return s;
}

// Prints nothing for a clean pass. A mispredicted run reads as passed here, yet main counts it
// among the failed.
void PrintProblem(const std::string& what, const CourseResult& r) {
  if (!r.passed) std::printf("%-34s FAILED: %s\n", what.c_str(), r.problem.c_str());
  else if (r.mispredicted) std::printf("%-34s passed, but some shots were caught elsewhere than foreseen\n", what.c_str());
}

// The level played `trials` times by the model player, each with errors of its own.
std::string TrialsCell(CourseRunner& runner, int levelId, const Options& o) {
  int cleared = 0;
  for (int k = 0; k < o.trials; ++k) {
    // The seed depends only on the option, the level and the trial, so a run can be repeated: seed
    // 1, level 2, trial 3 gives 1000003 + 2018 + 3 = 1002024. Below 1009 trials no two levels
    // share a seed.
    runner.SetBotError(o.errorMs, o.seed * 1000003u + static_cast<uint64_t>(levelId) * 1009u + static_cast<uint64_t>(k));
    if (runner.PlayLevel(levelId).passed) ++cleared;
  }
  // The runner is shared: without this the sweep and the next level would be played with the last
  // trial's errors.
  runner.SetBotError(0, 0);
  return fmt::format("trials {}/{}", cleared, o.trials);
}

void PrintTaps(const CourseResult& r) {
  for (const std::string& line : r.tapLog) std::printf("    %s\n", line.c_str());
}

// Gives each window as its first and last frame and its length: 6 frames at 1/60 s are 100 ms. No
// windows at all reads "none", which is not the same as "open".
std::string WindowsText(const WindowScan& scan, float dt) {
  if (scan.open) return "open";
  std::string s;
  for (const TapWindow& w : scan.windows)
    s += fmt::format(" {}..{} ({:.0f} ms)", w.first, w.last, static_cast<float>(w.Frames()) * dt * 1000.0f);
  return s.empty() ? " none" : s;
}

// The bot's windows against the game's own: each shot fired by hand on every frame of
// its cycle, a replay each.
void Sweep(CourseRunner& runner, int levelId, const CourseResult& r) {
  constexpr float dt = 1.0f / 60;
  for (size_t i = 0; i < r.tapList.size(); ++i) {
    const LevelBot::Tap& tap = r.tapList[i];
    // The foreseen windows go into the same type as the played ones, so that WindowsText prints
    // both alike and the two lines can be compared by eye.
    WindowScan predicted;
    predicted.cycleFrames = tap.cycleFrames;
    predicted.open = tap.open;
    predicted.windows = tap.windows;
    // An open tap may come with a cycle of 0 frames; it is still played once, so there is
    // something to compare.
    const int frames = tap.open ? std::max(tap.cycleFrames, 1) : tap.cycleFrames;
    const WindowScan real = WindowsOf(runner.SweepShot(levelId, i, frames));
    std::printf("  shot %zu from %s %s, %d frames:\n    foreseen%s\n    played  %s\n", i + 1, tap.segment.c_str(),
                tap.cannon.empty() ? "start" : tap.cannon.c_str(), frames, WindowsText(predicted, dt).c_str(),
                WindowsText(real, dt).c_str());
    // Each shot costs one replay per frame of its cycle, so its result is shown before the next
    // one starts.
    std::fflush(stdout);
  }
}

// What the endless pairs measured of one segment: the taps fired from its cannons.
struct SegmentFigures {
  int runs = 0, taps = 0;
  // A sum of logarithms, because the chances of single taps multiply: 0.9 and 0.8 add up to the
  // logarithm of 0.72.
  double logChance = 0;   // of the model player landing them, summed over the runs
  float narrowestMs = 0;  // 0: every tap open
};

// Adds one run to the figures of `segment`. The taps of the other segments in the same run are
// skipped.
void AddSegmentTaps(const std::string& segment, const CourseResult& r, float errorMs, SegmentFigures& f) {
  ++f.runs;
  for (const LevelBot::Tap& tap : r.tapList) {
    // Accepts the segment's name alone or followed by a space and more. Without the space in the
    // test, a name such as 1_map1 would also take the taps of 1_map10.
    if (tap.segment != segment && tap.segment.rfind(segment + " ", 0) != 0) continue;
    ++f.taps;
    // An open tap adds nothing, which is the same as a chance of 1.
    if (!tap.open) f.logChance += std::log(TapChance(tap.windowMs, errorMs));
    if (!tap.open && tap.windowMs > 0 && (f.narrowestMs == 0 || tap.windowMs < f.narrowestMs)) f.narrowestMs = tap.windowMs;
  }
}

// One row per endless group, and the figures of each stage of the plan.
std::vector<StageFigures> ReportEndless(const std::map<std::string, SegmentFigures>& segments) {
  const EndlessLevelDataModule* endless = DataModuleManger::GetEndlessLevelDataModule();
  std::vector<StageFigures> stages;
  if (!endless) return stages;
  std::map<int, float> groupRisk;
  std::printf("\nrisk: the chance that the model player dies in a segment\n");
  std::printf("%-6s %-9s %-6s %-10s %-9s %-10s %s\n", "group", "segments", "score", "narrowest", "taps/seg", "risk/seg",
              "stages");
  for (const auto& [id, group] : endless->dicGroupData) {
    float narrowest = 0, taps = 0, risk = 0;
    int measured = 0;
    for (const std::string& name : group->listMap) {
      const auto it = segments.find(name);
      // A segment that led no pair has no figures. It is left out of the group's means and not
      // counted as free of risk.
      if (it == segments.end() || it->second.runs == 0) continue;
      const SegmentFigures& f = it->second;
      ++measured;
      taps += static_cast<float>(f.taps) / static_cast<float>(f.runs);
      // Dividing the sum of logarithms by the runs gives the geometric mean of their chances: runs
      // of 0.9 and 0.4 give the root of 0.36, which is 0.6, so the risk is 0.4.
      risk += 1.0f - static_cast<float>(std::exp(f.logChance / f.runs));
      if (f.narrowestMs > 0 && (narrowest == 0 || f.narrowestMs < narrowest)) narrowest = f.narrowestMs;
    }
    if (measured) {
      taps /= static_cast<float>(measured);
      risk /= static_cast<float>(measured);
    }
    // Kept for the stage table below; a group with nothing measured goes in with 0.
    groupRisk[id] = risk;
    std::string in;
    for (const auto& stage : endless->listItemData)
      for (const EndlessLevelGroupData* g : stage->listGroup)
        if (g == group.get()) {
          const std::string sid = std::to_string(stage->DataTemp().ID);
          if (in.find(sid) == std::string::npos) in += (in.empty() ? "" : ",") + sid;
        }
    std::printf("%-6d %-9zu %-6d %-10s %-9.1f %-10.3f %s\n", id, group->listMap.size(), group->DataTemp().Score,
                WindowCell(narrowest).c_str(), taps, risk, in.c_str());
  }
  std::printf("\n%-6s %-7s %-14s %s\n", "stage", "groups", "score/cannon", "risk/segment");
  for (const auto& stage : endless->listItemData) {
    StageFigures f;
    f.id = stage->DataTemp().ID;
    // Sums over the stage's groups, made into plain means below: each group weighs the same,
    // however many segments it has.
    for (const EndlessLevelGroupData* g : stage->listGroup) {
      f.scorePerCannon += static_cast<float>(g->DataTemp().Score * stage->DataTemp().Scoure);
      f.risk += groupRisk[g->DataTemp().ID];
    }
    if (!stage->listGroup.empty()) {
      f.scorePerCannon /= static_cast<float>(stage->listGroup.size());
      f.risk /= static_cast<float>(stage->listGroup.size());
    }
    std::printf("%-6d %-7zu %-14.1f %.3f\n", f.id, stage->listGroup.size(), f.scorePerCannon, f.risk);
    stages.push_back(f);
  }
  return stages;
}

}  // namespace

// Sets up a game without a window, plays what the options ask for, then checks the rules on the
// figures gathered. Exit code 2 means bad arguments; 1 means that the setup failed, a run failed
// or a rule being enforced was broken.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  engine::log::SetMinimumLevel(options.verbose ? engine::log::Level::Info : engine::log::Level::Warning);

  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  // The engine is given the addresses of these two locals, so they are taken out again before main
  // ends.
  engine.SetStage(engine::StageSlot::Input, &input);
  engine.SetStage(engine::StageSlot::Physics, &physics);
  engine::InstallHost(std::make_unique<QuietHost>());
  engine::InstallSettings(nullptr);  // a fresh store in memory: no save is touched
  // A fixed seed, so that draws from the game's generator start the same in every check run.
  engine::Random::Seed(1);

  engine::Assets::SetRoot(engine::Assets::FindRoot(engine::ProgramDirectory(), "cannon-climb"));
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  // Supplies no clip for any sound, so a check run needs no audio.
  SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

  // The tables come before PlayerInfo and the scene. A table that cannot be read throws, and the
  // run ends here with the reason.
  try {
    DataModuleManger::getInstance().RegisterDataModule();
    PlayerInfo::getInstance().Init();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelcheck: the tables cannot be read: %s\n", e.what());
    return 1;
  }
  engine.scenes().SetBuildList({engine::JsonScene("Main")});
  // A scene that loads without a GameManager is refused as well, before any level is tried.
  if (!engine.scenes().LoadScene(0) || !engine.FindObjectOfType<GameManager>()) {
    std::fprintf(stderr, "levelcheck: the main scene (Scenes/Main) did not load\n");
    return 1;
  }
  engine.Step(1.0f / 60);  // first frame: the camera takes its start position

  CourseRunner runner(engine, options.dt);
  int passed = 0, failed = 0;
  // A run that passed but was mispredicted counts as failed, and so makes the exit code 1.
  const auto count = [&](const CourseResult& r) { (r.passed && !r.mispredicted ? passed : failed)++; };

  std::vector<PlotLevel> curve;
  std::vector<LevelPay> pay;
  double endlessGold = 0;
  float endlessSeconds = 0;
  std::vector<std::vector<std::string>> levelSegments;  // each level's own, the finish left out
  if (options.levels) {
    const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    if (!levels || levels->dicData.empty()) {
      std::fprintf(stderr, "levelcheck: no levels in the table\n");
      return 1;
    }
    std::printf("chance: of a player with a %.0f ms error clearing the level without a death\n", options.errorMs);
    std::printf("timed: taps needing a window; wait: the bot's share of the time spent waiting for one;\n"
                "miss: the longest a missed window waits for the next; closest: of two cannon centres\n");
    std::printf("%-6s %-5s %-6s %-7s %-5s %-5s %-10s %-7s %-8s %s\n", "level", "taps", "timed", "time s", "wait",
                "miss", "narrowest", "chance", "closest", "new");
    // Shared by all the levels of the loop, so each feature is listed at the first level that has
    // it.
    bool seen[static_cast<int>(CourseFeature::Count)] = {};
    for (const auto& [id, level] : levels->dicData) {
      if (options.onlyLevel && id != options.onlyLevel) continue;
      // Made just before the play and read right after it, before any trials or sweep play the
      // level again.
      const CoinCount coins;
      const CourseResult r = runner.PlayLevel(id);
      count(r);
      pay.push_back({static_cast<double>(coins.count()), r.gold, r.seconds});
      const Level_Item& record = level->DataTemp();
      const std::string idea = level->Idea() ? std::string(level->Idea()->Idea()) : std::string();
      curve.push_back({LevelFigures::Of(id, r, idea, ClearChance(r.tapList, options.errorMs)), 0, idea});
      // Filled in a second step, because the mean includes the level that was just added.
      curve.back().rolling = RollingDifficulty(curve);
      // The last segment is the finish and is dropped; an empty list is copied as it is, since
      // stepping back from its end would be invalid.
      levelSegments.emplace_back(level->listMapId.begin(), level->listMapId.end() - (level->listMapId.empty() ? 0 : 1));
      std::string news = NewFeatures(r, seen);
      if (!idea.empty()) news = std::string(record.Name()) + " [" + idea + "]" + (news.empty() ? "" : " (" + news + ")");
      // The trials replay the level, but the row and the rules keep using `r`, the play without
      // errors.
      if (options.trials > 0) news = TrialsCell(runner, id, options) + (news.empty() ? "" : "  " + news);
      const LevelFigures& f = curve.back().figures;
      // A level that failed gets no row of figures, only the line from PrintProblem.
      if (r.passed)
        std::printf("%-6d %-5d %-6d %-7.1f %-5.0f %-5.1f %-10s %-7.3f %-8.2f %s\n", id, r.taps, f.timedTaps, r.seconds,
                    f.seconds > 0 ? 100 * f.waitSeconds / f.seconds : 0.0f, f.missCostSeconds,
                    WindowCell(r.narrowestWindowMs).c_str(), f.chance, r.closestCannons, news.c_str());
      if (options.verbose && !r.closestWhere.empty()) std::printf("    closest: %s\n", r.closestWhere.c_str());
      PrintProblem("level " + std::to_string(id), r);
      if (options.verbose) PrintTaps(r);
      if (options.sweep) Sweep(runner, id, r);
      std::fflush(stdout);
    }
  }
  if (!options.course.empty()) {
    std::vector<std::string> course = options.course;
    // The finish segment is added here, so the names given with --course must leave it out.
    course.push_back("1_map100");
    const CourseResult r = runner.PlayCourse(course, 1);
    count(r);
    std::printf("course: %d taps, %.1f s, narrowest %s, difficulty %.1f\n", r.taps, r.seconds,
                WindowCell(r.narrowestWindowMs).c_str(), r.difficulty);
    PrintProblem("course", r);
    PrintTaps(r);
  }
  std::vector<StageFigures> stages;
  float fullPaceNarrowest = 0;
  if (options.endless) {
    std::map<std::string, SegmentFigures> segments;
    const ColorGroupDataModule* colours = DataModuleManger::GetColorGroupDataModule();
    // At least 1, because the number is used as a divisor below. With 3 groups the pairs take 1,
    // 2, 3, 1 and so on.
    const int colourGroups = std::max(1, colours ? static_cast<int>(colours->dicData.size()) : 1);
    int group = 0;
    for (const auto& [a, b] : CourseRunner::EndlessPairs()) {
      // Each pair ends on the finish line; colour groups take turns.
      const CourseResult r = runner.PlayCourse({a, b, "1_map100"}, 1 + group++ % colourGroups);
      count(r);
      endlessGold += r.gold;
      endlessSeconds += r.seconds;
      // Only the first segment of the pair is credited; the second gets its figures from the pairs
      // that it leads.
      AddSegmentTaps(a, r, options.errorMs, segments[a]);
      const std::string what = "endless " + a + " > " + b;
      PrintProblem(what, r);
      if (options.verbose) {
        std::printf("%s: %d taps, %.1f s, narrowest %s\n", what.c_str(), r.taps, r.seconds,
                    WindowCell(r.narrowestWindowMs).c_str());
        PrintTaps(r);
      }
      std::fflush(stdout);
    }
    // Reported before the pace goes up, so the figures of groups and stages are those of the
    // normal pace.
    stages = ReportEndless(segments);
    // Past its last stage the climb speeds up to kMaxPace: that stage's pairs, that fast.
    runner.SetPace(EndlessLevelData::kMaxPace);
    // These runs count as passed or failed and give the narrowest window at full pace, but they
    // add nothing to the endless gold, its time or the segments' figures.
    for (const auto& [a, b] : CourseRunner::LastStagePairs()) {
      const CourseResult r = runner.PlayCourse({a, b, "1_map100"}, 1 + group++ % colourGroups);
      count(r);
      const std::string what = fmt::format("endless at {:.2f}x {} > {}", EndlessLevelData::kMaxPace, a, b);
      PrintProblem(what, r);
      if (options.verbose) {
        std::printf("%s: %d taps, %.1f s, narrowest %s\n", what.c_str(), r.taps, r.seconds,
                    WindowCell(r.narrowestWindowMs).c_str());
        PrintTaps(r);
      }
      // 0 means that no timed tap was found yet, so the first window is taken whatever its size.
      if (r.narrowestWindowMs > 0 && (fullPaceNarrowest == 0 || r.narrowestWindowMs < fullPaceNarrowest))
        fullPaceNarrowest = r.narrowestWindowMs;
    }
    // Puts the shared runner back to the normal pace, for whatever is played after this block.
    runner.SetPace(1);
    std::printf("past the last stage, at %.2fx: narrowest window %s ms\n", EndlessLevelData::kMaxPace,
                WindowCell(fullPaceNarrowest).c_str());
  }
  // Both systems are declared after the engine and so are destroyed before it. Taking them out
  // here keeps the engine from holding pointers to objects that are gone.
  engine.SetStage(engine::StageSlot::Input, nullptr);
  engine.SetStage(engine::StageSlot::Physics, nullptr);

  int broken = 0, slow = 0;
  // One level or a hand-picked course says nothing about the curve, so the rules are skipped and
  // both counts stay 0.
  if (!options.onlyLevel && options.course.empty()) {
    std::vector<LevelFigures> figures;
    for (const PlotLevel& p : curve) figures.push_back(p.figures);
    std::vector<std::string> problems = options.levels ? ContentCurve::CheckLevels(figures) : std::vector<std::string>{};
    if (options.levels)
      for (const std::string& p : ContentCurve::CheckSegments(levelSegments)) problems.push_back(p);
    // With --levels-only there are no stages, and the list passed here is empty.
    for (const std::string& p : ContentCurve::CheckStages(stages)) problems.push_back(p);
    // 0 means that the pairs were not played or that every tap was open; neither breaks the rule.
    if (fullPaceNarrowest > 0 && fullPaceNarrowest < CurveRules{}.minWindowMs)
      problems.push_back(fmt::format("endless past the last stage: a {:.0f} ms window, under {:.0f}", fullPaceNarrowest,
                                     CurveRules{}.minWindowMs));
    for (const std::string& p : problems) std::printf("curve: %s\n", p.c_str());
    // Broken rules are printed and counted in every such run, but they change the exit code only
    // with --curve, and those of the pace only with --pace.
    broken = static_cast<int>(problems.size());
    if (options.levels)
      for (const std::string& p : ContentCurve::CheckPace(figures)) {
        std::printf("pace: %s\n", p.c_str());
        ++slow;
      }
  }
  // Uses the pay gathered in the order the levels were played, together with the totals of the
  // endless pairs at normal pace.
  const int economyBroken = options.economy ? PrintEconomy(pay, endlessGold, endlessSeconds) : 0;
  if (!options.plot.empty()) {
    std::string error;
    // A plot that cannot be written ends the run with 1 at once, before the summary line is
    // printed.
    if (!WriteCurvePlot(options.plot, curve, stages, error)) {
      std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
      return 1;
    }
  }
  std::string rules;
  if (broken) rules += fmt::format(", {} curve rules broken", broken);
  if (slow) rules += fmt::format(", {} pace rules broken", slow);
  if (economyBroken) rules += fmt::format(", {} economy rules broken", economyBroken);
  std::printf("levelcheck: %d passed, %d failed%s\n", passed, failed, rules.c_str());
  // `passed > 0` makes a run that played nothing fail, such as --level with an id that is not in
  // the table. The economy needs no switch here, as its count can be above 0 only when --economy
  // was given.
  return failed == 0 && passed > 0 && (!options.curve || broken == 0) && (!options.pace || slow == 0) &&
                 economyBroken == 0
             ? 0
             : 1;
}
