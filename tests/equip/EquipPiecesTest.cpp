// The gold ring and the star burst on a real role.
#include <gtest/gtest.h>

#include "EquipFixture.h"
#include "equip/EquipCon.h"
#include "equip/EquipGoldRing.h"
#include "equip/EquipStarBurst.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleDropCollect.h"

namespace sw::equip_test {
namespace {

using GTable::EquipFactor;
using GTable::EquipID;

// Checks two equipment pieces on a real role: one that changes the role as soon as it is built,
// and one that counts factors and then strikes. Each piece is bought with EquipAdd before
// InitEquip builds it, then read back through EquipCon. The star burst tests go on to raise
// factors through the role, let time pass with Run and compare the lives of the targets around it.
class EquipPiecesTest : public EquipFixture {};

TEST_F(EquipPiecesTest, TheGoldRingWidensThePickUpCircleAndItsLookOutlinesIt) {
  RoleActor& role = MakeRole();
  // Read before InitEquip, because building the ring already changes this radius.
  const float before = role.DropCollect()->Radius();
  Battle().EquipAdd(EquipID::GoldRing);
  role.InitEquip();
  auto* ring = static_cast<EquipGoldRing*>(role.EquipCon()->Equip(EquipID::GoldRing));
  ASSERT_NE(ring, nullptr);
  const float radius = ring->Data().Radius;
  EXPECT_GT(radius, before);
  EXPECT_FLOAT_EQ(role.DropCollect()->Radius(), radius);
  SceneObject* look = ring->_nodeRing.Get();
  ASSERT_NE(look, nullptr);
  // World scale times the unscaled size is the drawn width, so it is compared with the diameter,
  // not the radius.
  EXPECT_FLOAT_EQ(look->LossyScale().x * ring->originSize, 2 * radius);
  EXPECT_EQ(look->Position(), role.Object().Position());
  EXPECT_TRUE(ring->Factors().empty());
}

class StarBurstTest : public EquipFixture {
 protected:
  void SetUp() override {
    EquipFixture::SetUp();
    role_ = &MakeRole({0, 0});
    // The spinning blade would strike the dummies too.
    role_->SetWeaponShow(false);
    Battle().EquipAdd(EquipID::StarBurst);
    role_->InitEquip();
    burst_ = static_cast<EquipStarBurst*>(role_->EquipCon()->Equip(EquipID::StarBurst));
    ASSERT_NE(burst_, nullptr);
    // With a count of 1, raising one fragment too few would raise none, and the checks for an
    // unfinished count would prove nothing.
    ASSERT_GT(burst_->Data().StarFragment, 1);
  }
  void Fragments(int n) {
    for (int i = 0; i < n; ++i) role_->DoEquipFactor(EquipFactor::StarFragment);
  }
  RoleActor* role_ = nullptr;
  EquipStarBurst* burst_ = nullptr;
};

TEST_F(StarBurstTest, EveryNthFragmentStrikesTheMonstersWithinItsRadiusOnce) {
  const float r = burst_->Data().Radius;
  const int damage = burst_->Data().Damage;
  // Colliders of radius 0.5: the far monster's edge is beyond the circle, the grass is inside.
  ActorBase& near = Target("Near", ActorBase::Type::Monster, {r - 0.6f, 0});
  ActorBase& close = Target("Close", ActorBase::Type::Monster, {0, -1});
  // Its near edge lies at r + 0.7 - 0.5 = r + 0.2, just outside the circle.
  ActorBase& far = Target("Far", ActorBase::Type::Monster, {r + 0.7f, 0});
  ActorBase& grass = Target("Grass", ActorBase::Type::Grass, {1, 1});
  Run(0.05);
  const std::vector<ActorBase*> all{&near, &close, &far, &grass};
  auto lives = [&] {
    std::vector<int> out;
    for (ActorBase* a : all) out.push_back(Life(*a));
    return out;
  };

  Fragments(burst_->Data().StarFragment - 1);
  Run(1);
  EXPECT_FALSE(burst_->IsBusy());
  EXPECT_EQ(lives(), (std::vector<int>{10, 10, 10, 10}));

  Fragments(1);
  EXPECT_TRUE(burst_->IsBusy());
  EXPECT_TRUE(burst_->_nodeRange->ActiveInHierarchy());
  // Fragments during the burst are not counted.
  Fragments(burst_->Data().StarFragment - 1);
  Run(1.5);
  EXPECT_EQ(lives(), (std::vector<int>{10 - damage, 10 - damage, 10, 10}));
  EXPECT_FALSE(burst_->IsBusy());
  EXPECT_FALSE(burst_->_nodeRange->ActiveInHierarchy());
  // The fragments raised during the burst were dropped, not saved for afterwards.
  EXPECT_EQ(burst_->Counter(), 0);

  // The next burst takes a full count again.
  Fragments(burst_->Data().StarFragment - 1);
  Run(1);
  // Had the dropped fragments been kept, this step would already burst: with a count of 5, 4 kept
  // and 4 new make 8.
  EXPECT_EQ(lives(), (std::vector<int>{10 - damage, 10 - damage, 10, 10}));
  Fragments(1);
  Run(1.5);
  EXPECT_EQ(lives(), (std::vector<int>{10 - 2 * damage, 10 - 2 * damage, 10, 10}));
}

TEST_F(StarBurstTest, TheBurstLookMatchesTheDamageCircle) {
  SceneObject* range = burst_->_nodeRange.Get();
  ASSERT_NE(range, nullptr);
  EXPECT_FLOAT_EQ(range->LocalScale().x * burst_->originSize, 2 * burst_->Data().Radius);
  EXPECT_FLOAT_EQ(range->LocalScale().y, range->LocalScale().x);
  EXPECT_EQ(burst_->Factors(), (std::vector<EquipFactor>{EquipFactor::StarFragment}));
}

}  // namespace
}  // namespace sw::equip_test
