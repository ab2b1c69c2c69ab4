#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/GSceneManager.h"
#include "shell/LogoScene.h"
#include "shell/ZKSingletonMono.h"

namespace sw {

// A player data hub as the boot sees it: made by the first step, ready some time later.
class ReadyLaterHub : public ZKSingletonMono<ReadyLaterHub> {
 public:
  // In seconds, read once when the hub starts, so a test must change it before the boot scene
  // loads.
  static inline double readyAfter = 0.5;
  bool IsInit = false;

 protected:
  void OnStart() override {
    Invoke("load", static_cast<float>(readyAfter), [this] { IsInit = true; });
  }
};

namespace {

class LogoSceneTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ReadyLaterHub::readyAfter = 0.5;
    WriteResource("Scenes/Boot.json", R"({"objects": [{"name": "Logo", "components": [{"type": "LogoScene"}]}]})");
    WriteResource("Scenes/MainScene.json", R"({"objects": [{"name": "Hub"}]})");
    WriteResource("Scenes/TransitionScene.json",
                  R"({"objects": [{"name": "Cover", "components": [{"type": "UITransition"}]}]})");
    auto& hooks = LogoScene::BootHooks();
    hooks.StartUserData = [this] {
      ReadyLaterHub::Instance()->Initial();
      startedAt_ = engine().Time();
    };
    hooks.IsUserDataInit = [] { return ReadyLaterHub::Instance()->IsInit; };
    hooks.StartSdk = [this] { ++sdkStarts_; };
    hooks.PlayHubBgm = [this] {
      EXPECT_TRUE(ReadyLaterHub::Instance()->IsInit) << "music only once the data is in";
      musicAt_ = engine().Time();
    };
  }
  void TearDown() override {
    // The hooks are static and capture this fixture, so they are dropped before it goes.
    LogoScene::BootHooks() = {};
    ShellFixture::TearDown();
  }

  // A negative time means that the step has not happened.
  double startedAt_ = -1, musicAt_ = -1;
  int sdkStarts_ = 0;
};

TEST_F(LogoSceneTest, BootWaitsForTheHubThenOpensTheMainSceneTwoSecondsAfterTheMusic) {
  engine().Scenes().LoadNow("Boot");
  engine().RunFrames(1);
  EXPECT_NE(ReadyLaterHub::Instance(), nullptr);
  EXPECT_EQ(sdkStarts_, 1);
  GSceneManager* scenes = GSceneManager::Instance();

  double switchAt = -1;
  for (int i = 0; i < 600 && switchAt < 0; ++i) {
    engine().RunFrames(1);
    if (scenes->IsInLoad()) switchAt = engine().Time();
  }
  ASSERT_GE(musicAt_, startedAt_ + ReadyLaterHub::readyAfter - 1e-6);
  // The switch is only noticed after a whole frame, so it may appear up to one frame late.
  EXPECT_NEAR(switchAt - musicAt_, LogoScene::kHubDelay, engine().GetClock().headlessDeltaTime + 1e-6);

  for (int i = 0; i < 200 && scenes->IsInLoad(); ++i) engine().RunFrames(1);
  EXPECT_EQ(scenes->CurrentScene(), "MainScene");
  EXPECT_EQ(engine().Scenes().Find("Boot"), nullptr);
}

TEST_F(LogoSceneTest, BootNeverSwitchesWhileTheHubIsNotReady) {
  // Far beyond the five seconds run below, so the hub is never ready within the test.
  ReadyLaterHub::readyAfter = 1000;
  engine().Scenes().LoadNow("Boot");
  engine().RunSeconds(5);
  EXPECT_LT(musicAt_, 0);
  EXPECT_FALSE(GSceneManager::Instance()->IsInLoad());
}

}  // namespace
}  // namespace sw
