// cannon-climb: the desktop and headless entry point.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr const char* kUsage =
    "Usage: cannon-climb [options]\n"
    "  --headless          run without a window (nothing is drawn unless --screenshot)\n"
    "  --frames N          run N frames, then quit (0: until the window is closed)\n"
    "  --dt SECONDS        fixed frame step (default 1/60 headless, measured in a window)\n"
    "  --seed N            seed of the random generator\n"
    "  --data-dir DIR      where settings and logs are kept\n"
    "  --screenshot FILE   write a PNG of the last frame\n"
    "  --help              show this text\n";

struct CommandLine {
  engine::AppOptions app;
  std::string dataDir;
  bool help = false;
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
    if ((arg == "--headless" || arg == "--help") && inlineValue) {
      std::fprintf(stderr, "cannon-climb: %s takes no value\n", arg.c_str());
      return std::nullopt;
    }
    if (arg == "--headless") {
      cl.app.headless = true;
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

// The demo scene shown until the game's own scenes are in place.
class Spinner : public engine::Behaviour {
 public:
  void Update() override {
    const float t = static_cast<float>(engine::Time::time());
    transform().SetLocalPosition({2.0f * std::sin(t * 1.3f), 2.5f, 0});
    transform().SetLocalRotation(t * 90.0f);
  }
};

// Replays its burst every 1.5 s and at every tap.
class BurstOnTap : public engine::Behaviour {
 public:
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
    if (elapsed_ > 1.5f) {
      ps->Play();
      elapsed_ = 0;
    }
  }

 private:
  float elapsed_ = 0;
};

std::shared_ptr<engine::Sprite> LoadShape(const char* name) {
  std::string error;
  auto sprite = engine::LoadShapeSprite(std::string(CC_ASSETS_DIR) + "/Texture/" + name + ".shape.json", error);
  if (!sprite) std::fprintf(stderr, "cannon-climb: %s\n", error.c_str());
  return sprite;
}

void BuildDemoScene() {
  using namespace engine;
  auto circle = LoadShape("Circle");
  auto box = LoadShape("RoundedRect");

  GameObject& camObj = CreateGameObject("Main Camera");
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<Camera>();
  cam.SetOrthographicSize(6.4f);
  cam.SetBackgroundColor({0.09f, 0.11f, 0.2f, 1});

  struct Block {
    Vec3 pos;
    Vec3 scale;
    Color color;
    int order;
  };
  const Block blocks[] = {
      {{-1.2f, -3.5f, 0}, {3, 1.2f, 1}, {0.95f, 0.36f, 0.4f, 1}, 0},
      {{0.6f, -3.0f, 0}, {2.4f, 1.6f, 1}, {0.3f, 0.75f, 0.95f, 0.85f}, 1},
      {{-0.4f, -1.0f, 0}, {2, 1, 1}, {0.98f, 0.8f, 0.25f, 1}, 2},
      {{1.4f, -0.4f, 0}, {1.5f, 1.5f, 1}, {0.45f, 0.9f, 0.5f, 1}, -1},
  };
  for (const Block& b : blocks) {
    GameObject& g = CreateGameObject("Block");
    g.transform().SetPosition(b.pos);
    g.transform().SetLocalScale(b.scale);
    auto& r = g.AddComponent<SpriteRenderer>();
    r.SetSprite(box);
    r.SetColor(b.color);
    r.SetSortingOrder(b.order);
  }

  GameObject& ball = CreateGameObject("Ball");
  ball.transform().SetLocalScale({0.8f, 0.8f, 1});
  auto& br = ball.AddComponent<SpriteRenderer>();
  br.SetSprite(circle);
  br.SetSortingOrder(5);
  ball.AddComponent<Spinner>();
  GameObject& marker = CreateGameObject("Marker");
  marker.transform().SetParent(&ball.transform(), false);
  marker.transform().SetLocalPosition({0, 0.6f, 0});
  marker.transform().SetLocalScale({0.4f, 0.15f, 1});
  auto& mr = marker.AddComponent<SpriteRenderer>();
  mr.SetSprite(box);
  mr.SetColor({0.95f, 0.36f, 0.4f, 1});
  mr.SetSortingOrder(6);

  GameObject& fx = CreateGameObject("Burst");
  fx.SetActive(false);
  fx.transform().SetPosition({0, 1, 0});
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.SetSprite(circle);
  ps.SetBurstCount(24);
  ps.SetStartSize(0.25f);
  ps.SetStartSpeed(3);
  ps.SetStartLifetime(1.2f);
  ps.SetStartColor({0.6f, 0.95f, 1, 1});
  ps.SetSortingOrder(10);
  fx.AddComponent<BurstOnTap>();
  fx.SetActive(true);
}

}  // namespace

int main(int argc, char** argv) {
  const auto cl = Parse(argc, argv);
  if (!cl) return 2;
  if (cl->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  engine::Application app(cl->app);
  if (!app.Open()) return 1;
  BuildDemoScene();
  return app.Run();
}
