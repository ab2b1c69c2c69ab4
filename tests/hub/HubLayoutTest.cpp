// The hub as the player first sees it at level 1: the door with its label at the top, the guide
// arrows and the welcome flag, the veiled trophy and the plots where the later buildings stand.
#include <nlohmann/json.hpp>

#include "HubFixture.h"
#include "hub/BuildManager.h"
#include "hub/EnterBattle.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "shell/GSceneManager.h"
#include "support/GoldenImage.h"
#include "ui/ZKText.h"

namespace hubtest {
namespace {

using HubLayoutTest = HubFixture;

TEST_F(HubLayoutTest, TheHubTemplateLoadsCleanAndDrawsAtLevelOne) {
  sw::WindowOptions options;
  options.headless = true;
  auto& window = engine().AddSystem<sw::Window>(options);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  StartData();
  engine().CreateObject("Camera").AddComponent<sw::Camera>();
  log_.Clear();
  sw::SceneObject* hub = engine().Instantiate("Prefab/Hub/Hub");
  ASSERT_NE(hub, nullptr);
  Frames(3);
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();

  auto* manager = hub->GetComponent<BuildManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsStarted());
  EXPECT_TRUE(hub->FindPath("Guide")->ActiveSelf());
  EXPECT_TRUE(hub->FindPath("WelcomeFlag")->ActiveSelf());
  EXPECT_FALSE(hub->FindPath("Campfire")->ActiveSelf());
  EXPECT_TRUE(hub->FindPath("Trophy/Veil")->ActiveSelf());

  sw::SceneObject* door = hub->FindPath("Door");
  ASSERT_NE(door->GetComponent<EnterBattle>(), nullptr);
  EXPECT_EQ(door->Layer(), Layer("Building"));
  EXPECT_EQ(door->FindPath("Label/Text")->GetComponent<sw::UiText>()->text, "Enter Garden Path");
  EXPECT_TRUE(sw::test::MatchesGolden(window.Surface(), "Hub"));
}

struct EnterCounter : sw::ZKEventHandle {
  int posts = 0;
  void OnEnter(const sw::ZKEventArg&) { ++posts; }
};

TEST_F(HubLayoutTest, WalkingUpTheMainPathFromTheStartTakesTheRoleIntoBattle) {
  StartData();
  engine().Scenes().LoadNow("MainScene");
  Frames(2);
  ASSERT_NE(BuildManager::Instance(), nullptr);
  EnterCounter counter;
  sw::GEventManager::Instance().AddAction(sw::GEventKey::BATTLE_ENTER,
                                          sw::ZKAction(&counter, &EnterCounter::OnEnter));
  // The path is clear up to the door: nothing on the way takes the role anywhere else.
  Role role = MakeRole({0, -6});
  float y = -6;
  for (; y < 7 && counter.posts == 0; y += 0.25f) MoveTo(*role.body, {0, y});
  ASSERT_EQ(counter.posts, 1) << "the door was never entered";
  EXPECT_GT(y, 4.5f) << "entered at the door's opening, not before";
  sw::GSceneManager& scenes = *sw::GSceneManager::Instance();
  for (int i = 0; i < 600 && scenes.IsInLoad(); ++i) Frames(1);
  EXPECT_EQ(scenes.CurrentScene(), "BattleScene");
  EXPECT_EQ(BuildManager::Instance(), nullptr) << "the hub is gone";
}

}  // namespace
}  // namespace hubtest
