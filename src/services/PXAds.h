#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/ZKAdNetwork.h"

namespace sw {

// The game's view of ads: rewarded videos with a completion callback, interstitials by chance,
// and the banner.
class PXAds {
 public:
  explicit PXAds(std::unique_ptr<AdProvider> provider);

  // Invoked when a rewarded ad has finished loading; one slot, the last setter wins.
  std::function<void()> ActionLoaded;

  // Starts the ad chain with every format enabled.
  void Init();
  bool IsRewardReady();
  // Shows a rewarded ad when one is ready; `_finish(true)` runs once if the reward is earned.
  // Without a ready ad, or while an ad is showing, nothing happens and `_finish` is never called.
  void ShowVedio(const std::string& _place, std::function<void(bool)> _finish);
  // Draws r in [0, 1]; when `_ran` >= r shows an interstitial if one is loaded. Returns `_ran` >= r.
  bool ShowInterstitialAd(float _ran);
  void ShowBanner(bool _is_show);

  ZKAdNetwork& Network() { return _network; }

 private:
  std::function<void(bool)> _actionReward;
  ZKAdNetwork _network;
};

}  // namespace sw
