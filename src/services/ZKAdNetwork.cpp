/*
 * Runs the ad service through callbacks: InitAds asks for consent, a form may follow, and
 * MobileAdsInitialize sets _isStarted and begins the first loads. After that, each full-screen ad
 * goes round a cycle of load, show, close and load again, while the availability queries restart a
 * load that failed. The two full-screen formats share _isShowing, so one cannot open over the
 * other. Every callback given to the provider that uses this object checks AliveCheck before it
 * touches a member.
 */
#include "services/ZKAdNetwork.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"

namespace sw {
namespace {

// Adds the step name to the fields and writes them to the engine's trace; without a running engine
// it does nothing.
void TraceAds(const char* step, nlohmann::json fields = nlohmann::json::object()) {
  if (Engine* engine = Engine::TryGet()) {
    fields["step"] = step;
    engine->GetTrace().Write("ads", fields);
  }
}

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

ZKAdNetwork::Ids& ZKAdNetwork::AccountIds() {
  static Ids ids;
  return ids;
}

ZKAdNetwork::ZKAdNetwork(std::unique_ptr<AdProvider> provider) : _provider(std::move(provider)) {}

// The flag drops before the ads are destroyed, so a close handler fired by Destroy cannot start a
// new load on an object that is going away.
ZKAdNetwork::~ZKAdNetwork() {
  *_alive = false;
  if (interstitial) interstitial->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  if (bannerView) bannerView->Destroy();
}

// The callbacks hold a bare this pointer, so they need a token that outlives the object. The weak
// pointer expires with the member, and the flag covers the time while the destructor is still
// running.
std::function<bool()> ZKAdNetwork::AliveCheck() const {
  std::weak_ptr<bool> alive = _alive;
  return [alive] {
    auto a = alive.lock();
    return a && *a;
  };
}

void ZKAdNetwork::InitAds(bool _banner, bool _inters, bool _reward) {
  // Stored before the request, because the provider may answer inside the call and the first loads
  // read these switches.
  _isEnableBanner = _banner;
  _isEnableInters = _inters;
  _isEnableReward = _reward;
  TraceAds("consent", {{"provider", _provider->Name()}});
  auto isAlive = AliveCheck();
  _provider->RequestConsentInfoUpdate([this, isAlive](const std::string& error) {
    if (isAlive()) OnConsentInfoUpdated(error);
  });
}

void ZKAdNetwork::OnConsentInfoUpdated(const std::string& consentError) {
  if (!consentError.empty()) {
    Log::Info("consent update failed: " + consentError);
    MobileAdsInitialize();
    return;
  }
  auto isAlive = AliveCheck();
  _provider->LoadAndShowConsentFormIfRequired([this, isAlive](const std::string& formError) {
    if (!isAlive()) return;
    // The chain stops only when the form ends without an error and CanRequestAds is false;
    // _isStarted then stays false, and the loads and queries go on refusing.
    if (!formError.empty() || _provider->CanRequestAds()) {
      MobileAdsInitialize();
    } else {
      TraceAds("refused");
    }
  });
}

void ZKAdNetwork::MobileAdsInitialize() {
  _provider->SetPauseAppWhileAdShows(true);
  auto isAlive = AliveCheck();
  _provider->Initialize([this, isAlive] {
    // A second start answer is dropped, so the first loads are not repeated. The flag must be set
    // before the three calls below, since each returns at once without it.
    if (!isAlive() || _isStarted) return;
    _isStarted = true;
    TraceAds("started");
    InitBanner();
    InitInterstitial();
    InitialRewardAd();
  });
}

// Replaces any banner already held; the old one is destroyed before the new one is created.
void ZKAdNetwork::InitBanner() {
  if (!_isStarted || !_isEnableBanner) return;
  if (bannerView) bannerView->Destroy();
  bannerView = _provider->CreateBanner(AccountIds().BANNER_ID);
  bannerView->OnBannerAdLoadFailed = [](const std::string& error) { Log::Info("banner load failed:" + error); };
  bannerView->LoadAd();
}

// True means that a banner object exists, not that its ad has loaded. A missing banner is created
// on demand, and with banners switched off the answer stays false.
bool ZKAdNetwork::IsBannerReady() {
  if (!_isStarted) return false;
  if (!bannerView) InitBanner();
  return bannerView != nullptr;
}

void ZKAdNetwork::ShowBanner() {
  if (!_isStarted) return;
  if (bannerView) {
    bannerView->Show();
  } else {
    InitBanner();
  }
}

void ZKAdNetwork::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void ZKAdNetwork::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void ZKAdNetwork::InitInterstitial() {
  if (!_isStarted || !_isEnableInters || _isLoadingInters) return;
  // Raised before LoadAd, so that an answer given inside the call still finds it set and clears
  // it.
  _isLoadingInters = true;
  // The held ad is given up before the load, so a failed load leaves none; the rewarded format
  // keeps its old ad until a new one arrives.
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  auto isAlive = AliveCheck();
  _provider->LoadAd(AdFormat::Interstitial, AccountIds().INTERSTITIAL_ID,
                    [this, isAlive](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                      if (!isAlive()) return;
                      _isLoadingInters = false;
                      if (!ad || !error.empty()) return;  // the next query tries again
                      interstitial = std::move(ad);
                      interstitial->OnAdFullScreenContentClosed = [this, isAlive] {
                        if (!isAlive()) return;
                        ShowEnded();
                        InitInterstitial();
                      };
                      interstitial->OnAdFullScreenContentFailed = [this, isAlive](const std::string&) {
                        if (!isAlive()) return;
                        ShowEnded();
                        InitInterstitial();
                      };
                      TraceAds("loaded", {{"format", FormatName(AdFormat::Interstitial)}});
                    });
}

// Meant to be asked repeatedly: the call that finds no usable ad starts a load and answers false,
// and a later call answers true once the ad has come. Loading during a show would destroy the
// interstitial on screen.
bool ZKAdNetwork::IsInterstitialLoaded() {
  if (!_isEnableInters || !_isStarted) return false;
  if (interstitial && interstitial->CanShowAd()) return true;
  // None held, or one that cannot show any more: a new load, unless an ad covers the screen.
  if (!_isShowing) InitInterstitial();
  return false;
}

void ZKAdNetwork::ShowInterstitial() {
  if (!interstitial || _isShowing || !interstitial->CanShowAd()) return;
  // Set before Show, so that a failure reported inside the call is able to clear it again through
  // ShowEnded.
  _isShowing = true;
  TraceAds("show", {{"format", FormatName(AdFormat::Interstitial)}});
  interstitial->Show(nullptr);
}

void ZKAdNetwork::InitialRewardAd() {
  if (!_isStarted || !_isEnableReward || _isLoadingReward) return;
  _isLoadingReward = true;
  auto isAlive = AliveCheck();
  _provider->LoadAd(AdFormat::Rewarded, AccountIds().REWARD_ID,
                    [this, isAlive](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                      if (!isAlive()) return;
                      _isLoadingReward = false;
                      if (!ad || !error.empty()) return;
                      if (rewardedAd) rewardedAd->Destroy();
                      rewardedAd = std::move(ad);
                      // The handlers go on before ActionRewardLoaded runs, so a listener that
                      // shows the ad at once still gets its close handled and the next load
                      // started.
                      RegisterEventHandlers(*rewardedAd);
                      TraceAds("loaded", {{"format", FormatName(AdFormat::Rewarded)}});
                      if (ActionRewardLoaded) ActionRewardLoaded();
                    });
}

bool ZKAdNetwork::IsRewardAd() {
  if (!_isEnableReward || !_isStarted) return false;
  if (rewardedAd && rewardedAd->CanShowAd()) return true;
  // None held, or a spent one whose reload failed: a new load, whatever happened before,
  // unless an ad covers the screen (its close asks for the next one).
  if (!_isShowing) InitialRewardAd();
  return false;
}

void ZKAdNetwork::ShowRewardedAd() {
  if (!rewardedAd || _isShowing || !rewardedAd->CanShowAd()) return;
  _isShowing = true;
  TraceAds("show", {{"format", FormatName(AdFormat::Rewarded)}});
  auto isAlive = AliveCheck();
  // One reward per ad shown, whatever the service reports.
  auto granted = std::make_shared<bool>(false);
  // The flag is shared on the heap because copies of this callback must see the same value.
  // ActionRewardFinish is only ever passed true; an ad closed without a reward does not call it.
  rewardedAd->Show([this, isAlive, granted] {
    if (!isAlive() || *granted) return;
    *granted = true;
    TraceAds("reward");
    if (ActionRewardFinish) ActionRewardFinish(true);
  });
}

void ZKAdNetwork::RegisterEventHandlers(FullScreenAd& ad) {
  auto isAlive = AliveCheck();
  ad.OnAdPaid = nullptr;
  ad.OnAdImpressionRecorded = nullptr;
  ad.OnAdClicked = nullptr;
  ad.OnAdFullScreenContentOpened = nullptr;
  ad.OnAdFullScreenContentClosed = [this, isAlive] {
    if (!isAlive()) return;
    ShowEnded();
    InitialRewardAd();
  };
  ad.OnAdFullScreenContentFailed = [this, isAlive](const std::string&) {
    if (!isAlive()) return;
    ShowEnded();
    InitialRewardAd();
  };
}

void ZKAdNetwork::ResumeAds() {
  ShowBanner();
  // Asked for its side effect: it starts a load when no usable interstitial is held. The answer is
  // not needed.
  IsInterstitialLoaded();
}

// The banner is hidden but kept, so ResumeAds can show the same one again.
void ZKAdNetwork::DisableAds() { HideBanner(); }

void ZKAdNetwork::Update(double dt) { _provider->Update(dt); }

void ZKAdNetwork::ShowEnded() {
  // Makes the end of a show count once, even if an ad reports both a failure and a close.
  if (!_isShowing) return;
  _isShowing = false;
  TraceAds("closed");
}

}  // namespace sw
