#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/AdProvider.h"

namespace sw {

// The wrapper over the ad service: the consent and start-up chain, the banner, and one
// interstitial and one rewarded ad held at a time, with at most one outstanding load per format.
// Nothing is loaded, and the availability queries answer false, until the chain has completed
// with ads allowed.
class ZKAdNetwork {
 public:
  // Issued by the ad network for this app.
  struct Ids {
    std::string APP_ID = "spinward-demo-app";
    std::string BANNER_ID = "spinward-demo-banner";
    std::string INTERSTITIAL_ID = "spinward-demo-interstitial";
    std::string REWARD_ID = "spinward-demo-rewarded";
  };
  static Ids& AccountIds();

  explicit ZKAdNetwork(std::unique_ptr<AdProvider> provider);
  ~ZKAdNetwork();
  ZKAdNetwork(const ZKAdNetwork&) = delete;
  ZKAdNetwork& operator=(const ZKAdNetwork&) = delete;

  // The start-up chain: consent update, consent form when required, then the SDK start.
  void InitAds(bool _banner, bool _inters, bool _reward);
  void OnConsentInfoUpdated(const std::string& consentError);
  void MobileAdsInitialize();

  void InitBanner();
  bool IsBannerReady();
  void ShowBanner();
  void HideBanner();
  void DestroyBannerAd();

  void InitInterstitial();
  bool IsInterstitialLoaded();
  void ShowInterstitial();

  void InitialRewardAd();
  bool IsRewardAd();
  void ShowRewardedAd();
  void RegisterEventHandlers(FullScreenAd& ad);

  void ResumeAds();
  void DisableAds();

  // Advances the provider (its simulated delays and shown ads).
  void Update(double dt);

  // The chain completed with ads allowed.
  bool IsStarted() const { return _isStarted; }
  // An interstitial or rewarded ad covers the screen.
  bool IsShowing() const { return _isShowing; }
  bool IsLoadingInters() const { return _isLoadingInters; }
  bool IsLoadingReward() const { return _isLoadingReward; }
  AdProvider& Provider() { return *_provider; }

  std::function<void()> ActionRewardLoaded;
  std::function<void(bool)> ActionRewardFinish;

 private:
  void ShowEnded();
  // False once the wrapper is gone: late answers of the service do nothing.
  std::function<bool()> AliveCheck() const;

  std::unique_ptr<AdProvider> _provider;
  std::unique_ptr<BannerAd> bannerView;
  std::shared_ptr<FullScreenAd> interstitial;
  std::shared_ptr<FullScreenAd> rewardedAd;
  bool _isLoadingInters = false;
  bool _isLoadingReward = false;
  bool _isEnableBanner = false;
  bool _isEnableInters = false;
  bool _isEnableReward = false;
  bool _isStarted = false;
  bool _isShowing = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace sw
