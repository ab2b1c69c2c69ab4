// Pets trail the role on the game clock: fast when far, slowing to a unit a second near it, then
// resting and wandering close by. Rest below 1.5, catch up beyond 2.
#include <vector>

#include "PetFixture.h"
#include "platform/core/Random.h"

namespace sw::test {
namespace {

using State = PetBase::State;

class PetFollowTest : public PetFixture {};

TEST_F(PetFollowTest, APetTwentyUnitsAwayRunsAtTenUntilWithinTenThenSlowsToOne) {
  PetBase& pet = MakePet(1, {20, 0});
  const float dt = 1.f / 60;
  std::vector<std::pair<float, float>> steps;  // distance before the frame, distance covered
  while (pet.GetState() == State::Follow && steps.size() < 600) {
    const float before = DistanceToRole(pet);
    engine_->RunFrames(1);
    steps.push_back({before, before - DistanceToRole(pet)});
  }
  ASSERT_EQ(pet.GetState(), State::FollowIdle);
  EXPECT_LT(DistanceToRole(pet), PetBase::kRestDistance);
  for (auto [before, covered] : steps) {
    if (before < PetBase::kRestDistance) continue;  // the frame it stopped in
    const float expected = (1 + 9 * std::min(before, 10.f) / 10) * dt;
    EXPECT_NEAR(covered, expected, 1e-3f) << "at " << before << " units";
  }
  // Ten units a second for the first second, then slower: the whole way takes about 2.6 s.
  EXPECT_NEAR(steps[59].first, 10.f + 10 * dt, 0.05f);
  EXPECT_NEAR(steps.size() * dt, 1.f + std::log(10.f / 2.35f) / 0.9f, 0.05f);
}

TEST_F(PetFollowTest, ItFacesTheRoleWhileCatchingUp) {
  // The art faces left: facing right is a negative x scale on the direction node.
  PetBase& left = MakePet(1, {-6, 0});
  PetBase& right = MakePet(2, {6, 0.5f});
  engine_->RunFrames(2);
  EXPECT_TRUE(left.IsFacingRight());
  EXPECT_FALSE(right.IsFacingRight());
  const SceneObject* node = left._tranDirection.Get();
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(std::fabs(node->LocalScale().x), 1.f) << "the turn keeps the node's size";
}

struct HysteresisCase {
  State from;
  float distance;
  State after;
};

TEST_F(PetFollowTest, RestsBelowOneAndAHalfAndRunsAgainOnlyBeyondTwo) {
  for (HysteresisCase c : {HysteresisCase{State::Follow, 1.6f, State::Follow},
                           HysteresisCase{State::Follow, 1.4f, State::FollowIdle},
                           HysteresisCase{State::FollowIdle, 1.9f, State::FollowIdle},
                           HysteresisCase{State::FollowIdle, 2.1f, State::Follow}}) {
    PetBase& pet = MakePet(1, {0, c.distance}, c.from);
    engine_->RunFrames(1);
    EXPECT_EQ(pet.GetState(), c.after) << EnumName(c.from) << " at " << c.distance;
    engine_->Destroy(&pet.Object());
  }
}

TEST_F(PetFollowTest, ARestingPetWaitsOneToThreeSecondsThenWandersNearTheRole) {
  PetBase& pet = MakePet(1, {0, 1.45f});
  engine_->RunFrames(1);
  ASSERT_EQ(pet.GetState(), State::FollowIdle);
  EXPECT_TRUE(pet.IsAtTarget());
  const float rest = pet.FollowIdleTime();
  EXPECT_GE(rest, 1.f);
  EXPECT_LE(rest, 3.f);
  const Vec2 at = pet.Position().xy();
  Run(rest - 0.1);
  EXPECT_EQ(pet.Position().xy(), at) << "it rests in place";
  Run(0.2);
  EXPECT_FALSE(pet.IsAtTarget());
  EXPECT_LE(Vec2::Distance(pet.FollowIdleTarget().xy(), RoleAt()), 1.5f + 1e-4f);
  EXPECT_GE(pet.FollowIdleTime(), 3.f);
  EXPECT_LE(pet.FollowIdleTime(), 8.f);
  // It walks there at a unit a second and rests again on arrival.
  const Vec2 before = pet.Position().xy();
  engine_->RunFrames(1);
  const float moved = Vec2::Distance(before, pet.Position().xy());
  EXPECT_TRUE(pet.IsAtTarget() || std::fabs(moved - 1.f / 60) < 1e-4f) << moved;
  Run(3.5);
  EXPECT_TRUE(pet.IsAtTarget());
  EXPECT_EQ(pet.GetState(), State::FollowIdle);
}

TEST_F(PetFollowTest, APausedClockHoldsThePet) {
  PetBase& pet = MakePet(1, {8, 0});
  Data().DTime().Pause();
  const Vec2 at = pet.Position().xy();
  Run(0.5);
  EXPECT_EQ(pet.Position().xy(), at);
  Data().DTime().Resume();
  Run(0.1);
  EXPECT_NE(pet.Position().xy(), at);
}

TEST_F(PetFollowTest, TheManagerMakesTheRunsPetsInListOrderAroundTheRoleAndSetsThemFollowing) {
  Data().DPet().AddPet(2);
  Data().DPet().AddPet(1);
  Role();
  PetManager& pets = Pets();
  for (int i = 0; i < 10 && !pets.IsInit(); ++i) engine_->RunFrames(1);
  ASSERT_TRUE(pets.IsInit());
  std::vector<int> ids;
  pets.ForEachPet([&](PetBase& pet) {
    ids.push_back(pet.ID);
    // Set following; made within a unit of the role, it is resting by the first frame.
    EXPECT_NE(pet.GetState(), State::Idle);
    EXPECT_LE(DistanceToRole(pet), 1.f + 1e-4f);
  });
  EXPECT_EQ(ids, (std::vector<int>{2, 1}));
}

TEST_F(PetFollowTest, APetMadeAloneStandsOnDisplayAndAMissingRowMakesNone) {
  PetBase* shown = Pets().CreatePet(2, Vec3(RoleAt() + Vec2{5, 0}));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetState(), State::Idle);
  Run(1);
  EXPECT_EQ(shown->Position().xy(), (RoleAt() + Vec2{5, 0}));
  EXPECT_EQ(Pets().CreatePet(77, Vec3{}), nullptr);
  EXPECT_TRUE(log_.Logged("the pet table has no pet 77"));
}

}  // namespace
}  // namespace sw::test
