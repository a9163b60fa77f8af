// cannon-climb: the desktop and headless entry point.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/RegisterAnim.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/bot/LevelBot.h"
#include "game/gameplay/DevRun.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/ScriptRunner.h"
#include "game/ui/UiRoot.h"

namespace {

constexpr const char* kUsage =
    "Usage: cannon-climb [options]\n"
    "  --headless          run without a window (nothing is drawn unless --screenshot)\n"
    "  --frames N          run N frames, then quit (0: until the window is closed)\n"
    "  --dt SECONDS        fixed frame step (default 1/60 headless, measured in a window)\n"
    "  --seed N            seed of the random generator\n"
    "  --data-dir DIR      where settings and logs are kept\n"
    "  --screenshot FILE   write a PNG of the last frame\n"
    "  --level N           developer start: play level N at once, no screens; print the outcome\n"
    "  --endless           developer start: play an endless run at once, no screens\n"
    "  --script FILE       run timed taps, clicks and screenshots (docs/script.md)\n"
    "  --bot               let the bot play (prints its taps and narrowest window on quit)\n"
    "  --help              show this text\n";

struct CommandLine {
  engine::AppOptions app;
  std::string dataDir;
  std::string script;
  bool help = false;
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
    if ((arg == "--headless" || arg == "--help" || arg == "--endless" || arg == "--bot") && inlineValue) {
      std::fprintf(stderr, "cannon-climb: %s takes no value\n", arg.c_str());
      return std::nullopt;
    }
    if (arg == "--headless") {
      cl.app.headless = true;
    } else if (arg == "--bot") {
      cl.bot = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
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
    } else if (arg == "--screenshot") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a file name");
      cl.app.screenshotPath = *v;
    } else if (arg == "--script") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) return bad(*v, "a file name");
      cl.script = *v;
    } else {
      std::fprintf(stderr, "cannon-climb: unknown option '%s' (see --help)\n", argv[i]);
      return std::nullopt;
    }
  }
  return cl;
}

// The demo shown until the game's own scenes are in place (Prefab/Demo/DemoScene).
class DemoSpinner : public engine::Behaviour {
 public:
  float amplitude = 2;   // world units of sideways swing
  float turnSpeed = 90;  // degrees per second
  void Start() override { base_ = transform().localPosition(); }
  void Update() override {
    const float t = static_cast<float>(engine::Time::time());
    transform().SetLocalPosition(base_ + engine::Vec3{amplitude * std::sin(t * 1.3f), 0, 0});
    transform().SetLocalRotation(t * turnSpeed);
  }

 private:
  engine::Vec3 base_;
};

// Replays the burst on its object every `interval` seconds and at every tap.
class DemoBurstOnTap : public engine::Behaviour {
 public:
  float interval = 1.5f;
  void Update() override {
    auto* ps = gameObject().GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    elapsed_ += engine::Time::deltaTime();
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      if (t.phase != engine::TouchPhase::Began) continue;
      if (engine::Camera* cam = engine::Camera::main()) transform().SetPosition(cam->ScreenToWorldPoint(t.position));
      ps->Play();
      elapsed_ = 0;
    }
    if (elapsed_ > interval) {
      ps->Play();
      elapsed_ = 0;
    }
  }

 private:
  float elapsed_ = 0;
};

void RegisterDemoComponents(engine::ComponentRegistry& registry) {
  registry.Add<DemoSpinner>("DemoSpinner").Field("amplitude", &DemoSpinner::amplitude).Field("turnSpeed", &DemoSpinner::turnSpeed);
  registry.Add<DemoBurstOnTap>("DemoBurstOnTap").Field("interval", &DemoBurstOnTap::interval);
}

}  // namespace

int main(int argc, char** argv) {
  const auto cl = Parse(argc, argv);
  if (!cl) return 2;
  if (cl->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cl->devRun) {
    engine::AppOptions options = cl->app;
    if (options.headless && options.frames == 0) options.frames = kDevRunHeadlessFrames;
    engine::Application app(options);
    if (!app.Open()) return 1;
    if (cl->bot) LevelBot::Attach(app);
    return RunDevLevel(app, cl->dev);
  }
  engine::RegisterRenderAssetLoaders();
  engine::RegisterRenderComponents(engine::Components());
  RegisterDemoComponents(engine::Components());
  engine::RegisterAudioAssetLoaders();
  engine::RegisterAnimComponents(engine::Components());
  engine::RegisterUiComponents(engine::Components());
  RegisterGameUiComponents(engine::Components());
  std::vector<ScriptStep> steps;
  if (!cl->script.empty()) {
    try {
      steps = LoadScript(cl->script);
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "cannon-climb: %s\n", e.what());
      return 2;
    }
  }
  engine::Application app(cl->app);
  if (!app.Open()) return 1;
  if (cl->bot) LevelBot::Attach(app);
  try {
    engine::Instantiate("Prefab/Demo/DemoScene");
  } catch (const engine::TemplateError& e) {
    std::fprintf(stderr, "cannon-climb: %s\n", e.what());
    return 1;
  }
  InstallUiRoot();
  int scriptCode = 0;
  ScriptRunner script(cl->script, std::move(steps),
                      {[&app](const std::string& file, std::string& error) {
                         const auto& o = app.options();
                         return SaveFramePng(app.renderStage(), o.headless, o.width, o.height, file, error);
                       },
                       [&app, &scriptCode](int code) {
                         scriptCode = code;
                         app.Quit();
                       }});
  if (!cl->script.empty()) script.Start();
  const int code = app.Run();
  if (!script.error().empty()) std::fprintf(stderr, "cannon-climb: %s\n", script.error().c_str());
  return code != 0 ? code : scriptCode;
}
