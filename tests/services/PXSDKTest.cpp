/*
 * Checks PXSDK as the game uses it, with the provider left at "none": start-up, local data, safe
 * area, vibration and ranks. The services start during engine frames after the first
 * PXSDK::Instance() and only while the device is reachable, so tests set the device state first
 * and run frames before looking. Several results rest on state the object keeps, such as the
 * report queue and the safe area once read.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "shell/LogoScene.h"
#include "shell/ZKPrefsX.h"

namespace sw::test {
namespace {

class PXSDKTest : public ServicesFixture {};

TEST_F(PXSDKTest, TheBootHookBringsUpTheServices) {
  ASSERT_TRUE(LogoScene::BootHooks().StartSdk);
  LogoScene::BootHooks().StartSdk();
  engine().RunFrames(2);
  PXSDK* sdk = PXSDK::Instance();
  ASSERT_TRUE(sdk);
  EXPECT_TRUE(sdk->IsServicesStarted());
  EXPECT_TRUE(sdk->ADS.Network().IsStarted()) << "the none provider still completes the chain";
  // The "none" provider counts as started but has no ads, so callers must cope with a ready check
  // and a show that both give false.
  EXPECT_FALSE(sdk->ADS.IsRewardReady());
  EXPECT_FALSE(sdk->ADS.ShowInterstitialAd(0));
}

TEST_F(PXSDKTest, ServicesWaitForReachability) {
  Device::SetOffline(true);
  PXSDK* sdk = PXSDK::Instance();
  sdk->Report.TrackEvent("level_pass", {{"args", "1"}});
  // Many frames offline show that the start is put off and not given up, with the event held in
  // the queue.
  engine().RunFrames(120);
  EXPECT_FALSE(sdk->IsServicesStarted());
  EXPECT_FALSE(sdk->Report.IsStarted());
  EXPECT_FALSE(sdk->ADS.Network().IsStarted());
  EXPECT_FALSE(sdk->ADS.IsRewardReady());
  EXPECT_EQ(sdk->Report.QueuedCount(), 1u);
  Device::SetOffline(false);
  // The same object notices the restored connection by itself within two frames, and its start
  // empties the queue.
  engine().RunFrames(2);
  EXPECT_TRUE(sdk->IsServicesStarted());
  EXPECT_EQ(sdk->Report.QueuedCount(), 0u);
}

TEST_F(PXSDKTest, AnOfflineRunKeepsItsEventsAtTheEnd) {
  Device::SetOffline(true);
  PXSDK::Instance()->Report.TrackEvent("level_pass", {{"args", "1"}});
  engine().RunFrames(30);
  // Destroying the engine ends the services with it, and the report then writes its queue to the
  // file marked unsent.
  engine_.reset();  // the run ends without the services ever starting
  auto lines = ReadLines(dir_ / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_pass");
  EXPECT_EQ(lines[0]["sent"], false);
}

TEST_F(PXSDKTest, LocalDataGoesThroughThePreferenceStore) {
  PXSDK* sdk = PXSDK::Instance();
  EXPECT_EQ(sdk->GetLocalData("UD_COMMON"), "");
  sdk->SaveLocalData("UD_COMMON", "c2VjcmV0");
  // Reading through ZKPrefsX shows that key and text are stored as given, with nothing added or
  // encoded on the way.
  EXPECT_EQ(ZKPrefsX::GetString("UD_COMMON"), "c2VjcmV0");
  EXPECT_EQ(sdk->GetLocalData("UD_COMMON"), "c2VjcmV0");
}

// The area is x, y, width and height in pixels with y counted from the top, while anchors are
// fractions counted from the bottom. For "home bar and notch", max.y is 1 - 100/2000 = 0.95 and
// min.y is 1 - (100 + 1800)/2000 = 0.05.
struct SafeAreaCase {
  const char* name;
  int w, h;
  PixelRect area;
  Vec2 min, max;
};

TEST_F(PXSDKTest, SafeAreaAnchors) {
  const SafeAreaCase cases[] = {
      {"full screen", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {"notch at the top", 1000, 2000, {0, 100, 1000, 1900}, {0, 0}, {1, 0.95f}},
      {"home bar and notch", 1000, 2000, {0, 100, 1000, 1800}, {0, 0.05f}, {1, 0.95f}},
      {"side insets", 1000, 2000, {50, 0, 900, 2000}, {0.05f, 0}, {0.95f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The anchors are kept after the first read, so each case needs a new engine and with it a new
    // PXSDK.
    StartEngine();
    Device::SetScreen(c.w, c.h);
    Device::SetSafeArea(c.area);
    PXSDK* sdk = PXSDK::Instance();
    Vec2 min = sdk->GetSafeAreaAnchorMin(), max = sdk->GetSafeAreaAnchorMax();
    EXPECT_NEAR(min.x, c.min.x, 1e-6);
    EXPECT_NEAR(min.y, c.min.y, 1e-6);
    EXPECT_NEAR(max.x, c.max.x, 1e-6);
    EXPECT_NEAR(max.y, c.max.y, 1e-6);
  }
}

TEST_F(PXSDKTest, SafeAreaIsKeptOnceReadButNotWhileTheScreenHasNoSize) {
  PXSDK* sdk = PXSDK::Instance();
  Device::SetScreen(0, 0);
  // A screen without a size gives the full range 0 to 1, as there is nothing to divide by.
  EXPECT_EQ(sdk->GetSafeAreaAnchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(sdk->GetSafeAreaAnchorMax(), (Vec2{1, 1}));
  Device::SetScreen(1000, 2000);
  Device::SetSafeArea({0, 0, 1000, 1000});
  // The area covers the top 1000 of 2000 pixels, so its lower edge is at 1 - 1000/2000 = 0.5. The
  // full-height area set next would give 0 if it were read again.
  EXPECT_NEAR(sdk->GetSafeAreaAnchorMin().y, 0.5f, 1e-6) << "the zero-size answer was not kept";
  Device::SetSafeArea({0, 0, 1000, 2000});
  EXPECT_NEAR(sdk->GetSafeAreaAnchorMin().y, 0.5f, 1e-6) << "later changes are not picked up";
}

TEST_F(PXSDKTest, VibrationLogsOnlyWhenTheSettingIsOn) {
  PXSDK* sdk = PXSDK::Instance();
  bool on = false;
  // The setting is a callback asked at each vibration, so flipping the local takes effect without
  // setting it again.
  PXSDK::Settings().IsVibration = [&] { return on; };
  sdk->Vibration();
  EXPECT_EQ(Logged("震动~"), 0);
  on = true;
  sdk->Vibration();
  EXPECT_EQ(Logged("震动~"), 1);
  sdk->SetRankScore(321);
  sdk->ShowRank();
  EXPECT_EQ(Logged("上报排行榜分数:321"), 1);
  EXPECT_EQ(Logged("显示排行榜~"), 1);
}

}  // namespace
}  // namespace sw::test
