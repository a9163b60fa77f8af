// Feeds each input as the time service's answer. The game clock takes it only when it
// reads as a time from the build's day to a day past the device clock; anything else
// leaves the device clock, whatever the bytes.
#include <memory>
#include <string>

#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/MemorySettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/GameApp.h"
#include "game/core/GameTool.h"
#include "game/core/GameVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::Engine();
  engine::log::Capture quiet;
  engine::InstallSettings(std::make_unique<engine::MemorySettingsStore>());
  GameTool::ServerTime = {};
  GameTool::GameTimerScend = 0;
  GameTool::IsServerTimeDownload = false;
  GameApp::DicVersionTime.clear();
  auto http = std::make_unique<engine::FakeHttpClient>();
  http->RespondToAny(engine::FakeResponse::Text(std::string(fuzz::Text(data, size))));
  engine::InstallHttp(std::move(http));

  engine.tasks().Start(GameTool::GetSeverTime("time.test"));
  engine.Step(0.1f);
  engine.Step(0.1f);
  if (GameTool::IsServerTimeDownload) {
    // ServerTime is in the device's wall-clock terms, at most a day and a day's offset away.
    const int64_t now = GameTool::GetTime();
    const int64_t device = (engine::SystemClock().UtcNow().ticks - engine::kUnixEpochTicks) / engine::kTicksPerSecond;
    if (now < BuildUnixTime() - 2 * 86400 || now > device + 3 * 86400) __builtin_trap();
  }
  engine::InstallHttp(nullptr);
  return 0;
}
