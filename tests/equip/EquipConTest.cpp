// The controller and the factor protocol, driven through the role as the game drives it.
#include <gtest/gtest.h>

#include "EquipFixture.h"
#include "equip/EquipCon.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"

namespace sw::equip_test {
namespace {

using GTable::AttributeID;
using GTable::EquipFactor;
using GTable::EquipID;

// One static list serves all the probes, so its entries show the order of calls across pieces as
// well as within one.
std::vector<std::string>& Calls() { return TestEquip::Calls(); }

class EquipConTest : public EquipFixture {};

TEST_F(EquipConTest, PiecesOnOneFactorAreCalledInTheOrderTheyWereAdded) {
  RoleActor& role = MakeRole();
  // Bought out of table order: the call order follows the buying.
  for (EquipID id : {EquipID::Elephant, EquipID::BoomGourd, EquipID::Hammer}) Battle().EquipAdd(id);
  role.InitEquip();
  // Entries start with the id's number: the elephant is 5, the gourd 3 and the hammer 4. A
  // controller that sorted by id would give 3, 4, 5.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"5 init", "3 init", "4 init"}));
  EXPECT_EQ(role.EquipCon()->EquipIds(), (std::vector<EquipID>{EquipID::Elephant, EquipID::BoomGourd, EquipID::Hammer}));

  Calls().clear();
  role.DoEquipFactor(EquipFactor::Attack);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"5 Attack", "3 Attack", "4 Attack"}));

  // Only the listeners of a factor hear it; a factor nobody listens to is dropped.
  Calls().clear();
  role.DoEquipFactor(EquipFactor::RoleInjuried);
  role.DoEquipFactor(EquipFactor::MowGrass);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"3 RoleInjuried"}));
  EXPECT_TRUE(role.IsHasEquipFactor(EquipFactor::Attack));
  EXPECT_TRUE(role.IsHasEquipFactor(EquipFactor::RoleInjuried));
  EXPECT_FALSE(role.IsHasEquipFactor(EquipFactor::MowGrass));
  EXPECT_FALSE(role.IsHasEquipFactor(EquipFactor::ReboundingBullet));
}

TEST_F(EquipConTest, APieceWithoutFactorsIsInitialisedAndStillContributes) {
  RoleActor& role = MakeRole();
  // Read before the piece is bought, so the checks measure the piece's own share whatever the
  // default is.
  const float base = Battle().AttributeValue(AttributeID::MoveDownSpeedAdd);
  Battle().EquipAdd(EquipID::CarrotStick);
  role.InitEquip();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"11 init"}));
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base + 2);
  for (EquipFactor f : {EquipFactor::Attack, EquipFactor::Combo, EquipFactor::StarFragment}) {
    EXPECT_FALSE(role.IsHasEquipFactor(f));
  }

  // A change of activity rebuilds every attribute from the defaults: turning off leaves the
  // default, turning on again adds once, not twice.
  auto* piece = static_cast<TestEquip*>(role.EquipCon()->Equip(EquipID::CarrotStick));
  // SetActive notifies the controller, and the new value is expected at once, with no frame run
  // and no DoAttribute call.
  piece->SetActive(false);
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base);
  piece->SetActive(true);
  // The probe notifies even when its state does not change, so this forces a second recompute.
  // Overlaying on the previous result would give base + 4.
  piece->SetActive(true);
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base + 2);
}

TEST_F(EquipConTest, AddingDoesNotRecomputeAndASecondPieceOfOneIdReplacesTheFirstInTheList) {
  RoleActor& role = MakeRole();
  role.InitEquip();
  const float base = Battle().AttributeValue(AttributeID::MoveDownSpeedAdd);
  EquipCon& con = *role.EquipCon();
  EquipBase* carrot = con.AddEquip(EquipID::CarrotStick);
  ASSERT_NE(carrot, nullptr);
  // AddEquip leaves the attributes stale, so a caller that adds pieces by hand must call
  // DoAttribute afterwards, as the next line does.
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base);
  con.DoAttribute();
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base + 2);

  EquipBase* first = con.AddEquip(EquipID::Hammer);
  EquipBase* second = con.AddEquip(EquipID::Hammer);
  // The carrot stick and one hammer: the second hammer took the first one's entry, so the count is
  // 2 and not 3.
  EXPECT_EQ(con.EquipCount(), 2u);
  EXPECT_EQ(con.Equip(EquipID::Hammer), second);
  EXPECT_EQ(con.EquipIds(), (std::vector<EquipID>{EquipID::CarrotStick, EquipID::Hammer}));
  // The replaced piece stays in the scene and keeps hearing its factor.
  EXPECT_EQ(first->Object().Parent(), &role.Object());
  Calls().clear();
  con.DoFactor(EquipFactor::Attack);
  // Two hammer objects answer, both under id 4. Leaving the id list does not end a piece's
  // listening, which is why removal has to deal with replaced pieces too.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"4 Attack", "4 Attack"}));
}

TEST_F(EquipConTest, RemovingAPieceSilencesItAndEveryReplacedOneAndDropsItsContribution) {
  RoleActor& role = MakeRole();
  role.InitEquip();
  const float base = Battle().AttributeValue(AttributeID::MoveDownSpeedAdd);
  EquipCon& con = *role.EquipCon();
  con.AddEquip(EquipID::CarrotStick);
  EquipBase* first = con.AddEquip(EquipID::Hammer);
  EquipBase* second = con.AddEquip(EquipID::Hammer);
  EquipBase* gourd = con.AddEquip(EquipID::BoomGourd);
  con.DoAttribute();
  // Taken while the objects are alive: after the removal the pointers must not be followed, and
  // only the ids can show that the objects are gone.
  const int firstId = first->Object().InstanceId();
  const int secondId = second->Object().InstanceId();

  EXPECT_TRUE(con.RemoveEquip(EquipID::Hammer));
  // The first call took both hammers, so the replaced one does not come back as the current piece.
  EXPECT_FALSE(con.RemoveEquip(EquipID::Hammer));
  EXPECT_EQ(con.EquipIds(), (std::vector<EquipID>{EquipID::CarrotStick, EquipID::BoomGourd}));
  Calls().clear();
  con.DoFactor(EquipFactor::Attack);
  // The silence is immediate: no frame has run since the removal, while the objects themselves are
  // looked up only after a few frames.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"3 Attack"}));
  Run(0.05);
  EXPECT_EQ(engine().FindObject(firstId), nullptr);
  EXPECT_EQ(engine().FindObject(secondId), nullptr);
  EXPECT_EQ(con.Equip(EquipID::BoomGourd), gourd);

  EXPECT_TRUE(con.RemoveEquip(EquipID::CarrotStick));
  // Unlike AddEquip, RemoveEquip brings the attributes up to date itself; nothing calls
  // DoAttribute in between.
  EXPECT_FLOAT_EQ(Battle().AttributeValue(AttributeID::MoveDownSpeedAdd), base);
  EXPECT_TRUE(con.RemoveEquip(EquipID::BoomGourd));
  // The gourd was the last listener of both its factors, so each must now read as unheard.
  EXPECT_FALSE(role.IsHasEquipFactor(EquipFactor::Attack));
  EXPECT_FALSE(role.IsHasEquipFactor(EquipFactor::RoleInjuried));
}

TEST_F(EquipConTest, ABrokenTemplateAddsNothingAndNamesIt) {
  RoleActor& role = MakeRole();
  EquipCon& con = *role.EquipCon();
  // The two adds fail at different steps: row 2 has a template whose root carries no piece, row 6
  // has no template file. Each has its own message.
  EXPECT_EQ(con.AddEquip(EquipID::BoomMushroom), nullptr);
  EXPECT_TRUE(log_.Logged("'Prefab/Equip/EquipBoomMushroom' of equipment 2 has no EquipBase"));
  EXPECT_EQ(con.AddEquip(EquipID::Missile), nullptr);
  EXPECT_TRUE(log_.Logged("equipment 6 names the template 'Prefab/Equip/EquipMissile', which is no template"));
  EXPECT_EQ(con.EquipCount(), 0u);
  // Nothing half-built stays under the role.
  Run(0.05);
  EXPECT_EQ(role.Object().FindChild("NotAPiece"), nullptr);
}

TEST_F(EquipConTest, WeaponHitsRaiseAttackOrAttackStoneByTheTargetsType) {
  RoleActor& role = MakeRole();
  // The bat listens to AttackStone alone and the hammer to Attack alone, so the id in the log also
  // tells which factor the hit raised.
  for (EquipID id : {EquipID::Hammer, EquipID::BaseballBat}) Battle().EquipAdd(id);
  role.InitEquip();
  struct Case {
    ActorBase::Type type;
    std::vector<std::string> calls;
  };
  ActorBase& stone = Target("Stone", ActorBase::Type::Stone, {50, 0});
  // Built after the stone exists because the entry ends with its instance id: for id 57 it would
  // be "1 AttackStone 57". The plain "4 Attack" below also checks that Attack carries no value.
  const std::string stoneCall = "1 AttackStone " + std::to_string(stone.InstanceID());
  const std::vector<Case> cases = {
      {ActorBase::Type::Monster, {"4 Attack"}},
      {ActorBase::Type::RoadSigns, {"4 Attack"}},
      {ActorBase::Type::Stone, {stoneCall}},
      {ActorBase::Type::Grass, {}},
  };
  for (const Case& c : cases) {
    // The stone case must hit the very stone whose id is in the expected entry; the other types
    // get a fresh target.
    ActorBase& target = c.type == ActorBase::Type::Stone ? stone : Target("Target", c.type, {50, 0});
    Calls().clear();
    const int before = Life(target);
    role.Attack(target.InstanceID(), target.GetPosition(), 1);
    EXPECT_EQ(Calls(), c.calls) << static_cast<int>(c.type);
    // The blow lands after the equipment heard of it.
    EXPECT_EQ(Life(target), before - 1) << static_cast<int>(c.type);
  }
  // An unregistered target raises nothing.
  Calls().clear();
  role.Attack(123456, {}, 1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(EquipConTest, EveryAcceptedBlowRaisesRoleInjuriedTheFatalOneToo) {
  RoleActor& role = MakeRole();
  Battle().EquipAdd(EquipID::BoomGourd);
  role.InitEquip();
  Calls().clear();
  // Leaves exactly 2 HP whatever the role starts with: from 6 it takes 4. One accepted blow then
  // leaves 1 and the next one kills.
  Data().DRole().HPConsume(Data().DRole().HP() - 2);

  role.BeAttack(1, {}, ActorBase::Type::Monster);
  // Inside the hit guard: dropped without any effect.
  role.BeAttack(1, {}, ActorBase::Type::Monster);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"3 RoleInjuried"}));
  EXPECT_EQ(Data().DRole().HP(), 1);

  // Without this wait the second blow would fall inside the guard and be dropped like the one
  // above.
  Run(role.HitGuardTime() + 0.1);
  role.BeAttack(1, {}, ActorBase::Type::Bullet);
  EXPECT_EQ(Data().DRole().HP(), 0);
  EXPECT_TRUE(role.IsDie());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"3 RoleInjuried", "3 RoleInjuried"}));

  // A dead role takes no more blows and raises nothing.
  Run(role.HitGuardTime() + 0.1);
  // The guard has run out again, so only the role's death can be what stops this blow.
  role.BeAttack(1, {}, ActorBase::Type::Bullet);
  EXPECT_EQ(Calls().size(), 2u);
}

}  // namespace
}  // namespace sw::equip_test
