/*
 * Gives the rest of the game one place to ask for ads and to log analytics points, passing the
 * work to the ad and analytics adapters. Both LogEvent forms end in the first one, which catches
 * failures so that a lost point does not stop its caller.
 */
#include "game/sdk/SDKManager.h"

#include <fmt/format.h>

#include <exception>

#include "engine/platform/Log.h"
#include "game/core/GameConfig.h"
#include "game/sdk/IronSourceSDK.h"
#include "game/sdk/UMengSdk.h"

// The _Click point is logged before availability is checked, so presses that find no video are
// counted too. In that case the callback is dropped without being called.
void SDKManager::ShowVideo(ADTrigger aDTrigger, std::function<void()> VideoCallBack) {
  const std::string placement = GetTriggerName(aDTrigger);
  LogEvent(placement + "_Click", "");
  if (!IsRewardedVideo()) {
    try {
      if (showTip) showTip(GameConfig::NoVido);
    } catch (const std::exception& e) {  // a missing or broken tip template: the press still ends quietly
      engine::log::Error("[SDKManager] tip {} not shown: {}", GameConfig::NoVido, e.what());
    }
    return;
  }
  IronSourceSDK::Instance().ShowReward(placement, std::move(VideoCallBack));
}

bool SDKManager::IsRewardedVideo() { return IronSourceSDK::Instance().IsRewardedVideoAvailable(); }

// The texts prefix the analytics points and name the placement to the network, so GetShopGold logs
// GetShopGold_Click; changing one splits its statistics.
std::string SDKManager::GetTriggerName(ADTrigger aDTrigger) {
  switch (aDTrigger) {
    case ADTrigger::InsertVideo: return "InsertVideo";
    case ADTrigger::GameResult: return "GameResult";
    case ADTrigger::ReStartGame: return "ReStartGame";
    case ADTrigger::GetActor: return "GetActor";
    case ADTrigger::GetShopGold: return "GetShopGold";
    case ADTrigger::BoxReward: return "BoxReward";
  }
  return std::to_string(static_cast<int32_t>(aDTrigger));  // a value outside the enumeration
}

void SDKManager::LoadInsertVideo() { IronSourceSDK::Instance().LoadInterstitialVideo(); }
void SDKManager::ShowInsertVideo() { IronSourceSDK::Instance().ShowInsertVideo(); }
void SDKManager::ShowBanner(bool isShow) { IronSourceSDK::Instance().ShowBanner(isShow); }

void SDKManager::LogEvent(const std::string& pointName, const std::string& value) {
  try {
    UMengSdk::GetInstance().UMLogEvent(pointName, value);
  } catch (const std::exception& e) {  // no engine to carry the adapter (tools, early start-up)
    engine::log::Error("[SDKManager] analytics point {} dropped: {}", pointName, e.what());
  }
}

void SDKManager::LogEvent(const std::string& pointName, const std::vector<LogEventParams>& value) {
  std::string text;
  // Numbering starts at 1: a single entry of level and 3 gives "Param-1: Key = level,Value = 3".
  // An empty list logs an empty text.
  for (size_t i = 0; i < value.size(); ++i)
    text += fmt::format("Param-{}: Key = {},Value = {}", i + 1, value[i].Key, value[i].Value);
  LogEvent(pointName, text);
}
