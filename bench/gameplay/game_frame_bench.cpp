// The game's real frame: the whole game started headless as a player starts it (the
// loading screen, then the main menu), level 5 begun as the play button begins it,
// so the battle HUD is open and every stage runs: input, behaviours, physics,
// animation, the render stage collecting and sorting the level's sprites and the HUD
// into the null renderer (what a headless game draws with), and the UI. Against an
// empty engine frame, with the heap allocations (the malloc family) of the timed
// frames, after warm-up. And a level played: level 1 by the bot, a second time, so every
// template and pooled copy it needs is there already, with the allocations of its frames
// (the bot's own left out) and the events that made them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/common/AllocationCounter.h"
#include "bench/common/TimesReporter.h"
#include "engine/app/Application.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/scene/Engine.h"
#include "game/app/GameSetup.h"
#include "game/dev/bot/LevelBot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerInfo.h"
#include "game/ui/views/UIManager.h"
#include "game/ui/screens/BattleUI.h"
#include "game/ui/screens/GameResult.h"
#include "game/ui/screens/Main.h"

namespace {

constexpr float kDt = 1.0f / 60;

engine::AppOptions Headless() {
  engine::AppOptions options;
  options.headless = true;
  return options;
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Step(kDt);
}
BENCHMARK(BM_EmptyFrame);

template <class View>
bool Showing() {
  const View* view = UIManager::getInstance().GetView<View>();
  return view && view->gameObject().activeInHierarchy();
}

// Opens the app and steps it through the loading screen to the main menu; false (the
// benchmark skipped with the reason) when any of that fails.
bool OpenToTheMenu(engine::Application& app, benchmark::State& state) {
  if (!app.Open()) {
    state.SkipWithError("the headless platform did not open");
    return false;
  }
  engine::Engine& engine = app.engine();
  engine.scenes().SetBuildList(GameScenes());
  if (!engine.scenes().LoadScene(0)) {
    state.SkipWithError("the first scene did not load");
    return false;
  }
  for (int i = 0; i < 60 * 30 && !Showing<Main>(); ++i) engine.Step(kDt);
  if (!Showing<Main>()) {
    state.SkipWithError("the main menu did not open");
    return false;
  }
  return true;
}

void BM_GameFrame(benchmark::State& state) {
  InstallGameAppHooks();
  engine::Application app(Headless(), std::make_unique<engine::DesktopPlatform>());
  if (!OpenToTheMenu(app, state)) return;
  engine::Engine& engine = app.engine();
  GameManager& game = GameManager::Instance();
  PlayerInfo::getInstance().SetSelectLevelId(5);
  game.SetLevelType(LevelType::Normal);
  game.ChangeState(GameState::Gameing);
  for (int i = 0; i < 600; ++i) engine.Step(kDt);  // the entrance, then lists at their size
  if (game.GameState() != GameState::Gameing || !Showing<BattleUI>()) {
    state.SkipWithError("the level did not start with its HUD");
    return;
  }
  const long before = bench::Allocations();
  for (auto _ : state) engine.Step(kDt);
  const auto allocations = static_cast<double>(bench::Allocations() - before);
  state.counters["allocs/frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["draws"] = static_cast<double>(app.renderStage().lastDrawCount());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// Behaviours run their late step in the order they were switched on: one of these just
// before the bot and one just after take its allocations out of the count.
class BotAllocations : public engine::Behaviour {
 public:
  static inline long started = 0, total = 0;
  bool closing = false;
  void LateUpdate() override {
    if (closing) total += bench::Allocations() - started;
    else started = bench::Allocations();
  }
};

void BM_PlayedLevel(benchmark::State& state) {
  InstallGameAppHooks();
  engine::Application app(Headless(), std::make_unique<engine::DesktopPlatform>());
  if (!OpenToTheMenu(app, state)) return;
  engine::Engine& engine = app.engine();
  engine::GameObject& marks = engine::CreateGameObject("BotAllocations");
  engine::DontDestroyOnLoad(marks);
  marks.AddComponent<BotAllocations>();
  LevelBot::Attach(app);
  marks.AddComponent<BotAllocations>().closing = true;
  GameManager& game = GameManager::Instance();
  const auto play = [&](int maxFrames) {
    UIManager::getInstance().Close<GameResult>();
    PlayerInfo::getInstance().SetSelectLevelId(1);
    game.SetLevelType(LevelType::Normal);
    game.ChangeState(GameState::Gameing);
    int frames = 0;
    while (frames < maxFrames && game.GameState() == GameState::Gameing) {
      engine.Step(kDt);
      ++frames;
    }
    return frames;
  };
  play(60 * 60);  // the first time: templates loaded, copies made
  for (int i = 0; i < 60 * 4; ++i) engine.Step(kDt);  // the result screen
  long allocations = 0, bot = 0;
  int frames = 0;
  for (auto _ : state) {
    BotAllocations::total = 0;
    const long before = bench::Allocations();
    frames += play(60 * 60);
    allocations += bench::Allocations() - before - BotAllocations::total;
    bot += BotAllocations::total;
    state.PauseTiming();
    for (int i = 0; i < 60 * 4; ++i) engine.Step(kDt);
    state.ResumeTiming();
  }
  if (game.GameState() == GameState::Gameing || frames < 300) {
    state.SkipWithError("the bot did not finish level 1");
    return;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["bot allocs"] = static_cast<double>(bot);
}
BENCHMARK(BM_PlayedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Time("BM_EmptyFrame"), frame = reporter.Time("BM_GameFrame") * 1000;  // ns
  if (empty > 0 && frame > 0)
    std::printf("the game's frame with the HUD open costs %.0fx an empty frame (%.2f us vs %.3f us), %g allocations per frame\n",
                frame / empty, frame / 1000.0, empty / 1000.0, reporter.Counter("BM_GameFrame", "allocs/frame", -1));
  const double played = reporter.Counter("BM_PlayedLevel/iterations:1", "allocs", -1);
  if (played >= 0)
    std::printf("level 1 played again: %g allocations in %g frames (the bot's own %g left out)\n", played,
                reporter.Counter("BM_PlayedLevel/iterations:1", "frames", -1), reporter.Counter("BM_PlayedLevel/iterations:1", "bot allocs", -1));
  benchmark::Shutdown();
  return 0;
}
