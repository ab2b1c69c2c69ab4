/*
 * Passes the game's ad requests to the network wrapper and holds the callback of the current
 * rewarded ad. Init connects the wrapper's events, so it must run before rewards can be reported.
 */
#include "services/PXAds.h"

#include "platform/core/Random.h"

namespace sw {

PXAds::PXAds(std::unique_ptr<AdProvider> provider) : _network(std::move(provider)) {}

void PXAds::Init() {
  // Subscribed before the chain starts: a service may answer at once.
  _network.ActionRewardLoaded = [this] {
    if (ActionLoaded) ActionLoaded();
  };
  _network.ActionRewardFinish = [this](bool success) {
    // A reward callback serves one ad.
    auto finish = std::move(_actionReward);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    _actionReward = nullptr;
    if (finish) finish(success);
  };
  _network.InitAds(true, true, true);
}

bool PXAds::IsRewardReady() { return _network.IsRewardAd(); }

void PXAds::ShowVedio(const std::string&, std::function<void(bool)> _finish) {
  if (_network.IsShowing()) return;
  _actionReward = std::move(_finish);
  if (_network.IsRewardAd()) _network.ShowRewardedAd();
}

bool PXAds::ShowInterstitialAd(float _ran) {
  const float r = Random::Global().Value();
  const bool hit = _ran >= r;
  if (hit && _network.IsInterstitialLoaded()) _network.ShowInterstitial();
  // Reports the draw, not the ad: with `_ran` 0.3, a draw of 0.2 returns true even when nothing is
  // loaded.
  return hit;
}

void PXAds::ShowBanner(bool _is_show) {
  if (_is_show) {
    _network.ShowBanner();
  } else {
    _network.HideBanner();
  }
}

}  // namespace sw
