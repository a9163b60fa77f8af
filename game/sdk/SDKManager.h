#pragma once
// The one door to rewarded videos and analytics. Logging a point never fails the
// caller: errors are logged and swallowed.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RunWide.h"
#include "game/sdk/ADTrigger.h"

// The game's analytics points; each value is the constant's own name.
struct PointName {
  static constexpr const char* entergametotal = "entergametotal";
  static constexpr const char* entermission = "entermission";
  static constexpr const char* enterEndless = "enterEndless";
  static constexpr const char* skinunlock = "skinunlock";
  static constexpr const char* enterlevel = "enterlevel";
  static constexpr const char* completeLevel = "completeLevel";
  static constexpr const char* faildLevel = "faildLevel";
};

// One named value of an analytics point.
class LogEventParams {
 public:
  LogEventParams(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
  std::string Key;
  std::string Value;
};

class SDKManager {
 public:
  // Logs "<placement>_Click"; with no video ready shows the tip "NoVido" and stops,
  // otherwise has the ad adapter show one. VideoCallBack runs only when the video
  // has been watched to its reward.
  static void ShowVideo(ADTrigger aDTrigger, std::function<void()> VideoCallBack);
  static bool IsRewardedVideo();
  static bool IsEnabledAd(ADTrigger /*aDTrigger*/) { return true; }
  static std::string GetTriggerName(ADTrigger aDTrigger);
  // Interstitials and the banner; nothing in the game uses them.
  static void LoadInsertVideo();
  static void ShowInsertVideo();
  static void ShowBanner(bool isShow);

  // `value` empty for none.
  static void LogEvent(const std::string& pointName, const std::string& value);
  // The values folded into one text: "Param-1: Key = a,Value = 1Param-2: ...".
  static void LogEvent(const std::string& pointName, const std::vector<LogEventParams>& value);

  // Shows a tip by its id ("NoVido"): the pop-ups' tip, which the game's set-up
  // installs, as the SDK may not reach the screens. Empty: no tip.
  static inline std::function<void(const std::string& tipId)> showTip;
};

// Run-wide: back to what a fresh process has with every other reset (engine/base/RunWide.h).
inline const bool kSDKManagerStaticsReset = engine::EnrolReset([] { SDKManager::showTip = nullptr; });
