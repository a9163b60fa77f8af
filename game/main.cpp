// cannon-climb: the desktop and headless entry point.
#include <charconv>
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
#include "engine/platform/desktop/DesktopHost.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/JsonLinesAnalytics.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"
#include "game/app/GameSetup.h"
#include "game/dev/bot/LevelBot.h"
#include "game/dev/DevRun.h"
#include "game/dev/ScriptRunner.h"
#include "game/core/GameVersion.h"
#include "game/core/SceneType.h"

namespace {

constexpr const char* kUsage =
    "Usage: cannon-climb [options]\n"
    "  --headless            run without a window (nothing is drawn unless --screenshot)\n"
    "  --frames N            run N frames, then quit (0: until the window is closed)\n"
    "  --dt SECONDS          fixed frame step (default 1/60 headless, measured in a window)\n"
    "  --seed N              seed of the random generator\n"
    "  --data-dir DIR        where settings and logs are kept\n"
    "  --screenshot FILE     write a PNG of the last frame\n"
    "  --script FILE         run timed taps, clicks and screenshots (docs/script.md)\n"
    "  --analytics-out FILE  append analytics points to FILE as JSON lines\n"
    "                        (default: analytics.jsonl in the data directory)\n"
    "  --ads always|never    whether a rewarded video is ready (default always)\n"
    "  --bot                 let the bot play (prints its taps and narrowest window on quit)\n"
    "Developer options:\n"
    "  --level N             skip the menus: play level N at once, print the outcome, quit\n"
    "                        (settings kept in memory; the save is untouched)\n"
    "  --endless             the same for an endless run\n"
    "  --help                show this text\n"
    "  --version             show the game's version\n";

struct CommandLine {
  engine::AppOptions app;
  std::string dataDir;
  std::string analyticsOut;
  std::string script;
  bool adsReady = true;
  bool help = false;
  bool version = false;
  bool devRun = false;
  DevRunOptions dev;
  bool bot = false;
};

template <class T>
std::optional<T> ParseInteger(std::string_view s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> ParseSeconds(const std::string& s) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !(v > 0) || v > 1) return std::nullopt;
  return v;
}

// Returns the parsed options, or nullopt after printing why to stderr.
std::optional<CommandLine> Parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inlineValue;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < argc) return std::string(argv[++i]);
      std::fprintf(stderr, "cannon-climb: %s needs a value\n", arg.c_str());
      return std::nullopt;
    };
    const auto bad = [&](const std::string& v, const char* what) {
      std::fprintf(stderr, "cannon-climb: %s: '%s' is not %s\n", arg.c_str(), v.c_str(), what);
      return std::nullopt;
    };
    if ((arg == "--headless" || arg == "--help" || arg == "--version" || arg == "--endless" || arg == "--bot") &&
        inlineValue) {
      std::fprintf(stderr, "cannon-climb: %s takes no value\n", arg.c_str());
      return std::nullopt;
    }
    if (arg == "--headless") {
      cl.app.headless = true;
    } else if (arg == "--bot") {
      cl.bot = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--version") {
      cl.version = true;
    } else if (arg == "--frames") {
      const auto v = value();
      if (!v) return std::nullopt;
      const auto n = ParseInteger<int>(*v);
      if (!n || *n < 0) return bad(*v, "a frame count (0 or more)");
      cl.app.frames = *n;
    } else if (arg == "--dt") {
      const auto v = value();
      if (!v) return std::nullopt;
      const auto s = ParseSeconds(*v);
      if (!s) return bad(*v, "a step in seconds (more than 0, at most 1)");
      cl.app.dt = *s;
    } else if (arg == "--seed") {
      const auto v = value();
      if (!v) return std::nullopt;
      const auto n = ParseInteger<uint64_t>(*v);
      if (!n) return bad(*v, "a seed (a whole number, 0 or more)");
      cl.app.hasSeed = true;
      cl.app.seed = *n;
    } else if (arg == "--data-dir") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a directory");
      cl.dataDir = *v;
    } else if (arg == "--level") {
      const auto v = value();
      if (!v) return std::nullopt;
      const auto n = ParseInteger<int>(*v);
      if (!n || *n < 1) return bad(*v, "a level id (1 or more)");
      cl.devRun = true;
      cl.dev.level = *n;
    } else if (arg == "--endless") {
      cl.devRun = true;
      cl.dev.endless = true;
    } else if (arg == "--script") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a file name");
      cl.script = *v;
    } else if (arg == "--analytics-out") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a file name");
      cl.analyticsOut = *v;
    } else if (arg == "--ads") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (*v != "always" && *v != "never") return bad(*v, "always or never");
      cl.adsReady = *v == "always";
    } else if (arg == "--screenshot") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a file name");
      cl.app.screenshotPath = *v;
    } else {
      std::fprintf(stderr, "cannon-climb: unknown option '%s' (see --help)\n", argv[i]);
      return std::nullopt;
    }
  }
  return cl;
}

// The script's first step sees the first scene started (the views' root handed over).
engine::Task StartAfterFirstFrame(ScriptRunner* script) {
  co_await engine::NextFrame{};
  script->Start();
}

// Runs the game from the first scene. The settings store is installed and closed by
// the caller; the device services here are dropped before the window and SDL go.
int RunGame(const CommandLine& cl, const std::filesystem::path& analyticsFile) {
  std::vector<ScriptStep> steps;
  if (!cl.script.empty()) {
    try {
      steps = LoadScript(cl.script);
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "cannon-climb: %s\n", e.what());
      return 2;
    }
  }
  InstallGameAppHooks();
  engine::Application app(cl.app, std::make_unique<engine::DesktopPlatform>());
  if (!app.Open()) return 1;

  engine::InstallAudio(cl.app.headless ? nullptr : engine::OpenAudioDevice(&engine::SdlMixerDevice::Open));
  engine::InstallHost(std::make_unique<engine::DesktopHost>(analyticsFile));
  auto network = std::make_unique<engine::DesktopAdNetwork>(cl.adsReady, !cl.app.headless);
  engine::DesktopAdNetwork& ads = *network;
  engine::InstallAds(std::move(network));
  app.onBack = [&ads] { ads.RequestClose(); };
  app.onPause = [](bool paused) { engine::Audio().SetPaused(paused); };
  engine::Ref<LevelBot> bot;
  if (cl.bot) bot = &LevelBot::Attach(app);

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
                       }});

  app.engine().scenes().SetBuildList(GameScenes());
  int code = 1;
  if (app.engine().scenes().LoadScene(static_cast<int>(SceneType::Loading))) {
    if (!cl.script.empty()) app.engine().tasks().Start(StartAfterFirstFrame(&script));
    code = app.Run();
    if (!script.error().empty()) std::fprintf(stderr, "cannon-climb: %s\n", script.error().c_str());
    if (code == 0) code = scriptCode;
  } else {
    std::fprintf(stderr, "cannon-climb: the first scene (Scenes/Loading) could not be loaded\n");
  }

  engine::InstallAds(nullptr);
  engine::InstallHost(nullptr);
  engine::InstallAudio(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const auto cl = Parse(argc, argv);
  if (!cl) return 2;
  if (cl->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("cannon-climb %s\n", GameVersion());
    return 0;
  }
  engine::Assets::SetRoot(engine::Assets::FindRoot(engine::ProgramDirectory(), "cannon-climb"));
  engine::log::Info("assets: {}", engine::Assets::Root().string());
  engine::InstallDesktopCodecs();
  RegisterAllComponents();
  if (cl->devRun) {
    engine::AppOptions options = cl->app;
    if (options.headless && options.frames == 0) options.frames = kDevRunHeadlessFrames;
    engine::Application app(options, std::make_unique<engine::DesktopPlatform>());
    if (!app.Open()) return 1;
    if (cl->bot) LevelBot::Attach(app);
    return RunDevLevel(app, cl->dev);
  }
  const std::filesystem::path dataDir =
      engine::ResolveDataDir(cl->dataDir.empty() ? std::nullopt : std::optional<std::string>(cl->dataDir));
  engine::log::KeepFile(dataDir / engine::log::kDefaultFileName);
  engine::InstallSettings(engine::OpenSqliteSettings(dataDir / engine::kSettingsFileName));
  engine::InstallHttp(engine::MakeCurlHttpClient());
  const std::filesystem::path analytics = cl->analyticsOut.empty()
                                              ? dataDir / engine::JsonLinesAnalytics::kDefaultFileName
                                              : std::filesystem::path(cl->analyticsOut);
  const int code = RunGame(*cl, analytics);
  engine::InstallHttp(nullptr);
  engine::InstallSettings(nullptr);  // closes the save file cleanly
  engine::log::KeepFile({});
  return code;
}
