// cannon-climb: the desktop and headless entry point.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/desktop/DesktopAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/sdl/SdlMixerDevice.h"
#include "engine/net/HttpClient.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/hosts/desktop/DesktopHost.h"
#include "engine/hosts/desktop/DesktopPlatform.h"
#include "engine/hosts/desktop/JsonLinesAnalytics.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"
#include "game/app/CommandLine.h"
#include "game/app/GameSetup.h"
#include "game/dev/bot/LevelBot.h"
#include "game/dev/DevRegistration.h"
#include "game/dev/DevRun.h"
#include "game/dev/ScriptRunner.h"
#include "game/core/GameApp.h"
#include "game/core/GameVersion.h"
#include "game/core/SceneType.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/gameplay/DailyClimb.h"
#include "game/gameplay/ReplayStore.h"
#include "game/gameplay/RunRecord.h"
#include "game/services/SoundManager.h"

namespace {

// A replay's run plus this many frames (ten seconds) ends a headless replay that is not over.
constexpr int kReplayGraceFrames = 600;

// --replays: each kept replay as "key<TAB>what<TAB>outcome<TAB>code".
int PrintKeptReplays(const std::filesystem::path& dataDir) {
  DataModuleManger::getInstance().RegisterDataModule();
  std::vector<int> levels, days;
  if (LevelDataModule* table = DataModuleManger::GetLevelDataModule())
    for (const auto& [id, item] : table->dicData) levels.push_back(id);
  // Days of the last year: a daily best older than that is still in the save, unlisted.
  for (int day = DailyClimb::Today(), n = 0; n < 366; ++n, day = DailyClimb::PreviousDay(day)) days.push_back(day);
  const std::vector<ReplayStore::Kept> kept = ReplayStore::All(levels, days);
  for (const ReplayStore::Kept& k : kept) {
    std::string what;
    if (const RunRecord* r = k.read.record ? &*k.read.record : nullptr) {
      what = fmt::format("{}\t{}, gold {}, score {}, {:.1f} s", r->gameVersion, r->outcome.complete ? "complete" : "not complete",
                         r->outcome.gold, r->outcome.score, r->Seconds());
      if (k.read.error == RunCodeError::OtherVersion) what += " (another version's)";
    } else {
      what = "-\t" + k.read.message;
    }
    std::printf("%s\t%s\t%s\n", k.key.c_str(), what.c_str(), k.code.c_str());
  }
  if (kept.empty()) std::fprintf(stderr, "cannon-climb: %s keeps no replays\n", engine::log::Escape(dataDir.string()).c_str());
  return 0;
}

// The script's first step sees the first scene started (the views' root handed over).
engine::Task StartAfterFirstFrame(ScriptRunner* script) {
  co_await engine::NextFrame{};
  script->Start();
}

// The sound device opens once the first frame is up, on a thread of its own: finding
// it (a sound server, or ALSA giving up on a machine with none) can take as long as
// opening the window, and no frame waits for it. Nothing sounds before the loading bar
// has filled; music asked for before it is in starts once it is.
engine::Task OpenAudioAfterFirstFrame(engine::Application* app, std::unique_ptr<engine::AudioDeviceOpening>* opening) {
  const engine::WaitUntil shown{[app] { return app->framesRun() >= 1; }};
  co_await shown;
  *opening = std::make_unique<engine::AudioDeviceOpening>(&engine::SdlMixerDevice::Open);
  const engine::WaitUntil opened{[opening] { return (*opening)->ready(); }};
  co_await opened;
  const bool held = engine::Audio().isPaused();  // a pause taken before it opened
  engine::InstallAudio((*opening)->Take());
  engine::Audio().SetPaused(held);
  SoundManager::getInstance().OnDeviceInstalled();
  app->MarkFrame("audio");
}

// Runs the game from the first scene. The settings store is installed and closed by
// the caller; the device services here are dropped before the window and SDL go.
int RunGame(const CommandLine& cl, const std::filesystem::path& analyticsFile) {
  std::vector<ScriptStep> steps;
  if (!cl.script.empty()) {
    try {
      steps = LoadScript(cl.script);
    } catch (const ScriptError& e) {
      engine::PrintError(cl.app, engine::log::Escape(e.what()));  // quotes the script
      return 2;
    }
  }
  InstallGameAppHooks();
  engine::Application app(cl.app, std::make_unique<engine::DesktopPlatform>());
  if (!app.Open()) return 1;
  std::unique_ptr<engine::AudioDeviceOpening> audioOpening;  // joined before the window and SDL go
  // The loading view comes off the main screen: from the next frame on it takes taps
  // (the frame log's mark).
  GameApp::Hooks.closeLoadingView = [close = GameApp::Hooks.closeLoadingView, &app] {
    if (close) close();
    app.MarkFrame("ready");
  };

  auto desktopHost = std::make_unique<engine::DesktopHost>(analyticsFile);
  const engine::JsonLinesAnalytics& analytics = desktopHost->analytics();
  engine::InstallHost(std::move(desktopHost));
  auto network = std::make_unique<engine::DesktopAdNetwork>(cl.adsReady, !cl.app.headless);
  engine::DesktopAdNetwork& ads = *network;
  engine::InstallAds(std::move(network));
  app.onBack = [&ads] { ads.RequestClose(); };
  app.onPause = [](bool paused) { SoundManager::getInstance().SetHold(SoundManager::Hold::Background, paused); };
  engine::Ref<LevelBot> bot;
  if (cl.bot) {
    bot = &LevelBot::Attach(app);
    bot->SetError(static_cast<float>(cl.botErrorMs), cl.app.seed);
  }

  int scriptCode = 0;
  ScriptRunner script(cl.script, std::move(steps),
                      {[&app](const std::string& file, std::string& error) { return app.SaveScreenshot(file, error); },
                       [&app, &scriptCode](int exitCode) {
                         scriptCode = exitCode;
                         app.Quit();
                       },
                       [&app, &bot](const std::string& mode) {
                         if (!bot) bot = &LevelBot::Attach(app);
                         bot->SetMode(mode == "miss"  ? LevelBot::Mode::Miss
                                      : mode == "off" ? LevelBot::Mode::Off
                                                      : LevelBot::Mode::Play);
                       },
                       [&app] {
                         app.SetPaused(true);
                         app.SetPaused(false);
                       },
                       [&app] {
                         if (app.onBack) app.onBack();
                       },
                       [&app](bool focused) { app.events().OnFocus(focused); }});

  app.engine().scenes().SetBuildList(GameScenes());
  int code = 1;
  if (app.engine().scenes().LoadScene(static_cast<int>(SceneType::Loading))) {
    if (!cl.app.headless) app.engine().tasks().Start(OpenAudioAfterFirstFrame(&app, &audioOpening));
    if (!cl.script.empty()) app.engine().tasks().Start(StartAfterFirstFrame(&script));
    code = app.Run();
    if (!script.error().empty())
      engine::PrintError(cl.app, engine::log::Escape(script.error()));
    if (code == 0) code = scriptCode;
  } else {
    engine::PrintError(cl.app, "the first scene (Scenes/Loading) could not be loaded");
  }

  // A file the run was asked to write and could not is a failed run.
  if (!cl.analyticsOut.empty() && analytics.dropped() > 0) {
    engine::PrintError(cl.app, fmt::format("{} analytics points could not be written to {}", analytics.dropped(),
                                           engine::log::Escape(analytics.file().string())));
    if (code == 0) code = 1;
  }
  engine::InstallAds(nullptr);
  engine::InstallHost(nullptr);
  engine::InstallAudio(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto cl = ParseCommandLine(argc, argv, error);
  if (!cl) {
    engine::PrintError(GameAppOptions(), error);
    return 2;
  }
  if (cl->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("%s %s\n", cl->app.name.c_str(), GameVersion());
    return 0;
  }
  engine::Assets::SetRoot(engine::Assets::FindRoot(engine::ProgramDirectory(), cl->app.name));
  engine::log::Info("assets: {}", engine::Assets::Root().string());
  engine::InstallDesktopCodecs();
  RegisterAllComponents({RegisterDevComponents});  // scripts may open the pop-up demo
  if (cl->devRun) {
    engine::AppOptions options = cl->app;
    std::optional<RunRecord> replay;
    if (!cl->dev.replay.empty()) {
      std::string why;
      replay = LoadReplayArgument(cl->dev.replay, why);
      if (!replay) {
        engine::PrintError(cl->app, why);
        return 2;
      }
      options.dt = replay->step;  // the run is re-simulated at its own step
      // Past its recorded end a replay that has not ended never will.
      if (options.headless && options.frames == 0) options.frames = static_cast<int>(replay->frames) + kReplayGraceFrames;
    }
    if (options.headless && options.frames == 0) options.frames = kDevRunHeadlessFrames;
    engine::Application app(options, std::make_unique<engine::DesktopPlatform>());
    if (!app.Open()) return 1;
    if (cl->bot) LevelBot::Attach(app).SetError(static_cast<float>(cl->botErrorMs), cl->app.seed);
    return RunDevLevel(app, cl->dev, replay ? &*replay : nullptr);
  }
  const std::filesystem::path dataDir =
      engine::ResolveDataDir(cl->dataDir.empty() ? std::nullopt : std::optional<std::string>(cl->dataDir),
                             cl->app.dataFolder);
  engine::log::KeepFile(dataDir / (cl->app.name + ".log"));
  engine::InstallSettings(engine::OpenSqliteSettings(dataDir / engine::kSettingsFileName));
  if (cl->listReplays) {
    const int listed = PrintKeptReplays(dataDir);
    engine::InstallSettings(nullptr);
    engine::log::KeepFile({});
    return listed;
  }
  engine::CurlHttpOptions http;
  http.userAgent = cl->app.name;
  engine::InstallHttp(engine::MakeCurlHttpClient(http));
  const std::filesystem::path analytics = cl->analyticsOut.empty()
                                              ? dataDir / engine::JsonLinesAnalytics::kDefaultFileName
                                              : std::filesystem::path(cl->analyticsOut);
  int code = RunGame(*cl, analytics);
  // The save is the run's one record: what did not reach it makes the run a failure.
  if (const int lost = engine::Settings().lostWrites(); lost > 0) {
    engine::PrintError(cl->app, fmt::format("{} settings of this run were not saved to {} (see the errors above)", lost,
                                            engine::log::Escape((dataDir / engine::kSettingsFileName).string())));
    if (code == 0) code = 1;
  }
  engine::InstallHttp(nullptr);
  engine::InstallSettings(nullptr);  // closes the save file cleanly
  engine::log::KeepFile({});
  return code;
}
