// Beads on the real role: timed power-ups that set bead attributes or hand over the bead blade,
// count on the game clock and end by themselves.
#include <cmath>
#include <vector>

#include "DropFixture.h"
#include "pickup/BeadBase.h"
#include "pickup/BeadCon.h"
#include "pickup/DropBead.h"
#include "platform/render/SpriteRenderer.h"
#include "role/RoleMove.h"
#include "role/RoleRenderer.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "ui/UIBeadInfo.h"

namespace sw::test {
namespace {

using GTable::AttributeID;
using GTable::BeadID;

// The countdown records the HUD would get.
class BeadRecords : public Component {
 public:
  // Kept in order of arrival, so a test can check both how many were posted and what the first one
  // said.
  std::vector<UIBeadInfo> records;
  void On(const ZKEventArg& arg) { records.push_back(arg.As<UIBeadInfo>()); }
};

// Reaches the bead controller, the posted countdowns and the model's scale through the fixture's
// role.
class BeadTest : public DropFixture {
 protected:
  BeadCon& Beads() {
    BeadCon* con = Role().BeadCon();
    EXPECT_NE(con, nullptr) << "the base template carries the bead controller";
    return *con;
  }
  // Call it before adding the bead under test: the record is posted as the bead starts. The engine
  // owns the object, so the reference holds only while that object lives.
  BeadRecords& Records() {
    SceneObject& o = engine_->CreateObject("Records");
    o.MarkAppWide();
    auto& r = o.AddComponent<BeadRecords>();
    GEventManager::Instance().AddAction(GEventKey::UI_BEAD_CD_UPDATE, ZKAction(&r, &BeadRecords::On));
    return r;
  }
  float ModelScale() { return Role().Renderer()->Object().LocalScale().x; }
};

TEST_F(BeadTest, TwoSizeBeadsCombineByTheirRuleAndTheOneLeftDecidesAlone) {
  BeadCon& beads = Beads();
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::RoleScale), 1) << "the table default without beads";
  beads.AddBead(BeadID::RoleBigger);
  Run(0.5);
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::RoleScale), 1.5f);
  EXPECT_NEAR(ModelScale(), 1.5f, 1e-3) << "the model tweens to it in 0.3 s";

  // Takes the clock to 2.5 s, so the two beads overlap but end at different times.
  Run(2);
  beads.AddBead(BeadID::RoleSmaller);
  // RoleScale multiplies: both beads over the default, in the order they started.
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::RoleScale), 1.5f * 0.7f);
  Run(0.15);
  // The tween runs from 1.5 to 1.05 in 0.3 s, so after 0.15 s the scale must lie strictly between
  // them.
  EXPECT_GT(ModelScale(), 1.05f) << "halfway from its current scale";
  EXPECT_LT(ModelScale(), 1.5f);
  Run(0.2);
  EXPECT_NEAR(ModelScale(), 1.05f, 1e-3);
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::WpeaponSpeedUp), 1) << "untouched attributes keep their default";

  // The big bead ends at 8 s: the value comes from the small one alone, not from undoing the big.
  Run(5.6);
  EXPECT_EQ(beads.Bead(BeadID::RoleBigger), nullptr);
  ASSERT_NE(beads.Bead(BeadID::RoleSmaller), nullptr);
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::RoleScale), 0.7f);
  Run(0.4);
  EXPECT_NEAR(ModelScale(), 0.7f, 1e-3);

  // By 11.35 s the small bead has ended too, and its 0.3 s tween back to 1 is done.
  Run(2.5);
  EXPECT_EQ(beads.BeadCount(), 0u);
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::RoleScale), 1);
  EXPECT_NEAR(ModelScale(), 1, 1e-3);
}

TEST_F(BeadTest, ASecondBeadOfARunningKindIsUsedUpWithoutEffect) {
  BeadCon& beads = Beads();
  BeadRecords& records = Records();
  BeadBase* first = beads.AddBead(BeadID::WeaponSpeedUp);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(Role().Weapon->BeadSpeedUp(), 1.6f);
  Run(3);
  const float left = first->Left();
  // The running bead itself comes back rather than null, so a caller cannot tell from the result
  // that the second one was used up.
  EXPECT_EQ(beads.AddBead(BeadID::WeaponSpeedUp), first);
  EXPECT_EQ(beads.BeadCount(), 1u);
  EXPECT_FLOAT_EQ(first->Left(), left) << "the running bead keeps its time";
  EXPECT_FLOAT_EQ(beads.GetAttribute(AttributeID::WpeaponSpeedUp), 1.6f) << "not 1.6 twice over";
  EXPECT_EQ(records.records.size(), 1u) << "only the first posts its countdown";
  // 8.1 s after the first bead and 5.1 s after the second: a restarted countdown would still be
  // running here.
  Run(5.1);
  EXPECT_EQ(beads.BeadCount(), 0u);
  EXPECT_FLOAT_EQ(Role().Weapon->BeadSpeedUp(), 1) << "ended 8 s after the first";
}

TEST_F(BeadTest, APausedGameHoldsTheCountdownAndTheHudHearsOnlyTheStart) {
  BeadCon& beads = Beads();
  BeadRecords& records = Records();
  BeadBase* bead = beads.AddBead(BeadID::RoleSpeedUp);
  ASSERT_NE(bead, nullptr);
  ASSERT_EQ(records.records.size(), 1u);
  EXPECT_EQ(records.records[0].ID, BeadID::RoleSpeedUp);
  EXPECT_EQ(records.records[0].CDCurrent, 0);
  EXPECT_EQ(records.records[0].CD, 8) << "the bead's Time";
  auto* move = dynamic_cast<RoleMove*>(Role().ActorMove);
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->BeadSpeedUp(), 1.5f);
  EXPECT_EQ(bead->Object().Parent(), Role().PointFoot) << "its dust rides at the foot";

  Run(7);
  Data().DTime().Pause();
  // 10 s of engine time have now passed, more than the bead's 8, but only 7 of them on the game
  // clock.
  Run(3);
  ASSERT_EQ(beads.Bead(BeadID::RoleSpeedUp), bead) << "no end while paused";
  EXPECT_NEAR(bead->Left(), 1, 0.02);
  Data().DTime().Resume();
  // Just over the one second that was left when the game paused.
  Run(1.1);
  EXPECT_EQ(beads.BeadCount(), 0u);
  EXPECT_FLOAT_EQ(move->BeadSpeedUp(), 1);
  EXPECT_EQ(records.records.size(), 1u) << "no record when a bead ends";
  // The dust was parented to the foot, so an empty foot shows that it was removed and not merely
  // stopped.
  EXPECT_TRUE(Role().PointFoot->Children().empty()) << "the bead's object went with it";
}

TEST_F(BeadTest, TheBeadBladeComesAndTheFirstWeaponComesBackAsItWasLeft) {
  RoleActor& role = Role();
  RoleWeapon* first = role.Weapon;
  ASSERT_NE(first, nullptr);
  // A reversed spin and a 40 degree turn differ from a fresh weapon's likely state, so the checks
  // can tell whether both are carried over.
  first->SetSpeedSign(-1);
  first->SetLocalRotation(40);
  // Stands for whatever is attached to the weapon's reverse point; it has to move to the new
  // weapon at each swap.
  SceneObject& hanging = engine_->CreateObject("Hanging", role.PointWpReverse);
  BeadCon& beads = Beads();

  beads.AddBead(BeadID::Weapon1);
  RoleWeapon* blade = role.Weapon;
  ASSERT_NE(blade, first);
  EXPECT_EQ(blade->TableID, 9001);
  EXPECT_TRUE(role.IsBeadWeapon());
  EXPECT_FALSE(first->IsActorShow()) << "put aside";
  EXPECT_EQ(blade->GetSpeedSign(), -1);
  EXPECT_NEAR(blade->LocalRotation(), 40, 1e-3);
  EXPECT_EQ(hanging.Parent(), role.PointWpReverse);
  // The role's own reference moves as well, so later attachments land on the weapon in hand.
  EXPECT_EQ(role.PointWpReverse, blade->TranReverse());

  Run(2);
  beads.AddBead(BeadID::Weapon1);
  EXPECT_EQ(role.Weapon, blade) << "the second is ignored";
  // Were the second bead to swap again, the blade would be remembered as the origin and the first
  // weapon would be lost.
  EXPECT_EQ(role.OriginWeapon(), first);
  // Set opposite to the sign taken over at the start, so the return must read the blade's present
  // direction and not a stored one.
  blade->SetSpeedSign(1);
  Run(0.5);
  const float rotation = blade->LocalRotation();
  ASSERT_NE(beads.Bead(BeadID::Weapon1), nullptr);
  // Ends the bead long before its time. The checks that follow run without a frame, so the swap
  // back must happen inside this call.
  beads.Bead(BeadID::Weapon1)->DoEnd();
  EXPECT_EQ(role.Weapon, first);
  EXPECT_FALSE(role.IsBeadWeapon());
  EXPECT_TRUE(first->IsActorShow());
  EXPECT_EQ(first->GetSpeedSign(), 1) << "the blade's last spin direction";
  EXPECT_NEAR(first->LocalRotation(), rotation, 1e-3);
  EXPECT_EQ(hanging.Parent(), first->TranReverse());
  EXPECT_EQ(role.PointWpReverse, first->TranReverse());
  // The old blade is looked for only after a frame, which gives its removal time to take effect.
  Run(1.0 / 60);
  EXPECT_EQ(role.Object().GetComponentsInChildren<RoleWeapon>().size(), 1u) << "the bead blade is gone";
}

TEST_F(BeadTest, ASwappedOutWeaponTakesItsPendingFlingAndSwingWithIt) {
  RoleActor& role = Role();
  RoleWeapon* first = role.Weapon;
  ASSERT_NE(first, nullptr);
  const float normal = first->TableInfo().Speed;
  // A strike raises the speed and starts the timer that would later restore it. The swap must
  // cancel that timer and restore the speed itself.
  first->DoSpeedUp(Vec3(role.ActorNode().Position() + Vec2{1, 1}));
  ASSERT_TRUE(first->IsInvoking(RoleWeapon::kSpeedUpOverTimer));
  const int sign = first->GetSpeedSign();

  Beads().AddBead(BeadID::Weapon1);
  RoleWeapon* blade = role.Weapon;
  EXPECT_FALSE(first->IsInvoking(RoleWeapon::kSpeedUpOverTimer));
  // Only the raised pace is dropped; the direction the strike gave remains.
  EXPECT_FLOAT_EQ(first->SpeedCurrent(), normal * static_cast<float>(sign)) << "the fling is over at once";
  EXPECT_FLOAT_EQ(std::fabs(blade->SpeedCurrent()), blade->TableInfo().Speed);
  Run(1);
  EXPECT_FLOAT_EQ(std::fabs(blade->SpeedCurrent()), blade->TableInfo().Speed) << "nothing of the first reaches it";

  // The bead blade is mid-fling and mid-swing when it goes; the first comes back plain.
  blade->DoSpeedUp(Vec3(role.ActorNode().Position() + Vec2{-1, 1}));
  // With the second already run this makes 10.1 s, enough for the bead to end by itself and bring
  // the first weapon back.
  Run(9.1);
  ASSERT_EQ(role.Weapon, first);
  EXPECT_FALSE(first->IsInvoking(RoleWeapon::kSpeedUpOverTimer));
  EXPECT_FLOAT_EQ(std::fabs(first->SpeedCurrent()), normal);
  first->StartViolentSwing(1500, 5);
  Beads().AddBead(BeadID::Weapon1);
  EXPECT_FALSE(first->IsViolentSwing()) << "a swing does not wait for the swap back";
  Run(10.1);
  ASSERT_EQ(role.Weapon, first);
  // The swing must not resume either once the first weapon is back in hand.
  EXPECT_FLOAT_EQ(std::fabs(first->SpeedCurrent()), normal);
}

TEST_F(BeadTest, ADeadRoleCollectsNoBeadAndItsHiddenBladeStaysHidden) {
  RoleActor& role = Role();
  RoleWeapon* first = role.Weapon;
  Beads().AddBead(BeadID::Weapon1);
  Run(1);
  // Consumes whatever HP there is, so the player data agree with the Die state set next.
  Data().DRole().HPConsume(Data().DRole().HP());
  role.SetState(ActorBase::State::Die);
  EXPECT_FALSE(role.Weapon->IsActorShow()) << "death hides the blade in hand";

  // The request goes through RoleManager here, and must start nothing for a dead role.
  RoleManager::Instance()->AddBead(BeadID::RoleBigger);
  EXPECT_EQ(Beads().Bead(BeadID::RoleBigger), nullptr);
  // The blade's countdown goes on after death, so the swap back still happens and must not make
  // the returning weapon visible.
  Run(9.1);
  EXPECT_EQ(role.Weapon, first);
  EXPECT_FALSE(first->IsActorShow()) << "the first weapon comes back hidden";
}

TEST_F(BeadTest, ABeadDropShowsItsIconAndStartsItsBeadWhenTheRoleTakesIt) {
  const Vec2 at = RoleAt();
  // Dropped at the role's own position, so it can be taken without anyone moving.
  auto* drop = dynamic_cast<DropBead*>(
      drops_->AddDrop(GTable::DropID::Bead, Vec3(at), GTable::BeadID::RoleSpeedUp));
  ASSERT_NE(drop, nullptr);
  ASSERT_NE(drop->_icon.Get(), nullptr);
  EXPECT_EQ(drop->_icon->sprite, "icon_bead_4");
  EXPECT_FALSE(drop->IsCanPickUp()) << "not while it spills";
  Run(0.5);
  EXPECT_EQ(Beads().BeadCount(), 0u);
  int ends = 0;
  // Counted from here on, to show that the drop ends once and not again after it was taken.
  CountEnds(drop, ends);
  Run(1.5);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(InUse(GTable::DropID::Bead), 0u);
  // The drop goes back to its pool for reuse instead of being destroyed.
  EXPECT_EQ(Idle(GTable::DropID::Bead), 1u);
  // The kind passed to AddDrop is the kind of bead that starts on the role.
  EXPECT_NE(Beads().Bead(BeadID::RoleSpeedUp), nullptr);
  EXPECT_FALSE(log_.Warned("Bead"));
}

}  // namespace
}  // namespace sw::test
