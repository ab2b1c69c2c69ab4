#pragma once
#include <functional>
#include <memory>
#include <string>

namespace sw {

// An interstitial or rewarded ad a provider has loaded. Event slots are single callbacks the
// holder sets once the load answered; a missing one is skipped.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  // Covers the screen. `onReward` is called when the player earns the reward (rewarded ads only),
  // before the ad closes.
  virtual void Show(std::function<void()> onReward) = 0;
  // Forgets the ad; its events stay silent from here on.
  virtual void Destroy() = 0;

  std::function<void()> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
};

// A bottom banner across the full screen width.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const std::string& error)> OnBannerAdLoadFailed;
};

enum class AdFormat { Interstitial, Rewarded };

// What the ad wrapper needs of an ad service and its consent step. Answers arrive through the
// callbacks, possibly later (from Update), always on the main thread.
class AdProvider {
 public:
  // An empty error means success.
  using ErrorCallback = std::function<void(const std::string& error)>;
  // Either an ad or a non-empty error.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

  virtual ~AdProvider() = default;
  virtual std::string Name() const = 0;
  // Engine seconds since the last call; simulated delays and shown ads advance here.
  virtual void Update(double /*dt*/) {}

  virtual void RequestConsentInfoUpdate(ErrorCallback done) = 0;
  // Calls `dismissed` once the form was answered, or at once when none is required.
  virtual void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) = 0;
  virtual bool CanRequestAds() const = 0;

  // Honoured by some services only: the app is paused while an ad covers it.
  virtual void SetPauseAppWhileAdShows(bool /*pause*/) {}
  virtual void Initialize(std::function<void()> done) = 0;

  virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
  virtual void LoadAd(AdFormat format, const std::string& unitId, LoadCallback done) = 0;

  // "none" or "demo"; any other name gives "none" and a warning.
  static std::unique_ptr<AdProvider> Create(const std::string& name);
};

}  // namespace sw
