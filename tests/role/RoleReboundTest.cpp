// The role's weapon against enemy bullets: they puff out on it, unless the role carries the
// rebounding sword and its wait is over; then the bullet flies back as the role's.
#include <gtest/gtest.h>

#include "RoleFixture.h"
#include "bullet/BulletManager.h"
#include "equip/EquipReboundingSword.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleManager.h"
#include "role/RoleWeapon.h"

namespace sw::role_test {
namespace {

class RoleReboundTest : public RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    bullets_ = &engine().CreateObject("BulletManager").AddComponent<BulletManager>();
    roles_ = &Stage(true);
    role_ = roles_->CurrentRole();
    ASSERT_NE(role_, nullptr);
    ASSERT_NE(role_->Weapon, nullptr);
  }
  // An enemy shot launched beside the role, then touching the role's weapon.
  BulletBase* ShotOnTheWeapon() {
    BulletBase::Info info;
    info.Camp = ActorBase::Camp::Enemy;
    info.Position = Vec3(role_->GetPosition().xy() + Vec2{30, 0});
    info.Direction = {0, -1, 0};
    info.Speed = 2;
    info.Atk = 1;
    BulletBase* b = bullets_->AddBullet(GTable::BulletID::Monster1101, info);
    EXPECT_NE(b, nullptr);
    if (b) b->DoAttack(role_->Weapon->InstanceID());
    return b;
  }

  BulletManager* bullets_ = nullptr;
  RoleManager* roles_ = nullptr;
  RoleActor* role_ = nullptr;
};

TEST_F(RoleReboundTest, WithoutTheSwordAnEnemyBulletPuffsOutOnTheWeapon) {
  Run(4);
  BulletBase* b = ShotOnTheWeapon();
  EXPECT_FALSE(b->IsFlying());
  EXPECT_FALSE(roles_->IsHasEquipFactor(GTable::EquipFactor::ReboundingBullet));
}

TEST_F(RoleReboundTest, TheSwordBatsOneBulletBackPerWaitOnTheGameClock) {
  auto* sword = dynamic_cast<EquipReboundingSword*>(roles_->AddEquip(GTable::EquipID::ReboundingSword));
  ASSERT_NE(sword, nullptr);
  EXPECT_FLOAT_EQ(sword->Data().Time, 3);
  EXPECT_EQ(sword->Object().Parent(), role_->PointBack) << "worn on the back";
  EXPECT_EQ(sword->Object().LocalPosition(), (Vec2{0, 0}));

  Run(2.9);
  EXPECT_FALSE(ShotOnTheWeapon()->IsFlying()) << "too early: it puffs out";
  GUserData::Instance()->DTime().Pause();
  Run(1);  // a paused game does not count toward the wait
  GUserData::Instance()->DTime().Resume();
  EXPECT_FALSE(ShotOnTheWeapon()->IsFlying());
  Run(0.2);

  BulletBase* batted = ShotOnTheWeapon();
  EXPECT_TRUE(batted->IsFlying());
  EXPECT_EQ(batted->ActorCamp, ActorBase::Camp::Friendly);
  const float y = batted->Object().Position().y;
  Run(0.5);
  EXPECT_GT(batted->Object().Position().y, y) << "it flies back up";
  // The wait starts again: the next one puffs out, and its own camp's weapon leaves the batted one be.
  EXPECT_FALSE(ShotOnTheWeapon()->IsFlying());
  batted->DoAttack(role_->Weapon->InstanceID());
  EXPECT_TRUE(batted->IsFlying());
}

}  // namespace
}  // namespace sw::role_test
