/*
 * Converts gold amounts, colours and vectors to or from text, and keeps the game clock. Number
 * text goes through NumberText in both directions, so what one method writes another can read. The
 * clock is fed by a request coroutine that waits frame by frame, checks the answer and then fills
 * ServerTime, GameTimerScend and IsServerTimeDownload together. GetTime reads those three, or the
 * device clock while the flag is false. Each way out of the request also passes one time to
 * GameApp::SetVersionTime.
 */
#include "game/core/GameTool.h"

#include "engine/math/HexColor.h"

#include <cmath>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/scene/Engine.h"
#include "game/core/GameApp.h"
#include "game/core/GameVersion.h"
#include "game/core/NumberText.h"

namespace {

constexpr int kLastUnit = 60;
constexpr int64_t kTicksPerHour = 3600 * engine::kTicksPerSecond;
// How far past the device's clock an answer may be: clocks drift, but a later answer
// would, once stored as the version time, hide every later start's time off line.
constexpr int64_t kMostAheadOfDevice = 24 * kTicksPerHour;

std::map<int, std::string> MakeUnits() {
  std::map<int, std::string> units{{1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
  for (int n = 5; n <= kLastUnit; ++n) {
    // The two letters count in base 26 from aa at 5: 31 gives ba, and 60 gives 55 / 26 = 2 and 55
    // % 26 = 3, so cd.
    const char first = static_cast<char>('a' + (n - 5) / 26);
    const char second = static_cast<char>('a' + (n - 5) % 26);
    units[n] = std::string{first, second};
  }
  return units;
}

}  // namespace

const std::map<int, std::string> GameTool::dicUnitAbbreviate = MakeUnits();

double GameTool::UnitConversion(double value, int& count) {
  // An infinite value would never drop below 1000.
  while (value >= 1000 && std::isfinite(value)) {
    // Adds to the caller's count instead of setting it, so the caller must start it at 0.
    ++count;
    value /= 1000;
  }
  return value;
}

std::string GameTool::GoldToString(double gold) {
  int count = 0;
  double value = UnitConversion(gold, count);
  if (count == 0) return NumberText::Fixed(gold, 0);
  if (count > kLastUnit) {
    // Past the last suffix: whole numbers of the largest unit.
    value = gold / std::pow(1000.0, kLastUnit);
    // Looking up the real count would throw here, so 2500.5 times 1000^60 prints as 2500cd.
    return NumberText::Fixed(std::floor(value), 0) + dicUnitAbbreviate.at(kLastUnit);
  }
  const std::string whole = NumberText::Fixed(std::floor(value), 0);
  std::string number;
  // The number of whole digits picks the decimals: 123456 gives 123K, 12345 gives 12.3K and 1234
  // gives 1.23K. The first case drops the fraction, while Fixed rounds in the other two, so 1999
  // gives 2.00K.
  if (whole.size() >= 3) number = whole;
  else if (whole.size() == 2) number = NumberText::Fixed(value, 1);
  else number = NumberText::Fixed(value, 2);
  return number + dicUnitAbbreviate.at(count);
}

engine::Color GameTool::HexToColor(std::string_view hex) {
  // Characters past the eighth are ignored, as the colour tables may carry notes there.
  if (hex.size() >= 8)
    if (auto c = engine::ParseHexColor(hex.substr(0, 8))) return *c;
  engine::log::Warning("Colour '{}' is not eight hexadecimal digits (RRGGBBAA); using white", hex);
  return engine::Color::White();
}

double GameTool::ToDouble(std::string_view str) {
  double value = 0;
  // The texts NaN and Infinity count as numbers for TryParse, so they come through as such and not
  // as 0.
  return NumberText::TryParse(str, value) ? value : 0.0;
}

int64_t GameTool::GetTime() {
  const engine::DateTime t = IsServerTimeDownload ? ServerTime.AddSeconds(GameApp::GameTime - GameTimerScend)
                                                  : engine::SystemClock().LocalNow();
  return (t.ticks - engine::kUnixEpochTicks) / engine::kTicksPerSecond;
}

void GameTool::GetServetTime() { engine::Tasks().Start(GetSeverTime()); }

void GameTool::UseLocalClock() {
  IsServerTimeDownload = false;
  GameApp::SetVersionTime(engine::SystemClock().LocalNow());
}

engine::Task GameTool::GetSeverTime(std::string host) {
  if (host.empty()) {
    engine::log::Debug("No time service is configured; the game clock follows the device clock");
    UseLocalClock();
    co_return;
  }
  std::shared_ptr<engine::HttpRequest> request = engine::Http().Get("https://" + host + "/cgi-bin/gts/time5a.pr?a=1");
  if (!request) {
    UseLocalClock();
    co_return;
  }
  while (!request->isDone()) co_await engine::NextFrame{};

  if (!request->error().empty()) {
    engine::log::Warning("Time service request failed ({}); the game clock follows the device clock",
                         request->error());
    UseLocalClock();
    co_return;
  }
  // The answer carries two characters before the milliseconds since 1970 (UTC).
  const std::string& text = request->text();
  const std::string_view digits = text.size() > 2 ? std::string_view(text).substr(2) : std::string_view{};
  double milliseconds = 0;
  if (!NumberText::TryParse(digits, milliseconds)) {
    engine::log::Warning("Time service answered '{}', which is not a time; the game clock follows the device clock",
                         text.substr(0, 64));
    UseLocalClock();
    co_return;
  }
  // Only a time between the build and a day past the device's clock is believed (NaN
  // fails both comparisons).
  const double answer = static_cast<double>(engine::kUnixEpochTicks) + milliseconds * engine::kTicksPerMillisecond;
  const double earliest = static_cast<double>(engine::DateTime::FromUnixSeconds(BuildUnixTime()).ticks);
  const double latest = static_cast<double>(engine::SystemClock().UtcNow().ticks + kMostAheadOfDevice);
  // TryParse also accepts Infinity and very large numbers, so this range test must come before a
  // DateTime is built from the milliseconds.
  if (!(answer >= earliest && answer <= latest)) {
    engine::log::Warning("Time service answered '{}', a time before this build or more than a day past the device "
                         "clock; the game clock follows the device clock",
                         text.substr(0, 64));
    UseLocalClock();
    co_return;
  }
  const int64_t offset = engine::SystemClock().UtcOffsetTicks();
  const engine::DateTime local1970{engine::kUnixEpochTicks + offset};
  IsServerTimeDownload = true;
  ServerTime = engine::DateTime{local1970.AddMilliseconds(milliseconds).ticks - 8 * kTicksPerHour + offset};
  // Taken right after ServerTime with no wait between them, as GetTime adds the timer's growth
  // since this moment.
  GameTimerScend = GameApp::GameTime;
  GameApp::SetVersionTime(ServerTime);
}

std::string GameTool::Vector3ToString(engine::Vec3 from) {
  auto part = [](float v) {
    // 0.125 gives 0.12 and 0.375 gives 0.38. The result stays a double because a float 0.12, once
    // widened, would print with a long tail of digits.
    double r = std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;  // ties to even
    if (r == 0) r = 0;                                                   // no "-0"
    return NumberText::General(r);
  };
  return part(from.x) + "," + part(from.y) + "," + part(from.z);
}

engine::Vec3 GameTool::StringToVector3(std::string_view from) {
  float parts[3] = {};
  for (int i = 0; i < 3 && !from.empty(); ++i) {
    const size_t comma = from.find(',');
    // Without a comma, substr takes all that is left and the loop then ends, so "5,6" gives 5, 6,
    // 0. An empty part, as in "1,,3", reads as 0, and text after a third comma is ignored.
    parts[i] = static_cast<float>(ToDouble(from.substr(0, comma)));
    from = comma == std::string_view::npos ? std::string_view{} : from.substr(comma + 1);
  }
  return {parts[0], parts[1], parts[2]};
}
