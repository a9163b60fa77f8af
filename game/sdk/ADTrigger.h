#pragma once
// The rewarded-video placements. A placement's name is what the ad network is told
// and the first part of its analytics points ("ReStartGame_Click").
#include <cstdint>

enum class ADTrigger : int32_t {
  InsertVideo = 0,  // interstitials; never requested as a video
  GameResult = 1,
  ReStartGame = 2,
  GetActor = 3,
  GetShopGold = 4,
  BoxReward = 5,
};
