/*
 * Fails each load with the same error from inside the call itself, so a banner's failure handler
 * must be set before LoadAd; its other methods do nothing.
 */
#include "services/NoAdProvider.h"

namespace sw {
namespace {

class NoBanner : public BannerAd {
 public:
  void LoadAd() override {
    if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(NoAdProvider::kNoService);
  }
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

}  // namespace

std::unique_ptr<BannerAd> NoAdProvider::CreateBanner(const std::string&) { return std::make_unique<NoBanner>(); }

void NoAdProvider::LoadAd(AdFormat, const std::string&, LoadCallback done) { done(nullptr, kNoService); }

}  // namespace sw
