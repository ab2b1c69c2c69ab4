#pragma once
#include "services/AdProvider.h"

namespace sw {

// A platform without an ad service: the start-up chain completes, but every load fails, so no
// ad is ever ready.
class NoAdProvider : public AdProvider {
 public:
  static constexpr const char* kNoService = "no ad service on this platform";

  std::string Name() const override { return "none"; }
  void RequestConsentInfoUpdate(ErrorCallback done) override { done(""); }
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override { dismissed(""); }
  bool CanRequestAds() const override { return true; }
  void Initialize(std::function<void()> done) override { done(); }
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
  void LoadAd(AdFormat format, const std::string& unitId, LoadCallback done) override;
};

}  // namespace sw
