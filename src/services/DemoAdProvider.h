#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "services/AdProvider.h"

namespace sw {

class DemoAdCard;
class DemoConsentForm;

// A local stand-in for an ad service, for desktop builds: loads answer after a simulated delay,
// consent is asked once on a form and remembered in the preference store, and interstitial and
// rewarded ads are full-screen sponsor cards. The cards and the form are app-wide objects, so a
// scene switch does not take them away.
class DemoAdProvider : public AdProvider {
 public:
  // How a headless run answers the consent form: no one is there to click it.
  enum class HeadlessConsent { Accept, Decline, Ask };
  struct Options {
    double loadDelay = 1.5;     // engine seconds from a load request to a loaded ad
    double consentDelay = 0.2;  // engine seconds for the consent update
    float interstitialSeconds = 3;
    float rewardedSeconds = 5;
    HeadlessConsent headlessConsent = HeadlessConsent::Accept;
  };
  static Options& Settings();
  // The remembered answer: 1 ads allowed, 0 refused.
  static constexpr const char* kConsentKey = "PX_DEMO_CONSENT";
  static constexpr const char* kBannerTemplate = "Services/SponsorBanner";

  DemoAdProvider();
  ~DemoAdProvider() override;

  std::string Name() const override { return "demo"; }
  void Update(double dt) override;
  void RequestConsentInfoUpdate(ErrorCallback done) override;
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override;
  bool CanRequestAds() const override { return _canRequestAds; }
  void Initialize(std::function<void()> done) override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
  void LoadAd(AdFormat format, const std::string& unitId, LoadCallback done) override;

  // Calls `fn` after `delay` engine seconds of Update.
  void After(double delay, std::function<void()> fn);
  int LoadRequests(AdFormat format) const { return _loadRequests[static_cast<int>(format)]; }
  // The card or the form on screen, if any.
  DemoAdCard* ShowingCard() const;
  DemoConsentForm* ShowingForm() const;

 private:
  friend class DemoFullScreenAd;
  struct Pending {
    double due;
    uint64_t serial;
    std::function<void()> fire;
  };
  void Answer(bool allowed);

  double _now = 0;
  uint64_t _serial = 0;
  std::vector<Pending> _pending;
  bool _canRequestAds = false;
  int _loadRequests[2] = {0, 0};
  ObjectRef _card;
  ObjectRef _form;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace sw
