#pragma once
// Shared helpers: the short number format of gold and scores, colour texts, lenient
// number parsing, child lookup, and the game clock with its server-time request.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Vec.h"
#include "engine/platform/Clock.h"
#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "game/core/TypeName.h"

class GameTool {
 public:
  // Suffix of each power of 1000 from 1 to 60: K, M, B, T, then aa, ab, ... cd.
  static const std::map<int, std::string> dicUnitAbbreviate;

  // The time service's time at its answer, in local wall-clock terms; valid while
  // IsServerTimeDownload is true.
  static inline engine::DateTime ServerTime{};
  // GameApp::GameTime when ServerTime was taken.
  static inline double GameTimerScend = 0;
  static inline bool IsServerTimeDownload = false;

  // Divides by 1000 while the value is at least 1000, counting the divisions.
  static double UnitConversion(double value, int& count);
  // 999, 1.00K, 12.3K, 123K, 1.23M, 1.00aa: three significant digits past 1000.
  static std::string GoldToString(double gold);
  // "RRGGBBAA" to a colour. A text that is not eight hex digits gives white and a
  // warning, so a bad colour table shows untinted sprites instead of failing.
  static engine::Color HexToColor(std::string_view hex);
  // Lenient number text ("." decimal point, "," group separator); 0 when not a number.
  static double ToDouble(std::string_view str);

  // The behaviour T on the child at `n` ("a/b" reaches deeper), or nullptr (with a
  // warning naming the path) when the child or the behaviour is missing.
  template <class T>
  static T* FindObj(const engine::Transform& transform, std::string_view n);

  // Game-clock seconds since 1970-01-01 00:00 of the wall clock in use: the server's
  // time advanced by the game timer once it has answered, the local clock before.
  static int64_t GetTime();
  // Starts the one server-time request of the run.
  static void GetServetTime();
  // The request itself. An empty host (the build default) sends nothing and keeps
  // the local clock, as does any failure or an answer that is not a number.
  static engine::Task GetSeverTime(std::string host = CC_TIME_SERVICE_HOST);

  // Local position zero, rotation zero, scale one.
  static void InitTrans(engine::Transform& transform) { transform.ResetLocal(); }
  // "x,y,z" with each component rounded to 2 places.
  static std::string Vector3ToString(engine::Vec3 from);
  // Reads "x,y,z"; a missing or unreadable component is 0.
  static engine::Vec3 StringToVector3(std::string_view from);

 private:
  static void UseLocalClock();
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kGameToolStaticsReset = engine::EnrolReset([] {
  GameTool::ServerTime = {};
  GameTool::GameTimerScend = 0;
  GameTool::IsServerTimeDownload = false;
});

template <class T>
T* GameTool::FindObj(const engine::Transform& transform, std::string_view n) {
  T* found = nullptr;
  if (engine::Transform* child = transform.Find(n)) {
    if constexpr (std::is_same_v<T, engine::GameObject>) found = &child->gameObject();
    else found = child->gameObject().template GetComponent<T>();
  }
  if (!found)
    engine::log::Warning("'{}' has no {} at '{}'", transform.gameObject().name(), TypeName<T>(), n);
  return found;
}
