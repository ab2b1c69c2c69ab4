/*
 * Checks the ad wrapper and the PXAds layer above it against a scripted service that keeps its
 * callbacks until a test fires them. That lets a test stop between consent update, consent form,
 * service start, load, show and close, and count the requests made so far. The usual path is
 * InitAds, then StartAllowed to take the chain through to its first loads, then Answer to finish
 * one load with an ad or a failure. The returned ad is then driven by Reward and Close. One
 * provider variant answers inside the call instead.
 */
#include <gtest/gtest.h>

#include "ScriptedAdProvider.h"
#include "platform/core/Random.h"
#include "services/PXAds.h"
#include "services/ZKAdNetwork.h"

namespace sw::test {
namespace {

// The network owns the provider, so the raw pointer is good only while the network lives.
struct Chain {
  std::unique_ptr<ZKAdNetwork> network;
  ScriptedAdProvider* provider;
};

Chain MakeChain() {
  auto provider = std::make_unique<ScriptedAdProvider>();
  // The pointer must be taken before the move, which leaves the unique_ptr empty.
  ScriptedAdProvider* raw = provider.get();
  return {std::make_unique<ZKAdNetwork>(std::move(provider)), raw};
}

// The two error texts are handed to the callbacks, canRequestAds is what the service answers, and
// started is the expected outcome. Either error still starts the service although canRequestAds is
// false; without an error canRequestAds decides.
struct ConsentCase {
  const char* name;
  std::string updateError;
  std::string formError;
  bool canRequestAds;
  bool started;
};

TEST(ZKAdNetworkTest, ConsentOutcomesDecideWhetherTheServiceStarts) {
  const ConsentCase cases[] = {
      {"update failed", "offline", "", false, true},
      {"form failed", "", "form error", false, true},
      {"ads allowed", "", "", true, true},
      {"ads refused", "", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [network, provider] = MakeChain();
    provider->canRequestAds = c.canRequestAds;
    network->InitAds(true, true, true);
    ASSERT_TRUE(provider->consentUpdate);
    provider->consentUpdate(c.updateError);
    if (c.updateError.empty()) {
      ASSERT_TRUE(provider->form);
      provider->form(c.formError);
    } else {
      EXPECT_FALSE(provider->form) << "a failed update goes straight to the start";
    }
    EXPECT_EQ(provider->initializations, c.started ? 1 : 0);
    // Finishes the start where one was requested. The refused case leaves no callback, and calling
    // an empty std::function would throw.
    if (provider->initialize) provider->initialize();
    EXPECT_EQ(network->IsStarted(), c.started);
    // The start loads the banner and one ad of each format; a refused chain loads nothing, ever.
    EXPECT_EQ(provider->banners, c.started ? 1 : 0);
    EXPECT_EQ(provider->LoadCount(AdFormat::Interstitial), c.started ? 1 : 0);
    EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), c.started ? 1 : 0);
    EXPECT_FALSE(network->IsRewardAd());
    EXPECT_FALSE(network->IsInterstitialLoaded());
    // Counted again because a query can itself ask for a load: here it must not, either while one
    // is outstanding or after a refusal.
    EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), c.started ? 1 : 0);
  }
}

TEST(ZKAdNetworkTest, QueriesBeforeTheStartAnswerFalseAndLoadNothing) {
  auto [network, provider] = MakeChain();
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_FALSE(network->IsInterstitialLoaded());
  EXPECT_FALSE(network->IsBannerReady());
  network->InitAds(true, true, true);
  // The update succeeds but the form stays open, so the chain has not reached the start and a
  // query must not load early.
  provider->consentUpdate("");
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_TRUE(provider->loads.empty());
  EXPECT_EQ(provider->banners, 0);
}

TEST(ZKAdNetworkTest, OneOutstandingLoadPerFormatAndAFailureRetriesOnTheNextQuery) {
  auto [network, provider] = MakeChain();
  int loaded = 0;
  network->ActionRewardLoaded = [&] { ++loaded; };
  network->InitAds(true, true, true);
  provider->StartAllowed();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(network->IsRewardAd());
    EXPECT_FALSE(network->IsInterstitialLoaded());
  }
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 1);
  EXPECT_EQ(provider->LoadCount(AdFormat::Interstitial), 1);
  EXPECT_TRUE(network->IsLoadingReward());

  // The failure clears the loading state without asking again. The count stays 1 until the next
  // query raises it to 2, which keeps a failing service from being asked in a loop.
  provider->Answer(AdFormat::Rewarded, false);
  EXPECT_FALSE(network->IsLoadingReward());
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 1) << "a failed load is not retried by itself";
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 2);

  provider->Answer(AdFormat::Rewarded, true);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(network->IsRewardAd());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 2) << "a held ad asks for no new one";
}

TEST(ZKAdNetworkTest, ARewardIsGrantedOncePerShownAdAndClosingLoadsTheNextAd) {
  auto [network, provider] = MakeChain();
  std::vector<bool> finished;
  network->ActionRewardFinish = [&](bool ok) { finished.push_back(ok); };
  network->InitAds(true, true, true);
  provider->StartAllowed();
  auto ad = provider->Answer(AdFormat::Rewarded, true);
  ASSERT_TRUE(ad);

  network->ShowRewardedAd();
  EXPECT_TRUE(network->IsShowing());
  network->ShowRewardedAd();
  EXPECT_EQ(ad->shows, 1) << "a second show while one is up does nothing";
  ad->Reward();
  ad->Reward();
  EXPECT_EQ(finished, std::vector<bool>{true});

  ad->Close();
  EXPECT_FALSE(network->IsShowing());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 2) << "the next ad is asked for at once";
  // For a rewarded ad the old object is checked as destroyed once its replacement has arrived,
  // while an interstitial is checked right after its close.
  auto next = provider->Answer(AdFormat::Rewarded, true);
  EXPECT_TRUE(ad->destroyed) << "the new ad replaces the old one";
  EXPECT_TRUE(network->IsRewardAd());
  (void)next;
}

// A spent ad whose reload failed must not stand in for a ready one for the rest of the run.
TEST(ZKAdNetworkTest, AfterAShownAdAndAFailedReloadTheNextQueryLoadsAgain) {
  auto [network, provider] = MakeChain();
  network->InitAds(true, true, true);
  provider->StartAllowed();
  auto ad = provider->Answer(AdFormat::Rewarded, true);
  auto inters = provider->Answer(AdFormat::Interstitial, true);
  network->ShowRewardedAd();
  ad->canShow = false;  // spent while it is up
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 1) << "no load while the ad is up";
  ad->Close();
  // Rewarded loads so far: 1 from the start, 2 from the close. This failure leaves none
  // outstanding, so the next query makes it 3.
  provider->Answer(AdFormat::Rewarded, false);
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 3) << "the query asks for a new ad";
  EXPECT_FALSE(network->IsRewardAd());
  EXPECT_EQ(provider->LoadCount(AdFormat::Rewarded), 3) << "one outstanding load at a time";
  provider->Answer(AdFormat::Rewarded, true);
  EXPECT_TRUE(network->IsRewardAd());

  // An interstitial that can no longer show is replaced the same way.
  inters->canShow = false;
  EXPECT_FALSE(network->IsInterstitialLoaded());
  EXPECT_EQ(provider->LoadCount(AdFormat::Interstitial), 2);
  provider->Answer(AdFormat::Interstitial, true);
  EXPECT_TRUE(network->IsInterstitialLoaded());
}

// A viewer who closes early causes no callback, not even one with false, so a caller cannot wait
// for ActionRewardFinish to learn that the ad ended.
TEST(ZKAdNetworkTest, ClosingWithoutTheRewardCallsNothing) {
  auto [network, provider] = MakeChain();
  int finished = 0;
  network->ActionRewardFinish = [&](bool) { ++finished; };
  network->InitAds(true, true, true);
  provider->StartAllowed();
  auto ad = provider->Answer(AdFormat::Rewarded, true);
  network->ShowRewardedAd();
  ad->Close();
  EXPECT_EQ(finished, 0);
}

TEST(ZKAdNetworkTest, AnInterstitialIsReplacedAfterEachShow) {
  auto [network, provider] = MakeChain();
  network->InitAds(true, true, true);
  provider->StartAllowed();
  auto first = provider->Answer(AdFormat::Interstitial, true);
  ASSERT_TRUE(network->IsInterstitialLoaded());
  network->ShowInterstitial();
  EXPECT_EQ(first->shows, 1);
  first->Close();
  EXPECT_TRUE(first->destroyed);
  EXPECT_EQ(provider->LoadCount(AdFormat::Interstitial), 2);
  EXPECT_FALSE(network->IsInterstitialLoaded()) << "loading, none held";
  EXPECT_EQ(provider->LoadCount(AdFormat::Interstitial), 2);
}

TEST(ZKAdNetworkTest, AnswersAfterTheWrapperIsGoneAreIgnored) {
  // What the owner and the service see is kept outside both, which die with the wrapper.
  auto seen = std::make_shared<std::vector<std::string>>();
  auto provider = std::make_unique<ScriptedAdProvider>();
  provider->journal = seen;
  auto network = std::make_unique<ZKAdNetwork>(std::move(provider));
  auto* scripted = static_cast<ScriptedAdProvider*>(&network->Provider());
  network->ActionRewardLoaded = [seen] { seen->push_back("owner: loaded"); };
  network->InitAds(true, true, true);
  // Copied now because the provider dies with the network, and scripted dangles after the reset.
  auto update = scripted->consentUpdate;
  scripted->StartAllowed();
  ASSERT_EQ(scripted->LoadCount(AdFormat::Rewarded), 1);
  // The start asks for one ad of each format. The test does not rely on their order: if the last
  // load is not the rewarded one, the first is.
  auto rewardAnswer = scripted->loads.back().format == AdFormat::Rewarded ? scripted->loads.back().done
                                                                          : scripted->loads.front().done;
  // Drops the entries of the normal start, so what remains can only come from the late answers.
  seen->clear();
  // Answers that outlived the wrapper: a late consent update and a late rewarded load.
  network.reset();
  update("");
  rewardAnswer(std::make_shared<ScriptedAdProvider::Ad>(), "");
  EXPECT_EQ(*seen, std::vector<std::string>{}) << "neither the owner nor the service hears of them";
}

// A service that answers every request at once, on the caller's stack.
class ImmediateAdProvider : public ScriptedAdProvider {
 public:
  // The answer comes before the request returns, so the wrapper must set up its own state before
  // calling the service. Otherwise its later bookkeeping would overwrite the finished result.
  void RequestConsentInfoUpdate(ErrorCallback done) override { done(""); }
  void LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) override { dismissed(""); }
  void Initialize(std::function<void()> done) override { done(); }
  void LoadAd(AdFormat, const std::string&, LoadCallback done) override { done(std::make_shared<Ad>(), ""); }
};

// ActionLoaded is set before Init because the consent, the start and the loads all run to their
// end inside that one call.
TEST(PXAdsInitTest, AServiceThatAnswersAtOnceStillReportsTheFirstLoad) {
  PXAds ads(std::make_unique<ImmediateAdProvider>());
  int loaded = 0;
  ads.ActionLoaded = [&] { ++loaded; };
  ads.Init();
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ads.IsRewardReady());
}

// PXAds over the same scripted service.
class PXAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::Global().Seed(3);
    auto provider = std::make_unique<ScriptedAdProvider>();
    provider_ = provider.get();
    ads_ = std::make_unique<PXAds>(std::move(provider));
    ads_->Init();
    // Leaves the first loads outstanding, so a test can still set its callbacks before it answers
    // them.
    provider_->StartAllowed();
  }
  ScriptedAdProvider* provider_ = nullptr;
  std::unique_ptr<PXAds> ads_;
};

// A request without a ready ad is dropped, not queued: the ad that arrives later is not shown and
// the callback is not kept.
TEST_F(PXAdsTest, ShowVedioWithoutAReadyAdNeverCallsBack) {
  int calls = 0;
  ads_->ShowVedio("life", [&](bool) { ++calls; });
  auto ad = provider_->Answer(AdFormat::Rewarded, true);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->shows, 0);
  EXPECT_EQ(calls, 0);
}

// The second request must not replace the stored callback, or the reward earned for life would be
// paid to pet.
TEST_F(PXAdsTest, ShowVedioWhileAnAdIsUpKeepsTheFirstCallback) {
  int loaded = 0;
  ads_->ActionLoaded = [&] { ++loaded; };
  auto ad = provider_->Answer(AdFormat::Rewarded, true);
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(ads_->IsRewardReady());
  std::vector<std::string> rewarded;
  ads_->ShowVedio("life", [&](bool ok) { rewarded.push_back(ok ? "life" : "life-failed"); });
  ads_->ShowVedio("pet", [&](bool) { rewarded.push_back("pet"); });
  ad->Reward();
  ad->Close();
  EXPECT_EQ(rewarded, std::vector<std::string>{"life"});
  EXPECT_EQ(ad->shows, 1);
}

// The result tells whether the draw was won, not whether an ad appeared: the first call returns
// true with nothing loaded.
TEST_F(PXAdsTest, ShowInterstitialAdByChance) {
  // 1 always wins the draw but shows only a loaded ad.
  EXPECT_TRUE(ads_->ShowInterstitialAd(1));
  auto ad = provider_->Answer(AdFormat::Interstitial, true);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->shows, 0);
  // 0 wins only on a draw of exactly 0.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(ads_->ShowInterstitialAd(0));
  EXPECT_EQ(ad->shows, 0);
  EXPECT_TRUE(ads_->ShowInterstitialAd(1));
  EXPECT_EQ(ad->shows, 1);
}

}  // namespace
}  // namespace sw::test
