// A building is a trigger the role walks into. Only the role's body counts: the blade and the
// pick-up circle reach a trigger too when the layers let them, and neither enters the building.
#include "hub/BuildingBase.h"

#include "HubFixture.h"

namespace hubtest {
namespace {

class ProbeBuilding : public BuildingBase {
 public:
  int ins = 0;
  int outs = 0;
  void DoRoleIn() override { ++ins; }
  void DoRoleOut() override { ++outs; }
};

using BuildingBaseTest = HubFixture;

// The building spans x -1..1, y 4..6; the body is 0.45 round, the pick-up circle 1.5.
constexpr sw::Vec2 kBuilding{0, 5};

TEST_F(BuildingBaseTest, OnlyTheRoleBodyEntersAndLeaves) {
  auto& building = MakeBuilding<ProbeBuilding>("Shop", kBuilding);
  // On the body's own layer, so only the building tells them apart.
  Role role = MakeRole({0, -3}, 1.5f, "Role", "Role");
  Frames(2);
  sw::ActorBase* self = sw::ActorManager::Existing()->GetActor(building.Object().InstanceId());
  ASSERT_NE(self, nullptr) << "the trigger is a registered actor";
  EXPECT_EQ(self->ActorType, sw::ActorBase::Type::Building);

  MoveTo(*role.body, {0, 2.8f});
  EXPECT_EQ(building.ins, 0) << "the pick-up circle alone reaches the trigger";
  MoveTo(*role.body, {-2, 4.5f});
  EXPECT_EQ(building.ins, 0) << "the blade and the pick-up circle reach it, the body does not";
  MoveTo(*role.body, {0, 3.7f});
  EXPECT_EQ(building.ins, 1);
  EXPECT_TRUE(building.IsRoleIn());
  MoveTo(*role.body, {0.3f, 4.5f});
  EXPECT_EQ(building.ins, 1) << "moving inside is no new entry";
  MoveTo(*role.body, {0, 2.8f});
  EXPECT_EQ(building.outs, 1) << "the body left while the pick-up circle still touches";
  MoveTo(*role.body, {0, -3});
  EXPECT_EQ(building.ins, 1);
  EXPECT_EQ(building.outs, 1);
}

TEST_F(BuildingBaseTest, OnTheGameLayersOnlyTheRoleLayerMeetsABuilding) {
  const int building = Layer("Building");
  ASSERT_GE(building, 0);
  EXPECT_TRUE(world_->LayersCollide(building, Layer("Role")));
  for (const char* other : {"Default", "RoleWeapon", "PickUp", "Monster", "MonsterWeapon", "Bullet", "Wall", "Prop",
                            "Drop", "Building", "Final", "Pet"}) {
    EXPECT_FALSE(world_->LayersCollide(building, Layer(other))) << other;
  }
  // With the real layers the blade sweeping the trigger is not even reported.
  auto& shop = MakeBuilding<ProbeBuilding>("Shop", kBuilding);
  Role role = MakeRole({-2, 4.5f}, 0.5f);
  Frames(2);
  MoveTo(*role.body, {-2.2f, 5});
  MoveTo(*role.body, {0, 0});
  EXPECT_EQ(shop.ins, 0);
}

TEST_F(BuildingBaseTest, RemovingAnOccupiedBuildingSendsTheLeaveAndShowingItHearsTheRoleAgain) {
  auto& building = MakeBuilding<ProbeBuilding>("Pet", kBuilding);
  Role role = MakeRole({0, 5});
  Frames(2);
  ASSERT_EQ(building.ins, 1) << "a role standing in it when it appears enters";
  building.SetShow(false);
  EXPECT_EQ(building.outs, 1) << "its panel and banner go with it";
  EXPECT_FALSE(building.IsRoleIn());
  Frames(2);
  EXPECT_FALSE(building.Object().ActiveSelf());
  building.SetShow(false);
  EXPECT_EQ(building.outs, 1) << "an empty building sends nothing";
  building.SetShow(true);
  Frames(2);
  EXPECT_EQ(building.ins, 2);
  EXPECT_EQ(building.outs, 1);
  MoveTo(*role.body, {0, -3});
  EXPECT_EQ(building.outs, 2);
}

TEST_F(BuildingBaseTest, LeavesWhileItsSceneUnloadsAreDropped) {
  auto& building = MakeBuilding<ProbeBuilding>("Pet", kBuilding);
  MakeRole({0, 5});
  Frames(2);
  ASSERT_EQ(building.ins, 1);
  ASSERT_NE(building.Object().OwnerScene(), nullptr);
  engine().Scenes().UnloadAsync(building.Object().OwnerScene()->Name());
  building.SetShow(false);
  EXPECT_EQ(building.outs, 0);
  EXPECT_FALSE(building.IsRoleIn());
}

TEST_F(BuildingBaseTest, LeavingIsIgnoredOnceTheActorRegistryIsGone) {
  auto& building = MakeBuilding<ProbeBuilding>("Door", kBuilding);
  Role role = MakeRole({0, 5});
  Frames(2);
  ASSERT_EQ(building.ins, 1);
  // As at shutdown: the app-wide registry goes before the scene's objects.
  engine().Destroy(&sw::ActorManager::Existing()->Object());
  Frames(1);
  ASSERT_TRUE(sw::ActorManager::IsDestroy());
  MoveTo(*role.body, {0, -3});
  EXPECT_EQ(building.outs, 0);
}

TEST_F(BuildingBaseTest, ABuildingWithoutItsActorOrTriggerIsNamedInAWarning) {
  sw::SceneObject& bare = engine().CreateObject("BareShop");
  bare.SetActive(false);
  bare.AddComponent<ProbeBuilding>();
  bare.SetActive(true);
  const auto warnings = log_.Warnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'BareShop' needs an ActorBase of type Building"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'BareShop' has no trigger collider"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace hubtest
