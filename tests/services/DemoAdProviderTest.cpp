/*
 * Drives the demo ad provider through PXSDK on a headless engine and checks what a player meets:
 * the consent form, the countdown cards and the banner. The provider name and its settings are put
 * in place before a test first calls PXSDK::Instance() on an engine, and engine time is then
 * advanced by hand until the wanted state appears. Demo() reaches past the ad network to the
 * concrete provider, which hands out the card or form on screen and counts load requests. Consent
 * answers live in the preference store, so they survive a StartEngine() relaunch within one test.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"
#include "services/DemoAdCard.h"
#include "services/DemoConsentForm.h"
#include "shell/ZKPrefsX.h"

namespace sw::test {
namespace {

class DemoAdProviderTest : public ServicesFixture {
 protected:
  // The base SetUp() puts the settings back to their defaults, provider "none" included, so the
  // demo choice and the short times have to be set after it.
  void SetUp() override {
    ServicesFixture::SetUp();
    PXSDK::SetProviderName("demo");
    DemoAdProvider::Settings().loadDelay = 1.0;
    DemoAdProvider::Settings().rewardedSeconds = 2;
    DemoAdProvider::Settings().interstitialSeconds = 1;
    // The countdown texts compared below are English literals, so the language is pinned rather
    // than left to the machine.
    PXSDK::Settings().Language = [] { return SystemLanguage::English; };
  }
  // A fresh services object over this engine, its chain run until ads are ready.
  PXSDK* StartedSdk() {
    PXSDK* sdk = PXSDK::Instance();
    // EXPECT_TRUE and not ASSERT_TRUE, because gtest's fatal assertions cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(RunUntil([&] { return sdk->ADS.Network().IsStarted(); }, 2));
    return sdk;
  }
  // The cast is unchecked and holds only while the provider name is "demo". StartEngine() leaves
  // the settings alone, so it also holds after a relaunch.
  DemoAdProvider& Demo(PXSDK* sdk) { return static_cast<DemoAdProvider&>(sdk->ADS.Network().Provider()); }
  // The path starts below the screen's own object, as in "Dim/Card/Close". Gives null when the
  // object or its button is missing.
  static UiButton* Button(Component* screen, std::string_view path) {
    SceneObject* object = screen->Object().FindPath(path);
    return object ? object->GetComponent<UiButton>() : nullptr;
  }
};

TEST_F(DemoAdProviderTest, ARewardedAdLoadsAfterTheDelayAndRewardsOnlyACompletedCountdown) {
  PXSDK* sdk = StartedSdk();
  int loaded = 0;
  sdk->ADS.ActionLoaded = [&] { ++loaded; };
  EXPECT_FALSE(sdk->ADS.IsRewardReady());
  // Half of the 1.0 s loadDelay. The RunUntil below allows one more second, enough for the other
  // half.
  engine().RunSeconds(0.5);
  EXPECT_FALSE(sdk->ADS.IsRewardReady()) << "the load takes its simulated time";
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 1));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Demo(sdk).LoadRequests(AdFormat::Rewarded), 1);

  std::vector<bool> rewards;
  sdk->ADS.ShowVedio("life", [&](bool ok) { rewards.push_back(ok); });
  DemoAdCard* card = Demo(sdk).ShowingCard();
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->Rewarded());
  Canvas::Hit hit;
  // The point lies near a corner, away from the card's panel, so the hit has to be the backdrop,
  // which keeps taps from reaching the game behind the ad.
  ASSERT_TRUE(card->Object().GetComponent<Canvas>()->Raycast({20, 20}, hit)) << "the card covers the screen";
  EXPECT_EQ(hit.graphic->Object().Name(), "Dim");
  auto* countdown = card->countdown.Get();
  ASSERT_TRUE(countdown);
  // The countdown starts at rewardedSeconds = 2 and its text rounds up: after 0.5 s, 1.5 s remain
  // and it reads 2; after 1.5 s, 0.5 s remain and it reads 1.
  engine().RunSeconds(0.5);
  EXPECT_EQ(countdown->text, "Reward in 2 s");
  engine().RunSeconds(1);
  EXPECT_EQ(countdown->text, "Reward in 1 s");
  EXPECT_TRUE(rewards.empty()) << "no reward before the countdown completes";
  ASSERT_TRUE(RunUntil([&] { return card->Completed(); }, 2));
  // The reward comes as the countdown completes, with the card still open. The size check after
  // the close shows that closing does not pay a second time.
  EXPECT_EQ(rewards, std::vector<bool>{true});
  EXPECT_EQ(countdown->text, "Reward earned!");

  UiButton* close = Button(card, "Dim/Card/Close");
  ASSERT_TRUE(close);
  close->Click();
  engine().RunFrames(1);
  EXPECT_FALSE(Demo(sdk).ShowingCard());
  EXPECT_FALSE(sdk->ADS.Network().IsShowing());
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_EQ(Demo(sdk).LoadRequests(AdFormat::Rewarded), 2) << "the next ad is asked for on close";
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 2));
  EXPECT_EQ(loaded, 2);
}

TEST_F(DemoAdProviderTest, ClosingARewardedCardEarlyForfeitsTheReward) {
  PXSDK* sdk = StartedSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 2));
  // Counts calls whatever their argument, so a forfeited ad must not call back at all, not even
  // with false.
  int rewards = 0;
  sdk->ADS.ShowVedio("pet", [&](bool) { ++rewards; });
  DemoAdCard* card = Demo(sdk).ShowingCard();
  ASSERT_TRUE(card);
  engine().RunSeconds(0.5);
  // A player's tap on the close button.
  auto& events = engine().AddSystem<UiEventSystem>();
  auto* rect = Button(card, "Dim/Card/Close")->Object().GetComponent<UiRect>();
  // The button's centre is turned into screen coordinates and tapped through the event system, so
  // this also proves that a pointer can reach the button, which a direct Click() would not.
  const Vec2 tap = rect->LocalToScreen(rect->Rect().Center());
  events.Dispatch(PointerEvent{PointerPhase::Down, tap, 1});
  events.Dispatch(PointerEvent{PointerPhase::Up, tap, 1});
  // Longer than the whole 2 s countdown, so a reward still ticking after the early close would
  // show up here.
  engine().RunSeconds(3);
  EXPECT_FALSE(Demo(sdk).ShowingCard());
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(sdk->ADS.Network().IsShowing());

  // The next ad's reward goes to the next caller only.
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 2));
  int second = 0;
  sdk->ADS.ShowVedio("pet", [&](bool) { ++second; });
  // Runs past the 2 s countdown without closing the card. The first caller's count staying at 0
  // shows its callback was dropped and not kept for the next ad.
  engine().RunSeconds(2.5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(DemoAdProviderTest, AnInterstitialCardClosesOnlyAfterItsCountdown) {
  PXSDK* sdk = StartedSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.Network().IsInterstitialLoaded(); }, 2));
  EXPECT_TRUE(sdk->ADS.ShowInterstitialAd(1));
  DemoAdCard* card = Demo(sdk).ShowingCard();
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->Rewarded());
  UiButton* close = Button(card, "Dim/Card/Close");
  // Unlike a rewarded card, this one cannot be left early. Both ways are tried during the 1 s
  // countdown, the disabled button and a direct Close(), so the card itself must refuse and not
  // only its button.
  EXPECT_FALSE(close->Interactable());
  close->Click();
  card->Close();
  engine().RunFrames(1);
  EXPECT_TRUE(Demo(sdk).ShowingCard()) << "still counting down";
  ASSERT_TRUE(RunUntil([&] { return close->Interactable(); }, 2));
  close->Click();
  engine().RunFrames(1);
  EXPECT_FALSE(Demo(sdk).ShowingCard());
  EXPECT_EQ(Demo(sdk).LoadRequests(AdFormat::Interstitial), 2);
}

TEST_F(DemoAdProviderTest, TheCardOutlivesASceneSwitch) {
  PXSDK* sdk = StartedSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 2));
  sdk->ADS.ShowVedio("life", [](bool) {});
  ASSERT_TRUE(Demo(sdk).ShowingCard());
  engine().Scenes().CreateScene("Next");
  engine().Scenes().SetActive("Next");
  engine().Scenes().UnloadAsync("Test");
  // The unload is asynchronous, so a few frames pass first. The assertion that "Test" is gone
  // gives the last check its meaning: the card was opened while that scene was active.
  engine().RunFrames(3);
  ASSERT_FALSE(engine().Scenes().Find("Test"));
  EXPECT_TRUE(Demo(sdk).ShowingCard());
}

TEST_F(DemoAdProviderTest, ConsentIsAskedOnceAndRemembered) {
  // Makes a headless run show the form instead of answering by itself; it has to be set before the
  // services start.
  DemoAdProvider::Settings().headlessConsent = DemoAdProvider::HeadlessConsent::Ask;
  PXSDK* sdk = PXSDK::Instance();
  ASSERT_TRUE(RunUntil([&] { return Demo(sdk).ShowingForm() != nullptr; }, 2));
  DemoConsentForm* form = Demo(sdk).ShowingForm();
  auto* body = form->body.Get();
  ASSERT_TRUE(body);
  EXPECT_NE(body->text.find("ads"), std::string::npos) << body->text;
  Button(form, "Dim/Panel/Decline")->Click();
  // Well past the 1.0 s loadDelay, so a load begun in spite of the refusal would have had time to
  // finish.
  engine().RunSeconds(3);
  EXPECT_FALSE(Demo(sdk).ShowingForm());
  EXPECT_FALSE(sdk->ADS.Network().IsStarted());
  EXPECT_FALSE(sdk->ADS.IsRewardReady());
  EXPECT_EQ(Demo(sdk).LoadRequests(AdFormat::Rewarded), 0) << "refused: nothing is ever loaded";
  // The default of -1 tells "never answered" apart from a stored refusal, which is 0.
  EXPECT_EQ(ZKPrefsX::GetInt(DemoAdProvider::kConsentKey, -1), 0);

  // A relaunch reads the answer instead of asking again.
  StartEngine();
  // The services belong to the engine, so the pointer is fetched again after the relaunch. The
  // setting is still Ask, so only the stored 0 can keep the form away.
  sdk = PXSDK::Instance();
  engine().RunSeconds(2);
  EXPECT_FALSE(Demo(sdk).ShowingForm());
  EXPECT_FALSE(sdk->ADS.Network().IsStarted());
}

TEST_F(DemoAdProviderTest, HeadlessRunsAnswerTheConsentBySetting) {
  struct Case {
    DemoAdProvider::HeadlessConsent answer;
    bool started;
  };
  for (Case c : {Case{DemoAdProvider::HeadlessConsent::Accept, true}, Case{DemoAdProvider::HeadlessConsent::Decline, false}}) {
    SCOPED_TRACE(c.started ? "accept" : "decline");
    // The answer is deleted on both sides of the relaunch, from the running store and from the new
    // one opened on the same folder, so the 1 stored by the accept round cannot decide the decline
    // round.
    ZKPrefsX::DeleteKey(DemoAdProvider::kConsentKey);
    StartEngine();
    ZKPrefsX::DeleteKey(DemoAdProvider::kConsentKey);
    DemoAdProvider::Settings().headlessConsent = c.answer;
    PXSDK* sdk = PXSDK::Instance();
    engine().RunSeconds(1);
    EXPECT_FALSE(Demo(sdk).ShowingForm());
    EXPECT_EQ(sdk->ADS.Network().IsStarted(), c.started);
    EXPECT_EQ(ZKPrefsX::GetInt(DemoAdProvider::kConsentKey, -1), c.started ? 1 : 0);
  }
}

TEST_F(DemoAdProviderTest, TheBannerShowsAStripAtTheBottomThatPointersPassThrough) {
  PXSDK* sdk = StartedSdk();
  engine().RunSeconds(1.5);
  SceneObject* banner = engine().Find("SponsorBanner");
  ASSERT_TRUE(banner);
  auto* label = banner->GetComponentInChildren<UiText>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Sponsor · Thanks for playing Spinward");
  Canvas::Hit hit;
  // A miss on the banner's canvas means a tap there goes on to whatever lies beneath the strip.
  EXPECT_FALSE(banner->GetComponent<Canvas>()->Raycast({540, 1880}, hit));
  // Hiding only deactivates the object, so the same pointer serves for both checks.
  sdk->ADS.ShowBanner(false);
  EXPECT_FALSE(banner->ActiveSelf());
  sdk->ADS.ShowBanner(true);
  EXPECT_TRUE(banner->ActiveSelf());
}

TEST_F(DemoAdProviderTest, CardTextsFollowThePlayersLanguage) {
  // Replaces the English set in SetUp() before the services start and the card is built.
  PXSDK::Settings().Language = [] { return SystemLanguage::German; };
  PXSDK* sdk = StartedSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk->ADS.IsRewardReady(); }, 2));
  sdk->ADS.ShowVedio("life", [](bool) {});
  DemoAdCard* card = Demo(sdk).ShowingCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->closeLabel.Get()->text, "Schließen");
  EXPECT_EQ(card->countdown.Get()->text, "Belohnung in 2 s");
}

}  // namespace
}  // namespace sw::test
