// The pieces that change the battle attributes: the carrot stick always, the brainworm while the
// combo is high, the cowboy hat for a while after each kill; and where each piece sits.
#include <gtest/gtest.h>

#include "EquipPieceFixture.h"
#include "equip/EquipAttributes.h"
#include "equip/EquipBrainworm.h"
#include "equip/EquipCarrotStick.h"
#include "equip/EquipCowboy.h"
#include "equip/EquipElephant.h"
#include "equip/EquipMosquito.h"
#include "equip/EquipMountainBull.h"
#include "role/RoleMove.h"

namespace sw::equip_test {
namespace {

using GTable::EquipFactor;
using GTable::EquipID;

// Drives the pieces through the role: a test wears a piece, feeds the role an equip factor or lets
// time run, then reads the combined result from CurrentEquipAttributes. The values read before a
// piece acts serve as the baseline, so the expectations follow the tables rather than fixed
// numbers. Where a piece has an active state, its flag, its look node and its attribute are
// checked together, because all three must switch at the same moment. Movement tests also call
// RoleMove, to prove that the attribute reaches the actual speed.
class EquipAttributePiecesTest : public EquipPieceFixture {
 protected:
  void Kill() { role_->DoEquipFactor(EquipFactor::MonsterDie, GTable::EFMonsterDie{1101, {}}); }
};

TEST_F(EquipAttributePiecesTest, EachPieceHangsWhereItIsWorn) {
  struct Case {
    EquipID id;
    const char* parent;
  } cases[] = {
      {EquipID::CarrotStick, "PointBack"}, {EquipID::MountainBull, "PointBack"}, {EquipID::Brainworm, "PointHead"},
      {EquipID::Cowboy, "PointHead"},      {EquipID::Elephant, "Role"},          {EquipID::Mosquito, "Role"},
  };
  RoleActor& role = MakeRole();
  // All six ids go into the battle data first, and the single InitEquip call afterwards creates
  // the pieces from it.
  for (const Case& c : cases) Battle().EquipAdd(c.id);
  role.InitEquip();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.id));
    EquipBase* piece = role.EquipCon()->Equip(c.id);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->Object().Parent(), nullptr);
    EXPECT_EQ(piece->Object().Parent()->Name(), c.parent);
    EXPECT_EQ(piece->Object().LocalPosition(), Vec2{});
  }
  EXPECT_EQ(log_.Warnings(), std::vector<std::string>{});
}

TEST_F(EquipAttributePiecesTest, TheCarrotStickAlwaysSpeedsTheRoleDownward) {
  const EquipAttributes before = CurrentEquipAttributes();
  auto& carrot = Wear<EquipCarrotStick>(EquipID::CarrotStick);
  // The stick listens to no factor, so its bonus has to come from the attribute recount alone.
  EXPECT_TRUE(carrot.Factors().empty());
  // A bonus of zero would let the comparisons below pass without the stick doing anything.
  ASSERT_GT(carrot.Data().SpeedAdd, 0);
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().MoveDownSpeedAdd, before.MoveDownSpeedAdd + carrot.Data().SpeedAdd);
  // Recomputed from scratch: a second recount does not add it twice.
  role_->EquipCon()->DoAttribute();
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().MoveDownSpeedAdd, before.MoveDownSpeedAdd + carrot.Data().SpeedAdd);
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().ComboTimeSlow, before.ComboTimeSlow);
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().SpeedUpPecent, before.SpeedUpPecent);

  RoleMove* move = role_->Move();
  ASSERT_NE(move, nullptr);
  move->Move({0, -1});
  // The bonus is added in speed units, unlike SpeedUpPecent, which scales MoveSpeed.
  EXPECT_NEAR(move->CurrentMoveSpeed().y, -(move->MoveSpeed + carrot.Data().SpeedAdd), 1e-4f);
}

// The worm turns on and off only where the combo crosses its threshold, both ways.
TEST_F(EquipAttributePiecesTest, TheBrainwormSlowsTheComboBarOnlyWhileTheComboIsHigh) {
  auto& worm = Wear<EquipBrainworm>(EquipID::Brainworm);
  const int n = worm.Data().Combo;
  // The first step expects combo 1 to be below the threshold, which holds only from n = 2 upward.
  ASSERT_GT(n, 1);
  const float rest = CurrentEquipAttributes().ComboTimeSlow;
  const float slowed = rest * worm.Data().SpeedDown;
  struct Step {
    int combo;
    bool active;
  } steps[] = {{1, false}, {n - 1, false}, {n, true}, {n + 3, true}, {n - 1, false}, {0, false}, {n + 1, true}, {0, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "combo " << s.combo);
    role_->DoEquipFactor(EquipFactor::ComboNow, s.combo);
    EXPECT_EQ(worm.IsActive(), s.active);
    EXPECT_EQ(worm._nodeLook->ActiveSelf(), s.active);
    EXPECT_FLOAT_EQ(CurrentEquipAttributes().ComboTimeSlow, s.active ? slowed : rest);
  }
}

// Two kills 1 s apart with Time 3 leave it active 4 s in all; game time only.
TEST_F(EquipAttributePiecesTest, TheCowboyHatRunsFastForTimeAfterTheLastKill) {
  auto& hat = Wear<EquipCowboy>(EquipID::Cowboy);
  // The run lengths below are worked out for 3 s, so a changed table value stops the test here.
  ASSERT_FLOAT_EQ(hat.Data().Time, 3);
  const float rest = CurrentEquipAttributes().SpeedUpPecent;
  EXPECT_FALSE(hat.IsActive());
  EXPECT_FALSE(hat._nodeLook->ActiveSelf());

  Kill();
  EXPECT_TRUE(hat.IsActive());
  EXPECT_TRUE(hat._nodeLook->ActiveSelf());
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().SpeedUpPecent, rest + hat.Data().SpeedUp);
  Run(1);
  Kill();
  // Now 3.9 s after the first kill and 2.9 s after the second: the first kill's 3 s are over, so
  // only a restarted timer keeps the hat on.
  Run(2.9);
  EXPECT_TRUE(hat.IsActive());
  RoleMove* move = role_->Move();
  move->Move({1, 0});
  // One SpeedUp after two kills: a repeated kill renews the time but does not stack the bonus.
  EXPECT_NEAR(move->CurrentMoveSpeed().x, move->MoveSpeed * (1 + rest + hat.Data().SpeedUp), 1e-4f);

  // Only 0.1 s remains, so a timer that ignored the pause would run out during this second.
  Data().DTime().Pause();
  Run(1);
  EXPECT_TRUE(hat.IsActive()) << "a paused game keeps the hat on";
  Data().DTime().Resume();
  // Reaches 4.1 s of game time. Had the second kill added its 3 s to the rest instead of
  // restarting them, the hat would last until 6 s.
  Run(0.2);
  EXPECT_FALSE(hat.IsActive());
  EXPECT_FALSE(hat._nodeLook->ActiveSelf());
  // The run overshoots the end by about 0.1 s, yet the remaining time must read zero and not a
  // negative value.
  EXPECT_FLOAT_EQ(hat.RemainTime(), 0);
  EXPECT_FLOAT_EQ(CurrentEquipAttributes().SpeedUpPecent, rest);
}

TEST_F(EquipAttributePiecesTest, TheAttributesReadTheirTableDefaultsWithNothingWorn) {
  MakeRole();
  const EquipAttributes now = CurrentEquipAttributes();
  EXPECT_FLOAT_EQ(now.MoveDownSpeedAdd, Data().DAttribute().DefaultValue(GTable::AttributeID::MoveDownSpeedAdd));
  EXPECT_FLOAT_EQ(now.ComboTimeSlow, Data().DAttribute().DefaultValue(GTable::AttributeID::ComboTimeSlow));
  EXPECT_FLOAT_EQ(now.SpeedUpPecent, Data().DAttribute().DefaultValue(GTable::AttributeID::SpeedUpPecent));
}

}  // namespace
}  // namespace sw::equip_test
