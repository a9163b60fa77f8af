/*
 * Holds the one ad network of the process and swaps it on request. Ads() reaches it through a
 * function-local static that starts as a do-nothing network, so callers need no null check.
 * InstallAds replaces it, and a reset callback enrolled on first use puts the default back.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/base/RunWide.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Stands in until a network is installed (tools, tests): no video, no interstitial.
class NoAdNetwork final : public AdNetwork {
 public:
  void Init(const std::string&) override {}
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowRewardedVideo(const std::string& placement) override {
    log::Debug("ads: no network for placement {}", placement);
    // The failure is raised inside the call itself, so a listener must be ready for it before
    // ShowRewardedVideo returns.
    if (auto* l = rewardedVideoListener()) l->OnRewardedVideoAdShowFailed("no ad network");
  }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override {}
  void LoadInterstitial() override {}
  void LoadBanner(BannerSize, BannerPosition) override {}
  void HideBanner() override {}
  void OnApplicationPause(bool) override {}
};

std::unique_ptr<AdNetwork>& Installed() {
  static std::unique_ptr<AdNetwork> network = std::make_unique<NoAdNetwork>();
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallAds(nullptr); });
  return network;
}

}  // namespace

// Don't keep this reference across InstallAds, which destroys the network it refers to.
AdNetwork& Ads() { return *Installed(); }

void InstallAds(std::unique_ptr<AdNetwork> network) {
  // Read before the swap, because the old network holds the pointer and is destroyed by the
  // assignment.
  RewardedVideoListener* listener = Installed()->rewardedVideoListener();
  Installed() = network ? std::move(network) : std::make_unique<NoAdNetwork>();
  Installed()->SetRewardedVideoListener(listener);  // the adapter keeps hearing the new network
}

}  // namespace engine
