#include "UserDataFixture.h"
#include "tables/GTableData.h"

namespace udtest {
namespace {

class GUserRoleTest : public UserDataFixture {};

TEST_F(GUserRoleTest, ChangingRoleBoundsLifeByTheNewMaximumOnly) {
  GUserRole& role = Start().DRole();
  const auto& roles = GTableData::Instance()->DRole();
  ASSERT_GT(roles.Info(1).HP, roles.Info(2).HP);
  ASSERT_GT(roles.Info(3).HP, roles.Info(2).HP);
  EventTap& changed = Tap(sw::GEventKey::ROLE_CHANGE);
  EXPECT_EQ(role.HP(), roles.Info(1).HP);

  role.RoleChange(2);  // lower maximum while full: life comes down with it
  EXPECT_EQ(role.HPMax(), roles.Info(2).HP);
  EXPECT_EQ(role.HP(), roles.Info(2).HP);
  role.RoleChange(3);  // higher maximum: life stays
  EXPECT_EQ(role.HPMax(), roles.Info(3).HP);
  EXPECT_EQ(role.HP(), roles.Info(2).HP);
  EXPECT_EQ(role.HPLoss(), roles.Info(3).HP - roles.Info(2).HP);
  EXPECT_EQ(changed.args.size(), 2u);
  EXPECT_TRUE(role.IsSave);
}

TEST_F(GUserRoleTest, LifeStaysWithinZeroAndTheMaximum) {
  GUserRole& role = Start().DRole();
  EventTap& updates = Tap(sw::GEventKey::HP_NUMBER_UPDATE);
  role.HPConsume(2);
  EXPECT_EQ(role.HP(), role.HPMax() - 2);
  role.HPAdd(100);
  EXPECT_EQ(role.HP(), role.HPMax());
  role.HPConsume(100);
  EXPECT_EQ(role.HP(), 0);
  role.HPReset();
  EXPECT_EQ(role.HP(), role.HPMax());
  EXPECT_EQ(updates.args.size(), 3u);
  EXPECT_FALSE(role.IsSave) << "life is not saved";
}

TEST_F(GUserRoleTest, WeaponChangePostsAndMarksDirty) {
  GUserRole& role = Start().DRole();
  EventTap& changed = Tap(sw::GEventKey::WEAPON_CHANGE);
  role.WeaponChange(3);
  EXPECT_EQ(role.CurrentWeaponID(), 3);
  EXPECT_EQ(changed.args.size(), 1u);
  EXPECT_TRUE(role.IsSave);
}

}  // namespace
}  // namespace udtest
