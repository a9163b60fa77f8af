// levelcheck: proves the shipped course can be played through. The bot plays every
// level of the table, and every pair of segments that can follow each other in an
// endless run, headless; any that cannot be passed is named and the exit code is 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Random.h"
#include "game/app/GameSetup.h"
#include "game/dev/bot/CourseRunner.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/services/SoundManager.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelcheck [--levels-only | --endless-only] [--level N] [--verbose]\n"
    "Plays every level and every pair of endless segments that can follow each other\n"
    "with the bot; exits 1 naming any that cannot be passed.\n";

// Analytics and vibration go nowhere: nothing of a check run is worth recording.
class QuietHost final : public engine::HostBridge {
 public:
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&) override {}
  void Vibrate(int64_t) override {}
};

struct Options {
  bool levels = true, endless = true, verbose = false;
  int onlyLevel = 0;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--levels-only") {
      o.endless = false;
    } else if (a == "--endless-only") {
      o.levels = false;
    } else if (a == "--verbose") {
      o.verbose = true;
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
  return true;
}

void Print(const std::string& what, const CourseResult& r, bool verbose) {
  if (r.passed)
    std::printf("%-34s passed: %2d taps, %5.1f s, narrowest window %4.0f ms%s\n", what.c_str(), r.taps, r.seconds,
                r.narrowestWindowMs, r.mispredicted ? " (some shots caught elsewhere than foreseen)" : "");
  else
    std::printf("%-34s FAILED: %s\n", what.c_str(), r.problem.c_str());
  if (verbose)
    for (const std::string& line : r.tapLog) std::printf("    %s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  engine::log::SetMinimumLevel(options.verbose ? engine::log::Level::Info : engine::log::Level::Warning);

  engine::Engine engine;
  engine::InputSystem input;
  engine::PhysicsWorld physics;
  engine.SetStage(engine::StageSlot::Input, &input);
  engine.SetStage(engine::StageSlot::Physics, &physics);
  engine::InstallHost(std::make_unique<QuietHost>());
  engine::InstallSettings(nullptr);  // a fresh store in memory: no save is touched
  engine::Random::Seed(1);

  engine::Assets::SetRoot(engine::Assets::FindRoot(engine::ProgramDirectory(), "cannon-climb"));
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  SoundManager::getInstance().SetClipSource([](std::string_view) { return nullptr; });

  try {
    DataModuleManger::getInstance().RegisterDataModule();
    PlayerInfo::getInstance().Init();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelcheck: the tables cannot be read: %s\n", e.what());
    return 1;
  }
  engine.scenes().SetBuildList({engine::JsonScene("Main")});
  if (!engine.scenes().LoadScene(0) || !engine.FindObjectOfType<GameManager>()) {
    std::fprintf(stderr, "levelcheck: the main scene (Scenes/Main) did not load\n");
    return 1;
  }
  engine.Step(1.0f / 60);  // first frame: the camera takes its start position

  CourseRunner runner(engine);
  int passed = 0, failed = 0;
  const auto record = [&](const std::string& what, const CourseResult& r) {
    Print(what, r, options.verbose);
    (r.passed ? passed : failed)++;
  };

  if (options.levels) {
    const LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    if (!levels || levels->dicData.empty()) {
      std::fprintf(stderr, "levelcheck: no levels in the table\n");
      return 1;
    }
    for (const auto& [id, level] : levels->dicData) {
      if (options.onlyLevel && id != options.onlyLevel) continue;
      record("level " + std::to_string(id), runner.PlayLevel(id));
    }
  }
  if (options.endless) {
    int group = 0;
    for (const auto& [a, b] : CourseRunner::EndlessPairs()) {
      // Each pair ends on the finish line; colour groups take turns.
      record("endless " + a + " > " + b, runner.PlayCourse({a, b, "1_map100"}, 1 + group++ % 3));
    }
  }
  engine.SetStage(engine::StageSlot::Input, nullptr);
  engine.SetStage(engine::StageSlot::Physics, nullptr);
  std::printf("levelcheck: %d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
