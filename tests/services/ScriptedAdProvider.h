#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AdProvider.h"

namespace sw::test {

// An ad service whose answers the test gives by hand: every request waits in a list until the
// test answers it, as a real service answers later.
class ScriptedAdProvider : public AdProvider {
 public:
  class Ad : public FullScreenAd {
   public:
    bool CanShowAd() const override { return canShow && !destroyed; }
    void Show(std::function<void()> onReward) override {
      ++shows;
      reward = std::move(onReward);
    }
    void Destroy() override { destroyed = true; }
    // What the service does while the ad is up.
    void Reward() {
      if (reward) reward();
    }
    void Close() {
      canShow = false;
      if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
    }
    bool canShow = true;
    bool destroyed = false;
    int shows = 0;
    std::function<void()> reward;
  };

  struct Load {
    AdFormat format;
    LoadCallback done;
  };

  std::string Name() const override { return "scripted"; }
  void RequestConsentInfoUpdate(ErrorCallback done) override {
    Note("consent update");
    consentUpdate = std::move(done);
  }
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override {
    Note("consent form");
    form = std::move(dismissed);
  }
  bool CanRequestAds() const override { return canRequestAds; }
  void Initialize(std::function<void()> done) override {
    Note("initialize");
    ++initializations;
    initialize = std::move(done);
  }
  std::unique_ptr<BannerAd> CreateBanner(const std::string&) override;
  void LoadAd(AdFormat format, const std::string&, LoadCallback done) override {
    Note("load");
    loads.push_back({format, std::move(done)});
  }

  int LoadCount(AdFormat format) const {
    int n = 0;
    for (auto& l : loads) n += l.format == format;
    return n;
  }
  // Answers the oldest open request of that format; returns the ad (null on failure).
  std::shared_ptr<Ad> Answer(AdFormat format, bool success) {
    for (auto& l : loads) {
      if (l.format != format || !l.done) continue;
      auto done = std::move(l.done);
      l.done = nullptr;
      auto ad = success ? std::make_shared<Ad>() : nullptr;
      done(ad, success ? "" : "no fill");
      return ad;
    }
    return nullptr;
  }
  // Walks the consent chain to a started service.
  void StartAllowed() {
    consentUpdate("");
    form("");
    initialize();
  }

  ErrorCallback consentUpdate;
  ErrorCallback form;
  std::function<void()> initialize;
  bool canRequestAds = true;
  int initializations = 0;
  // When set, every request is noted here too; it may outlive the provider.
  std::shared_ptr<std::vector<std::string>> journal;
  int banners = 0;
  std::vector<Load> loads;

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back("service: " + what);
  }
};

class ScriptedBanner : public BannerAd {
 public:
  void LoadAd() override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

inline std::unique_ptr<BannerAd> ScriptedAdProvider::CreateBanner(const std::string&) {
  ++banners;
  return std::make_unique<ScriptedBanner>();
}

}  // namespace sw::test
