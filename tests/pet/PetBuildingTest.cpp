// A pet building shows its pet standing on display; a watched ad calls it: the building goes,
// the pet follows the role and the run takes it along, once.
#include <vector>

#include "PetFixture.h"
#include "hub/BuildPet.h"
#include "ui/UIAdsNode.h"
#include "ui/UIPet.h"
#include "ui/ZKText.h"

namespace sw::test {
namespace {

using State = PetBase::State;

class PetBuildingTest : public PetFixture {
 protected:
  SceneObject& Building(Vec2 at) {
    SceneObject* building = engine_->Instantiate("Prefab/Hub/BuildPet1");
    EXPECT_NE(building, nullptr);
    building->SetPosition(at);
    engine_->RunFrames(2);
    return *building;
  }
  std::vector<PetBase*> AllPets() {
    std::vector<PetBase*> out;
    Pets().ForEachPet([&](PetBase& p) { out.push_back(&p); });
    return out;
  }
  // What the ad button pays once its ad was watched to the end.
  void WatchAd(SceneObject& building) {
    UIPet* panel = building.GetComponent<BuildPet>()->_uiPet.Get();
    ASSERT_NE(panel, nullptr);
    UIAdsNode* ads = panel->_ads.Get();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->AdsPlace, "pet_1");
    ASSERT_TRUE(ads->ActionWatched);
    ads->ActionWatched();
  }
};

TEST_F(PetBuildingTest, ItsPetStandsAtTheBuildingUntilAnAdCallsIt) {
  Role();
  Pets();
  SceneObject& building = Building(RoleAt() + Vec2{6, 0});
  std::vector<PetBase*> pets = AllPets();
  ASSERT_EQ(pets.size(), 1u);
  PetBase& pet = *pets[0];
  EXPECT_EQ(pet.ID, 1);
  EXPECT_EQ(pet.GetState(), State::Idle);
  EXPECT_EQ(pet.Position().xy(), building.Position());
  Run(1);
  EXPECT_EQ(pet.Position().xy(), building.Position()) << "a pet on display does not move";

  WatchAd(building);
  EXPECT_FALSE(building.ActiveSelf());
  EXPECT_EQ(pet.GetState(), State::Follow);
  EXPECT_EQ(Data().DPet().PetOwn(), std::vector<int>{1});
  // A second payment (a stray callback) adds nothing.
  WatchAd(building);
  EXPECT_EQ(Data().DPet().PetOwn(), std::vector<int>{1});
  Run(2);
  EXPECT_LT(DistanceToRole(pet), 2.f);
}

TEST_F(PetBuildingTest, AHubWhoseRunHasThePetHidesTheBuildingAndShowsNoSecondPet) {
  Data().DPet().AddPet(1);
  Role();
  Pets();
  SceneObject& building = Building(RoleAt() + Vec2{6, 0});
  for (int i = 0; i < 10 && !Pets().IsInit(); ++i) engine_->RunFrames(1);
  EXPECT_FALSE(building.ActiveSelf());
  std::vector<PetBase*> pets = AllPets();
  ASSERT_EQ(pets.size(), 1u) << "only the owned pet, following";
  EXPECT_NE(pets[0]->GetState(), State::Idle);
  EXPECT_EQ(Data().DPet().PetOwn(), std::vector<int>{1});
}

}  // namespace
}  // namespace sw::test
