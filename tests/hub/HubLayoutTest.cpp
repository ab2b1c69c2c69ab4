// The hub as the player first sees it at level 1: the door with its label at the top, the guide
// arrows and the welcome flag, the veiled trophy and the plots where the later buildings stand.
#include <nlohmann/json.hpp>

#include "HubFixture.h"
#include "hub/BuildManager.h"
#include "hub/EnterBattle.h"
#include "platform/render/Camera.h"
#include "platform/render/Window.h"
#include "platform/ui/UiText.h"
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

}  // namespace
}  // namespace hubtest
