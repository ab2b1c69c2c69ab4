// The combined life and enhancement building as it ships, with the real role standing in the hub:
// the first upgrade is free and the other then costs an ad; hearts drop on a beat; the ball rises,
// waits and flies into the weapon on the game clock; what is still on its way when the role walks
// into battle is granted then, once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "fx/EffectManager.h"
#include "hub/BuildLifeEnhanced.h"
#include "hub/EnhancedBall.h"
#include "pickup/DropManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "role/RoleWeapon.h"
#include "services/DemoAdCard.h"
#include "services/DemoAdProvider.h"
#include "services/PXSDK.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GGameConfig.h"
#include "support/GameEngine.h"
#include "support/GoldenImage.h"
#include "support/TestFolder.h"
#include "ui/UIAdsNode.h"
#include "ui/UIEnhanced.h"
#include "ui/UILife.h"
#include "ui/ZKButton.h"
#include "ui/ZKText.h"
#include "userdata/GUserData.h"

namespace hubtest {
namespace {

constexpr float kFrame = 1.f / 60;
// Frames enough for a panel's show (0.2 s) or hide (0.15 s) clip to end.
constexpr int kClipFrames = 20;

class UpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = sw::test::StartGameEngine(SPINWARD_RESOURCES_DIR, folder_.Path() / "data");
    engine_->Scenes().CreateScene("Test");
    sw::GGameConfig::Instance().AudioPath = "Audio/none";
    engine_->AddSystem<sw::PhysicsWorld>();
    ASSERT_TRUE(sw::test::WaitForPlayerData(*engine_));
    engine_->CreateObject("EffectManager").AddComponent<sw::EffectManager>();
    drops_ = &engine_->CreateObject("DropManager").AddComponent<sw::DropManager>();
    roles_ = &engine_->CreateObject("RoleManager").AddComponent<sw::RoleManager>();
    roles_->_prefabBase = "Prefab/Role/RoleBase";
    for (int i = 0; i < 30 && !roles_->CurrentRole(); ++i) Frames(1);
    ASSERT_NE(roles_->CurrentRole(), nullptr);
  }
  void TearDown() override {
    engine_.reset();
    sw::PXSDK::SetProviderName("none");
    sw::DemoAdProvider::Settings() = {};
  }

  // Life `hp` of `max` before the building starts, as the hub finds it.
  void SetLife(int hp, int max) {
    Data().DRole().SetHPMax(max);
    Data().DRole().HPReset();
    Data().DRole().HPConsume(max - hp);
  }
  // The building where the hub has it, far above the role (it stands at (0, -6)), so no heart
  // reaches it unasked; alone, or in the whole hub.
  void Build(bool wholeHub = false) {
    if (wholeHub) {
      sw::SceneObject* hub = engine_->Instantiate("Prefab/Hub/Hub");
      ASSERT_NE(hub, nullptr);
      building_ = hub->FindPath("Buildings/BuildLifeEnhanced");
    } else {
      building_ = engine_->Instantiate("Prefab/Hub/BuildLifeEnhanced");
      if (building_) building_->SetPosition({2.5f, 2.75f});
    }
    ASSERT_NE(building_, nullptr);
    Frames(2);
    combined_ = building_->GetComponent<BuildLifeEnhanced>();
    life_ = building_->GetComponentInChildren<UILife>();
    enhanced_ = building_->GetComponentInChildren<UIEnhanced>();
    ball_ = building_->GetComponentInChildren<EnhancedBall>();
    ASSERT_TRUE(combined_ && life_ && enhanced_ && ball_);
  }

  void Frames(int n) { engine_->RunFrames(n); }
  void Run(double seconds) { engine_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  GUserData& Data() { return *GUserData::Instance(); }
  sw::RoleActor& Role() { return *roles_->CurrentRole(); }
  bool Shown(const sw::ObjectRef& node) const { return node.Get() && node.Get()->ActiveInHierarchy(); }
  bool Shown(const sw::Component* c) const { return c && c->Object().ActiveInHierarchy(); }
  int HeartsOut() const {
    const sw::ZKPool<sw::DropBase>* pool = drops_->Pool(GTable::DropID::Heart);
    return pool ? static_cast<int>(pool->Items().size()) : 0;
  }
  void Enter() {
    combined_->DoRoleIn();
    Frames(kClipFrames);
  }
  void Leave() {
    combined_->DoRoleOut();
    Frames(kClipFrames);
  }
  sw::Vec2 Weapon() const { return roles_->WeaponRendererNode()->Position(); }
  // Runs frames until the ball's state changes; the game seconds it took.
  float UntilStateChanges(int maxFrames = 600) {
    const EnhancedBall::State from = ball_->GetState();
    int n = 0;
    while (ball_->GetState() == from && n < maxFrames) {
      Frames(1);
      ++n;
    }
    return n * kFrame;
  }

  sw::test::TempFolder folder_{"upgrade"};
  sw::test::LogCapture log_;
  std::unique_ptr<sw::Engine> engine_;
  sw::DropManager* drops_ = nullptr;
  sw::RoleManager* roles_ = nullptr;
  sw::SceneObject* building_ = nullptr;
  BuildLifeEnhanced* combined_ = nullptr;
  UILife* life_ = nullptr;
  UIEnhanced* enhanced_ = nullptr;
  EnhancedBall* ball_ = nullptr;
};

TEST_F(UpgradeTest, AtFullLifeTheLifePanelNeverOpensThisVisitEvenOnceLifeIsLost) {
  SetLife(5, 5);
  Build();
  EXPECT_TRUE(life_->IsFullHP());
  Enter();
  EXPECT_FALSE(Shown(life_->_node)) << "nothing to refill";
  EXPECT_TRUE(Shown(enhanced_->_node));
  Leave();

  // Full life was read once, as the hub started: losing life later opens nothing.
  Data().DRole().HPConsume(2);
  Enter();
  EXPECT_FALSE(Shown(life_->_node));
  EXPECT_TRUE(life_->IsFullHP());
}

TEST_F(UpgradeTest, ThreeOfFiveMissingDropsThreeHeartsAtHalfASecondThenEveryFifthAndRefillsLife) {
  SetLife(2, 5);
  Build();
  EXPECT_FALSE(life_->IsFullHP());
  Enter();
  ASSERT_TRUE(Shown(life_->_node));
  ASSERT_TRUE(Shown(life_->_btnLife.Get()));
  EXPECT_FALSE(Shown(life_->_ads.Get()));

  life_->_btnLife->OnButtonClick();
  std::vector<float> at;
  for (int frame = 1; frame <= 70; ++frame) {
    const int before = HeartsOut();
    Frames(1);
    for (int i = before; i < HeartsOut(); ++i) at.push_back(frame * kFrame);
  }
  ASSERT_EQ(at.size(), 3u);
  const float expected[] = {0.5f, 0.7f, 0.9f};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 1.5f * kFrame) << "heart " << i;
  EXPECT_TRUE(life_->IsUse());
  EXPECT_EQ(life_->HeartsOwed(), 3) << "dropped, not yet collected";

  // The hearts fly to the role and restore what was missing.
  for (int i = 0; i < 900 && Data().DRole().HP() < 5; ++i) Frames(1);
  EXPECT_EQ(Data().DRole().HP(), 5);
  EXPECT_EQ(life_->HeartsOwed(), 0);

  // Used: the panel stays shut, and the enhancement now costs an ad.
  Leave();
  Enter();
  EXPECT_FALSE(Shown(life_->_node));
  EXPECT_TRUE(Shown(enhanced_->_node));
  EXPECT_FALSE(Shown(enhanced_->_btnEnhance.Get()));
  EXPECT_TRUE(Shown(enhanced_->_ads.Get()));
}

TEST_F(UpgradeTest, TheBallGrowsRisesWaitsAndFliesIntoTheWeaponOnTheGameClock) {
  SetLife(5, 5);
  Build();
  Enter();
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::None);
  EXPECT_FALSE(Shown(ball_->_view));
  enhanced_->_btnEnhance->OnButtonClick();
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::MoveUp);
  EXPECT_TRUE(Shown(ball_->_view));
  EXPECT_TRUE(enhanced_->IsUse());
  EXPECT_FALSE(Data().DBattle().IsWeaponEnhanced());

  Run(0.25);
  EXPECT_NEAR(ball_->Scale(), 0.5f, 0.03f);
  const sw::Vec2 from = ball_->_moveStart, to = ball_->_moveEnd;
  EXPECT_NEAR(ball_->LocalPosition().y, from.y + (to.y - from.y) * 0.25f, 0.03f);
  // A paused game holds the rise.
  Data().DTime().Pause();
  const sw::Vec2 held = ball_->LocalPosition();
  Run(2);
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::MoveUp);
  EXPECT_EQ(ball_->LocalPosition(), held);
  Data().DTime().Resume();

  EXPECT_NEAR(UntilStateChanges(), 0.75f, 1.5f * kFrame) << "the rise takes max(0.5, 1) s";
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::Wait);
  EXPECT_NEAR(ball_->Scale(), 1, 0.02f);
  EXPECT_NEAR(UntilStateChanges(), 1, 1.5f * kFrame);
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::Follow);

  // Mid-flight a pause holds the ball where it is: it neither moves nor catches.
  Run(0.2);
  Data().DTime().Pause();
  const sw::Vec2 stopped = ball_->Position();
  Run(2);
  EXPECT_EQ(ball_->Position(), stopped);
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::Follow);
  Data().DTime().Resume();

  UntilStateChanges(900);
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::None);
  EXPECT_LT(sw::Vec2::Distance(ball_->Position(), Weapon()), 0.5f + 5 * kFrame);
  EXPECT_FALSE(Shown(ball_->_view));
  EXPECT_TRUE(Data().DBattle().IsWeaponEnhanced());
  EXPECT_EQ(Data().DBattle().WeaponEnhancedNumber(), 10);
  ASSERT_NE(Role().Weapon, nullptr);
  ASSERT_NE(Role().Weapon->Enhanced(), nullptr);
  EXPECT_TRUE(Role().Weapon->Enhanced()->IsEnhanced());

  // The free enhancement switched the life refill to its ad.
  EXPECT_FALSE(Shown(life_->_btnLife.Get()));
  EXPECT_TRUE(life_->_ads->IsShow());
}

TEST_F(UpgradeTest, TheBallMidFlightDrawsOverTheHub) {
  engine_->CreateObject("Camera").AddComponent<sw::Camera>();
  SetLife(5, 5);
  Build(true);
  enhanced_->DoUse();
  UntilStateChanges();
  UntilStateChanges();
  Run(0.2);
  ASSERT_EQ(ball_->GetState(), EnhancedBall::State::Follow);
  // Only the shot is drawn: the window comes up for one frame, with the clock held.
  Data().DTime().Pause();
  sw::WindowOptions options;
  options.headless = true;
  auto& window = engine_->AddSystem<sw::Window>(options);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  Frames(1);
  EXPECT_TRUE(sw::test::MatchesGolden(window.Surface(), "UpgradeBallMidFlight"));
}

TEST_F(UpgradeTest, TheBallCatchesAWeaponThatRunsCirclesFasterThanItFliesOrIsSwappedMidFlight) {
  SetLife(5, 5);
  Build();
  enhanced_->DoUse();
  UntilStateChanges();
  UntilStateChanges();
  ASSERT_EQ(ball_->GetState(), EnhancedBall::State::Follow);

  // The weapon is moved off a long way: the ball turns after it at its full speed.
  Run(0.3);
  Role().SetPosition(sw::Vec3(Role().GetPosition().xy() + sw::Vec2{-3, 2}));
  const float far = sw::Vec2::Distance(ball_->Position(), Weapon());
  Frames(30);
  EXPECT_LT(sw::Vec2::Distance(ball_->Position(), Weapon()), far - 30 * 5 * kFrame * 0.9f);

  while (sw::Vec2::Distance(ball_->Position(), Weapon()) > 1.5f && ball_->GetState() == EnhancedBall::State::Follow) {
    Frames(1);
  }
  ASSERT_EQ(ball_->GetState(), EnhancedBall::State::Follow);
  // Mid-flight the weapon is swapped (its old node is destroyed at the end of the frame), and
  // from then on it circles 0.4 round at 20 units a second, four times the ball's speed: a
  // pursuer that only ever reaches a point within one step would trail it for ever.
  Role().ChangeWeapon(2);
  const sw::Vec2 centre = Role().GetPosition().xy();
  for (float t = 0; t < 3 && ball_->GetState() == EnhancedBall::State::Follow; t += kFrame) {
    const float a = t * 20 / 0.4f;
    Role().SetPosition(sw::Vec3(centre + sw::Vec2{0.4f * std::cos(a), 0.4f * std::sin(a)}));
    Frames(1);
  }
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::None);
  EXPECT_TRUE(Data().DBattle().IsWeaponEnhanced());
  EXPECT_TRUE(Role().Weapon->Enhanced() && Role().Weapon->Enhanced()->IsEnhanced()) << "the weapon in hand is enhanced";
}

TEST_F(UpgradeTest, WhatIsStillOnItsWayWhenTheRoleEntersBattleIsGrantedThenOnceEach) {
  SetLife(2, 8);
  Build();
  life_->StartDrop();
  Run(0.6);
  ASSERT_EQ(HeartsOut(), 1);
  EXPECT_EQ(life_->HeartsOwed(), 6) << "one lying, five still to drop";
  // The enhancement is bought with an ad here; the ball is still rising.
  enhanced_->DoUse();
  Run(0.3);
  ASSERT_EQ(ball_->GetState(), EnhancedBall::State::MoveUp);

  sw::GEventManager::Instance().PostEvent(sw::GEventKey::BATTLE_ENTER);
  EXPECT_EQ(Data().DRole().HP(), 8);
  EXPECT_EQ(life_->HeartsOwed(), 0);
  EXPECT_EQ(HeartsOut(), 0) << "the lying heart went back to its pool";
  EXPECT_EQ(ball_->GetState(), EnhancedBall::State::None);
  EXPECT_TRUE(Data().DBattle().IsWeaponEnhanced());
  EXPECT_EQ(Data().DBattle().WeaponEnhancedNumber(), 10);

  // Nothing is paid twice: no heart comes later, no second enhancement refills the charges,
  // and a second entry grants nothing.
  Data().DRole().HPConsume(3);
  Data().DBattle().WeaponEnhancedConsume();
  sw::GEventManager::Instance().PostEvent(sw::GEventKey::BATTLE_ENTER);
  Run(3);
  EXPECT_EQ(Data().DRole().HP(), 5);
  EXPECT_EQ(HeartsOut(), 0);
  EXPECT_EQ(Data().DBattle().WeaponEnhancedNumber(), 9);
}

class UpgradeAdsTest : public UpgradeTest {
 protected:
  UpgradeAdsTest() {
    sw::PXSDK::SetProviderName("demo");
    sw::DemoAdProvider::Settings().loadDelay = 0.1;
    sw::DemoAdProvider::Settings().rewardedSeconds = 1;
  }
  void SetUp() override {
    UpgradeTest::SetUp();
    sdk_ = sw::PXSDK::Instance();
    ASSERT_NE(sdk_, nullptr);
    for (int i = 0; i < 300 && !sdk_->ADS.IsRewardReady(); ++i) Frames(1);
    ASSERT_TRUE(sdk_->ADS.IsRewardReady());
  }
  sw::DemoAdCard* Card() {
    return static_cast<sw::DemoAdProvider&>(sdk_->ADS.Network().Provider()).ShowingCard();
  }
  sw::PXSDK* sdk_ = nullptr;
};

TEST_F(UpgradeAdsTest, AfterTheFreeEnhancementTheLifeAdRefillsOnlyWhenWatchedToTheEnd) {
  SetLife(3, 5);
  Build();
  enhanced_->_btnEnhance->OnButtonClick();
  Enter();
  ASSERT_TRUE(Shown(life_->_node));
  EXPECT_FALSE(Shown(life_->_btnLife.Get()));
  UIAdsNode* ads = life_->_ads.Get();
  ASSERT_TRUE(Shown(ads));
  EXPECT_EQ(ads->AdsPlace, "life");
  EXPECT_EQ(enhanced_->_ads->AdsPlace, "enhance");
  ASSERT_TRUE(ads->_btn->Interactable());

  // Closed early: nothing is paid and the offer stays.
  ads->_btn->OnButtonClick();
  ASSERT_NE(Card(), nullptr);
  Run(0.3);
  Card()->Close();
  Run(2);
  EXPECT_EQ(Data().DRole().HP(), 3);
  EXPECT_FALSE(life_->IsUse());
  EXPECT_EQ(HeartsOut(), 0);
  EXPECT_TRUE(Shown(life_->_node));

  // Watched to the end: the hearts drop.
  for (int i = 0; i < 300 && !sdk_->ADS.IsRewardReady(); ++i) Frames(1);
  ads->_btn->OnButtonClick();
  ASSERT_NE(Card(), nullptr);
  for (int i = 0; i < 120 && !life_->IsUse(); ++i) Frames(1);
  EXPECT_TRUE(life_->IsUse());
  Run(0.8);
  EXPECT_EQ(HeartsOut(), 2);
}

TEST_F(UpgradeAdsTest, TheLifeAdIsRefusedWhileNoLifeIsMissing) {
  SetLife(3, 5);
  Build();
  enhanced_->DoUse();
  Enter();
  // A role change brings life to its maximum before the ad is asked for.
  Data().DRole().HPAdd(2);
  life_->_ads->_btn->OnButtonClick();
  EXPECT_EQ(Card(), nullptr) << "no ad to watch for nothing";
  Data().DRole().HPConsume(1);
  life_->_ads->_btn->OnButtonClick();
  EXPECT_NE(Card(), nullptr);
}

}  // namespace
}  // namespace hubtest
