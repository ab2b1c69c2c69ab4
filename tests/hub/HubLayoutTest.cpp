// The hub as the player first sees it at level 1: the door with its label at the top, the guide
// arrows, the walking hint and the welcome flag, the veiled trophy, the shop's three slots and the
// buildings, each labelled, inside the walls and clear of the start.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "hub/BuildManager.h"
#include "hub/BuildingBase.h"
#include "hub/EnterBattle.h"
#include "platform/physics/Collider.h"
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
  // Cleared after the window, data and camera are up, so that only warnings from the hub prefab
  // and its first three frames can fail the check below.
  log_.Clear();
  sw::SceneObject* hub = engine().Instantiate("Prefab/Hub/Hub");
  ASSERT_NE(hub, nullptr);
  Frames(3);
  // front() is evaluated only when the expectation fails, which means the list is not empty, so
  // the message cannot read from an empty list.
  EXPECT_TRUE(log_.Warnings().empty()) << log_.Warnings().front();

  auto* manager = hub->GetComponent<BuildManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsStarted());
  EXPECT_TRUE(hub->FindPath("Guide")->ActiveSelf());
  EXPECT_TRUE(hub->FindPath("WelcomeFlag")->ActiveSelf());
  EXPECT_FALSE(hub->FindPath("Campfire")->ActiveSelf());
  EXPECT_TRUE(hub->FindPath("Trophy/Veil")->ActiveSelf());
  EXPECT_TRUE(hub->FindPath("WalkHint")->ActiveSelf());

  sw::SceneObject* door = hub->FindPath("Door");
  ASSERT_NE(door->GetComponent<EnterBattle>(), nullptr);
  EXPECT_EQ(door->Layer(), Layer("Building"));
  EXPECT_EQ(door->FindPath("Label/Text")->GetComponent<sw::UiText>()->text, "Enter Garden Path");
  EXPECT_TRUE(sw::test::MatchesGolden(window.Surface(), "Hub"));
}

TEST_F(HubLayoutTest, EveryBuildingStandsInsideTheWallsClearOfTheStart) {
  StartData();
  sw::SceneObject* hub = engine().Instantiate("Prefab/Hub/Hub");
  ASSERT_NE(hub, nullptr);
  Frames(2);
  std::vector<BuildingBase*> buildings;
  hub->GetComponentsInChildren(buildings);
  std::vector<std::string> names;
  for (BuildingBase* building : buildings) {
    sw::SceneObject& object = building->Object();
    names.push_back(object.Name());
    EXPECT_EQ(object.Layer(), Layer("Building")) << object.Name();
    const auto* box = object.GetComponent<sw::BoxCollider>();
    ASSERT_NE(box, nullptr) << object.Name();
    // The collider's middle is the object's position plus the collider's offset. Scale and
    // rotation are left out, so the sums hold for unscaled, upright boxes only.
    const sw::Vec2 centre = object.Position() + box->Offset();
    const sw::Vec2 half = box->Size() * 0.5f;
    // Taking the absolute x checks both walls at once, at x = -5 and x = 5: a box 2 wide centred
    // on x = -3.5 reaches 4.5 and passes.
    EXPECT_LE(std::abs(centre.x) + half.x, 5) << object.Name() << " inside the walls";
    // The role's body (0.45 round) at the start pad touches no trigger.
    const float dx = std::max(std::abs(centre.x) - half.x, 0.0f);
    // The start pad is at (0, -6), so adding 6 gives the height above it. Subtracting half the box
    // leaves the gap to its edge, and a pad level with the box gets 0 instead of a negative gap.
    const float dy = std::max(std::abs(centre.y + 6) - half.y, 0.0f);
    // The two gaps are the legs to the nearest point of the box. The limit is the body's 0.45 plus
    // 0.5 of free space: gaps of 0.6 and 0.8 make 1.0, which clears 0.95.
    EXPECT_GT(std::hypot(dx, dy), 0.45f + 0.5f) << object.Name() << " is clear of the start";
  }
  // Compared in the order the child search returns them, so a building added, renamed or reordered
  // in the prefab means changing this list too.
  EXPECT_EQ(names, (std::vector<std::string>{"Door", "BuildLifeEnhanced", "BuildRole", "BuildWeapon", "BuildPet1",
                                             "BuildPet2", "BuildSetting", "BuildInfo", "EquipItem1", "EquipItem2",
                                             "EquipItem3"}));
  for (const char* slot : {"Plots/Shop/Offer1", "Plots/Shop/Offer2", "Plots/Shop/Offer3"}) {
    EXPECT_NE(hub->FindPath(slot), nullptr) << slot;
  }
  for (const char* label : {"Buildings/BuildRole/Label/Text", "Buildings/BuildPet1/Label/Text",
                            "Buildings/BuildInfo/Label/Text", "Buildings/BuildLifeEnhanced/Label/Text"}) {
    ASSERT_NE(hub->FindPath(label), nullptr) << label;
    EXPECT_FALSE(hub->FindPath(label)->GetComponent<sw::UiText>()->text.empty()) << label;
  }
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
  // By now y is one step past the last position tried, so an entry at 4.25 leaves it at exactly
  // 4.5 and fails, while one at 4.5 gives 4.75 and passes.
  EXPECT_GT(y, 4.5f) << "entered at the door's opening, not before";
  sw::GSceneManager& scenes = *sw::GSceneManager::Instance();
  // Waits at most 600 frames for the load, so a load that never ends fails on the scene name below
  // instead of hanging.
  for (int i = 0; i < 600 && scenes.IsInLoad(); ++i) Frames(1);
  EXPECT_EQ(scenes.CurrentScene(), "BattleScene");
  EXPECT_EQ(BuildManager::Instance(), nullptr) << "the hub is gone";
}

}  // namespace
}  // namespace hubtest
