// cannon-climb in the browser: the game on the web backends, started by the page
// (index.html) once the wasm and the asset package are in. There is no command line;
// the page drives everything.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/ads/desktop/DesktopAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/WebAudioDevice.h"
#include "engine/net/web/FetchHttpClient.h"
#include "engine/platform/Log.h"
#include "engine/hosts/web/WebCodecs.h"
#include "engine/hosts/web/WebHost.h"
#include "engine/hosts/web/WebLog.h"
#include "engine/hosts/web/WebPlatform.h"
#include "engine/storage/web/LocalStorageSettingsStore.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/CommandLine.h"
#include "game/app/GameSetup.h"
#include "game/core/GameConfig.h"
#include "game/core/GameVersion.h"
#include "game/core/SceneType.h"
#include "game/data/DataModuleManger.h"
#include "game/data/LevelDataModule.h"
#include "game/data/GameToolLanguage.h"
#include "game/dev/DevRegistration.h"
#include "game/dev/ScriptChecks.h"
#include "game/dev/ScriptRunner.h"
#include "game/dev/bot/LevelBot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/RunRecord.h"
#include "game/gameplay/RunRecorder.h"
#include "game/services/SoundManager.h"
#include "game/ui/screens/LoadSceneUI.h"
#include "game/ui/views/UIManager.h"
#include "game/web/DeviceSounds.h"

namespace {

// Statics, not locals of main: handing the loop to the browser unwinds main's stack
// and would destroy them before the first frame.
std::unique_ptr<engine::Application> g_app;
engine::WebPlatform* g_platform = nullptr;
DeviceSounds g_sounds;
std::string g_answer;  // what the page's last question got back
engine::Ref<LevelBot> g_bot;
std::optional<RunRecord> g_replay;  // the replay last started, to compare its outcome with

// Starts a replay from its code once the menus are up; "" or what is wrong with it. A
// code that cannot be played is also told to the player as a tip.
std::string StartReplay(std::string_view code, int speed) {
  RunCodeResult read = DecodeRunCode(code, GameVersion());
  if (read.error != RunCodeError::None) {
    GameScreens::Current().ShowTip(read.error == RunCodeError::OtherVersion ? GameConfig::ReplayOtherVersion
                                                                            : GameConfig::ReplayDamaged);
    return read.message;
  }
  const RunRecord& replay = *read.record;
  if (replay.mode == RunMode::Level) {
    LevelDataModule* levels = DataModuleManger::GetLevelDataModule();
    const LevelItemData* level = levels ? levels->GetDataById(replay.level) : nullptr;
    if (level && level->GetLevelState() == LevelState::Lock) GameScreens::Current().ShowTip(GameConfig::ReplayLockedLevel);
  }
  if (!GameManager::Instance().PlayReplay(replay, speed)) {
    GameScreens::Current().ShowTip(GameConfig::ReplayDamaged);
    return "the replay's level or skin is not in this game's tables, or a run is on";
  }
  g_replay = std::move(read.record);
  return {};
}

// "#replay=CODE" in the page's address: the game opens straight into that replay once
// its main screen is up.
engine::Task ReplayFromTheAddress(std::string code) {
  const engine::WaitUntil menusUp{[] {
    for (const char* condition : {"state Ready", "view Main", "noview LoadSceneUI"}) {
      std::string error;
      const auto parsed = ParseCondition(condition, error);
      if (!parsed || !CheckCondition(*parsed).empty()) return false;
    }
    return true;
  }};
  co_await menusUp;
  if (const std::string why = StartReplay(code, 1); !why.empty()) engine::log::Warning("the page's replay: {}", why);
}

std::string ReplayInTheAddress() {
  const std::string hash = emscripten_run_script_string("location.hash");
  constexpr std::string_view kKey = "#replay=";
  if (hash.rfind(kKey, 0) != 0) return {};
  const size_t end = hash.find('&', kKey.size());
  return hash.substr(kKey.size(), end == std::string::npos ? std::string::npos : end - kKey.size());
}

}  // namespace

// Questions the page (and its test) may ask; each answer is valid until the next call.
extern "C" {

// A script condition ("view GameResult", "state Ready", "pref GoldKey 120", see
// docs/script.md): "" when it holds, else what was found instead.
EMSCRIPTEN_KEEPALIVE const char* cc_game_check(const char* condition) {
  std::string error;
  const auto parsed = ParseCondition(condition, error);
  g_answer = parsed ? CheckCondition(*parsed) : error;
  return g_answer.c_str();
}

// The centre of the UI object `name` (as a script's click finds it) in canvas pixels,
// "x y"; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* cc_game_locate(const char* name) {
  g_answer.clear();
  if (engine::GameObject* object = FindUiObject(name)) {
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      const engine::UiRect r = rect->WorldRect();
      const engine::Vec2 centre = engine::Canvas::UiWorldToScreen({r.x + r.width / 2, r.y + r.height / 2});
      g_answer = fmt::format("{} {}", centre.x, centre.y);
    }
  }
  return g_answer.c_str();
}

// The step times, the sound work so far and whether the game is paused, as JSON;
// `what` "reset" starts the step times afresh first.
EMSCRIPTEN_KEEPALIVE const char* cc_game_figures(const char* what) {
  if (g_platform && what && std::string_view(what) == "reset") g_platform->ResetStepTimes();
  const engine::WebPlatform::StepTimes steps = g_platform ? g_platform->stepTimes() : engine::WebPlatform::StepTimes{};
  g_answer = fmt::format(
      R"({{"steps":{},"stepMedianMs":{:.3f},"stepP95Ms":{:.3f},"stepMaxMs":{:.3f},"soundWorkMs":{},"paused":{}}})",
      steps.count, steps.median, steps.p95, steps.max, g_sounds.workTime().count() / 1000, g_app && g_app->paused());
  return g_answer.c_str();
}

// Text `id` of the text table in the current language (the page's own words).
EMSCRIPTEN_KEEPALIVE const char* cc_game_text(int id) {
  g_answer = GameToolLanguage::ToLangeuage(id);
  return g_answer.c_str();
}

// The lines every shown label of the open views shows, as JSON: {"View/path/lbl": [lines]}
// (a path that repeats gets "#2", "#3", ...). The page's test compares them across sizes.
EMSCRIPTEN_KEEPALIVE const char* cc_game_labels() {
  nlohmann::json shown = nlohmann::json::object();
  for (const auto& view : UIManager::getInstance().listView) {
    if (!view || !view->gameObject().activeInHierarchy()) continue;
    std::vector<engine::Label*> labels;
    view->gameObject().GetComponentsInChildren(labels, false);
    for (const engine::Label* label : labels) {
      std::string path = label->gameObject().name();
      for (const engine::Transform* t = label->transform().parent(); t && t != view->transform().parent(); t = t->parent())
        path = t->gameObject().name() + "/" + path;
      std::string key = path;
      for (int n = 2; shown.contains(key); ++n) key = fmt::format("{}#{}", path, n);
      shown[key] = label->lines();
    }
  }
  g_answer = shown.dump();
  return g_answer.c_str();
}

// Plays a replay code at `speed` steps a frame: "" once it plays, else why not.
EMSCRIPTEN_KEEPALIVE const char* cc_game_replay(const char* code, int speed) {
  g_answer = StartReplay(code ? code : "", speed);
  return g_answer.c_str();
}

// The last started replay as JSON: whether it is over, and the outcome it recorded and
// the one its taps gave here.
EMSCRIPTEN_KEEPALIVE const char* cc_game_replay_outcome() {
  const auto text = [](const RunOutcome& o) {
    return fmt::format(R"({{"complete":{},"gold":{},"score":{}}})", o.complete, o.gold, o.score);
  };
  const bool over = g_replay && !RunRecorder::getInstance().replaying();
  const std::optional<RunRecord>& rerun = GameManager::Instance().LastRecord();
  g_answer = fmt::format(R"({{"started":{},"over":{},"recorded":{},"replayed":{},"reproduced":{}}})", g_replay.has_value(),
                         over, g_replay ? text(g_replay->outcome) : "null",
                         over && rerun ? text(rerun->outcome) : "null",
                         over && rerun && rerun->outcome == g_replay->outcome);
  return g_answer.c_str();
}

// Puts the bot on, as a script's `bot` step ("play", "miss" or "off"): a test plays a
// course of turning cannons, which taps at a steady beat cannot climb.
EMSCRIPTEN_KEEPALIVE void cc_game_bot(const char* mode) {
  if (!g_app) return;
  if (!g_bot) g_bot = &LevelBot::Attach(*g_app);
  const std::string_view m = mode ? mode : "";
  g_bot->SetMode(m == "miss" ? LevelBot::Mode::Miss : m == "off" ? LevelBot::Mode::Off : LevelBot::Mode::Play);
}

}  // extern "C"

int main() {
  engine::InstallConsoleLog();
  engine::InstallWebCodecs();
  RegisterAllComponents({RegisterDevComponents});  // scripts may open the pop-up demo
  const engine::AppOptions options = GameAppOptions();
  engine::InstallSettings(engine::OpenLocalStorageSettings(options.dataFolder));
  engine::InstallHttp(engine::MakeFetchHttpClient());
  // Sounds are made on the device, each at its first play; the rest is prepared under
  // the main screen, which takes its first tap sooner.
  InstallGameAppHooks({.sounds = false, .duringLoading = false});

  auto platform = std::make_unique<engine::WebPlatform>();
  g_platform = platform.get();
  g_app = std::make_unique<engine::Application>(options, std::move(platform));
  if (!g_app->Open()) return 1;
  engine::InstallAudio(engine::OpenAudioDevice([](std::string& error) { return engine::WebAudioDevice::Open(error); }));
  engine::InstallHost(std::make_unique<engine::WebHost>(CC_WEB_ANALYTICS_URL));
  auto network = std::make_unique<engine::DesktopAdNetwork>(true, true);
  engine::DesktopAdNetwork& ads = *network;
  engine::InstallAds(std::move(network));
  g_app->onBack = [&ads] { ads.RequestClose(); };
  g_app->onPause = [](bool paused) { SoundManager::getInstance().SetHold(SoundManager::Hold::Background, paused); };

  // The page showed the download on a bar of its own; the game's bar then only has to
  // show the main scene's load, and the main screen comes as soon as it is in.
  LoadSceneUI::chaseSpeed = 10;
  g_app->engine().scenes().SetBuildList(GameScenes());
  if (!g_app->engine().scenes().LoadScene(static_cast<int>(SceneType::Loading))) {
    engine::log::Error("the first scene (Scenes/Loading) could not be loaded");
    return 1;
  }
  g_sounds.Start();
  if (std::string code = ReplayInTheAddress(); !code.empty())
    g_app->engine().tasks().Start(ReplayFromTheAddress(std::move(code)));
  // Does not return: the browser calls the frames from here on. The page's settings are
  // written through as they change, so nothing is left to do when it closes.
  return g_app->Run();
}
