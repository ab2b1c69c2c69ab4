/*
 * Exercises role and weapon selection and the life counter on a started hub. The tests drive
 * GUserRole directly, then compare its getters with the role table, the posts caught by taps, the
 * IsSave flag and the log. Taps are attached after the start, so they count only posts from the
 * calls under test.
 */
#include <climits>

#include "UserDataFixture.h"
#include "tables/GTableData.h"

namespace udtest {
namespace {

class GUserRoleTest : public UserDataFixture {
 protected:
  // Every role and weapon becomes selectable.
  GUserData& StartUnlocked() {
    GUserData& hub = Start();
    // Writes the ids straight into Finish instead of reporting factors, so no goal has to be
    // reached first.
    for (GTable::UnlockID id : GTableData::Instance()->DUnlock().Ids()) hub.DUnlock().Data.Finish.push_back(id);
    return hub;
  }
};

TEST_F(GUserRoleTest, ChangingRoleBoundsLifeByTheNewMaximumOnly) {
  GUserRole& role = StartUnlocked().DRole();
  const auto& roles = GTableData::Instance()->DRole();
  // The test only means something while role 2 has a lower maximum than roles 1 and 3, so the
  // table is checked first.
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

  // Whatever the sign or size of the amount.
  struct Case {
    bool add;
    int n;
    int life;  // -1: the maximum
  };
  const Case cases[] = {{true, -1000, 0}, {false, -5, -1}, {true, INT_MAX, -1}, {false, INT_MIN, -1},
                        {false, INT_MAX, 0}, {true, INT_MIN, 0}};
  for (const Case& c : cases) {
    // Starting one below the maximum makes a move in either direction visible. HPAdd(-1000) must
    // stop at 0, and HPConsume(-5) gives life back up to the maximum. INT_MIN is the hard case,
    // since its negation does not fit in an int.
    role.HPReset();
    role.HPConsume(1);
    if (c.add) role.HPAdd(c.n);
    else role.HPConsume(c.n);
    EXPECT_EQ(role.HP(), c.life < 0 ? role.HPMax() : c.life) << (c.add ? "HPAdd(" : "HPConsume(") << c.n << ")";
  }
}

TEST_F(GUserRoleTest, AnUnknownOrLockedIdChangesNothing) {
  GUserRole& role = Start().DRole();
  EventTap& roles = Tap(sw::GEventKey::ROLE_CHANGE);
  EventTap& weapons = Tap(sw::GEventKey::WEAPON_CHANGE);
  const auto& table = GTableData::Instance()->DRole();
  // Role 2 must have an unlock condition, or the locked case below would test nothing.
  ASSERT_NE(table.Info(2).UnlockID, GTable::UnlockID::None);
  const int hpMax = role.HPMax();

  EXPECT_NO_THROW(role.RoleChange(999));
  role.RoleChange(2);  // still locked
  role.WeaponChange(999);
  role.WeaponChange(2);
  EXPECT_EQ(role.CurrentRoleID(), 1);
  EXPECT_EQ(role.CurrentWeaponID(), 1);
  EXPECT_EQ(role.HPMax(), hpMax);
  EXPECT_FALSE(role.IsSave) << "nothing to save";
  EXPECT_TRUE(roles.args.empty());
  EXPECT_TRUE(weapons.args.empty());
  // Each refused call has to leave a warning or an error that contains its own text, argument
  // included.
  for (const char* call : {"RoleChange(999)", "RoleChange(2)", "WeaponChange(999)", "WeaponChange(2)"}) {
    EXPECT_TRUE(Logged(call)) << call;
  }
}

TEST_F(GUserRoleTest, WeaponChangePostsAndMarksDirty) {
  // Unlocked start, so that weapon 3 is not refused as locked.
  GUserRole& role = StartUnlocked().DRole();
  EventTap& changed = Tap(sw::GEventKey::WEAPON_CHANGE);
  role.WeaponChange(3);
  EXPECT_EQ(role.CurrentWeaponID(), 3);
  EXPECT_EQ(changed.args.size(), 1u);
  EXPECT_TRUE(role.IsSave);
}

}  // namespace
}  // namespace udtest
