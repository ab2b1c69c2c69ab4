// The role takes blows through the player's life with a hit guard after each, deals the weapon's
// blows (one more point while the weapon is enhanced), and keeps its equipment and registry key
// when its model is swapped.
#include <gtest/gtest.h>

#include <limits>

#include "RoleFixture.h"
#include "actor/ActorCollider.h"
#include "actor/ActorManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvent.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "role/RoleDropCollect.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"

namespace sw::role_test {
namespace {

using RoleActorTest = RoleFixture;

// The number of playing voices tells whether a blow started a sound.
int Voices(Engine& e) { return e.GetSystem<Audio>()->ActiveVoices(); }

TEST_F(RoleActorTest, ABlowToExactlyZeroKillsSilentlyAndStillStartsTheGuard) {
  RoleActor& role = MakeRole();
  // The counters are hooked up before the blow, because they see only events posted after that.
  EventCount& gameOver = Count(GEventKey::BATTLE_GAMEOVER);
  EventCount& hide = Count(GEventKey::UI_BATTLE_HIDE);
  // The starting life of 5 is what makes the blow of 5 land on exactly zero, the edge between a
  // hit and a death.
  ASSERT_EQ(Data().DRole().HP(), 5);

  role.BeAttack(5, {}, ActorBase::Type::Monster);
  EXPECT_EQ(Data().DRole().HP(), 0);
  EXPECT_TRUE(role.IsDie());
  EXPECT_TRUE(role.IsHitGuard) << "the fatal blow starts the guard too";
  EXPECT_EQ(Skill(role).blows, 1);
  // The whole list is compared, so a "hit" played before the "die" would fail too.
  EXPECT_EQ(Render(role).calls, (std::vector<std::string>{"die"}));
  EXPECT_EQ(Voices(engine()), 0) << "no hit sound on the fatal blow";
  EXPECT_EQ(gameOver.count, 1);
  EXPECT_EQ(hide.count, 1);
  EXPECT_FALSE(role.Weapon->IsActorShow());
  EXPECT_FALSE(role.ActorCollider->IsEnable());
}

TEST_F(RoleActorTest, TheGuardDropsASecondBlowAndLastsItsTimeOfGameTime) {
  RoleActor& role = MakeRole();
  role.BeAttack(1, {}, ActorBase::Type::Monster);
  // The second blow has another source type, so the guard has to hold whatever deals the blow.
  // Life drops from 5 to 4 once, not twice.
  role.BeAttack(1, {}, ActorBase::Type::Bullet);  // the same frame
  EXPECT_EQ(Data().DRole().HP(), 4);
  EXPECT_EQ(Skill(role).blows, 1);
  EXPECT_EQ(Render(role).calls, (std::vector<std::string>{"hit"}));
  EXPECT_EQ(Voices(engine()), 1) << "the hit sound";

  // Role 1 guards for 1.5 s; a paused clock holds it.
  Data().DTime().Pause();
  // Two seconds would outlast the guard if it ran on real time; with the clock paused none of its
  // 1.5 s is used up.
  Run(2);
  EXPECT_TRUE(role.IsHitGuard);
  Data().DTime().Resume();
  Run(1.4);
  EXPECT_TRUE(role.IsHitGuard);
  // 1.4 + 0.2 = 1.6 s of running clock, just past the 1.5 s, while the check before it falls just
  // short.
  Run(0.2);
  EXPECT_FALSE(role.IsHitGuard);
  EXPECT_EQ(Render(role).calls.back(), "guard end");
  // With the guard gone the same blow counts again, taking life from 4 to 3.
  role.BeAttack(1, {}, ActorBase::Type::Monster);
  EXPECT_EQ(Data().DRole().HP(), 3);
}

// One attack of 2 points on a target with 10 life. The damage is what the target should lose, and
// chargesAfter of 0 means that the enhancement has ended.
struct AttackCase {
  const char* name;
  ActorBase::Type type;
  int charges;  // enhancement charges left; 0: not enhanced
  int damage;
  int chargesAfter;
};

class RoleAttackTest : public RoleFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(RoleAttackTest, DealsTheWeaponsAttackPlusOneWhileEnhanced) {
  const AttackCase& c = GetParam();
  RoleActor& role = MakeRole();
  GUserBattle& battle = Data().DBattle();
  // Enabling gives the full 10 charges, so they are spent down to the number the case wants: for 3
  // charges the loop consumes seven. The role is told only afterwards, when the count is right.
  if (c.charges > 0) {
    battle.WeaponEnhancedEnable();
    while (battle.WeaponEnhancedNumber() > c.charges) battle.WeaponEnhancedConsume();
    role.EnableWeaponEnhanced();
  }
  ActorBase& target = Target("Target", c.type);
  // For LastCharge the target loses 2 + 1 = 3 and is left with 7; the single charge is spent and
  // the flag drops. The extra point is thus still dealt by the charge that runs out.
  role.Attack(target.InstanceID(), {}, 2);
  EXPECT_EQ(Life(target), 10 - c.damage);
  EXPECT_EQ(battle.IsWeaponEnhanced(), c.chargesAfter > 0);
  // The count is checked only while the flag is up; what it reads after the last charge is left
  // open.
  if (c.chargesAfter > 0) {
    EXPECT_EQ(battle.WeaponEnhancedNumber(), c.chargesAfter);
  }
  EXPECT_EQ(role.Weapon->Enhanced()->IsEnhanced(), c.chargesAfter > 0) << "the look follows the flag";
}

// The extra point applies to every target type listed, but only the monster and the road sign use
// up a charge. Stone and wall leave the count as it was.
INSTANTIATE_TEST_SUITE_P(
    Targets, RoleAttackTest,
    ::testing::Values(AttackCase{"Plain", ActorBase::Type::Monster, 0, 2, 0},
                      AttackCase{"LastCharge", ActorBase::Type::Monster, 1, 3, 0},
                      AttackCase{"SignSpendsACharge", ActorBase::Type::RoadSigns, 3, 3, 2},
                      AttackCase{"StoneSpendsNone", ActorBase::Type::Stone, 1, 3, 1},
                      AttackCase{"WallSpendsNone", ActorBase::Type::Wall, 2, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoleActorTest, AnUnregisteredTargetTakesNothing) {
  RoleActor& role = MakeRole();
  Data().DBattle().WeaponEnhancedEnable();
  // No actor is registered under this id, so the attack must end before it spends one of the 10
  // charges.
  role.Attack(987654, {}, 2);
  EXPECT_EQ(Data().DBattle().WeaponEnhancedNumber(), 10);
}

TEST_F(RoleActorTest, ChangingTheModelKeepsTheEquipmentAndTheRegistryKey) {
  RoleActor& role = MakeRole(1);
  const int key = role.InstanceID();
  // The old model is remembered by id, not by pointer, because the object is destroyed during the
  // test and only a lookup can show that it is gone.
  const int oldModel = role.ActorRender->Object().InstanceId();
  SceneObject& wings = engine().CreateObject("Wings", role.PointBack);
  // An offset other than zero shows whether the move to the new model keeps the local position or
  // resets it.
  wings.SetLocalPosition({0.1f, 0.2f});
  SceneObject& hat = engine().CreateObject("Hat", role.PointHead);
  SceneObject& dust = engine().CreateObject("Dust", role.PointFoot);

  role.ChangeRole(3);
  engine().RunFrames(1);  // the old model goes at the frame's end
  EXPECT_EQ(role.ActorRender->Object().Name(), "Model3");
  EXPECT_EQ(engine().FindObject(oldModel), nullptr);
  EXPECT_EQ(wings.Parent(), role.PointBack);
  EXPECT_EQ(wings.LocalPosition(), (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(hat.Parent(), role.PointHead);
  EXPECT_EQ(dust.Parent(), role.PointFoot);
  // The parent checks above would also pass if the role still held the old model's points, so the
  // point itself must lie under the new model.
  EXPECT_TRUE(role.PointBack->IsDescendantOf(&role.ActorRender->Object()));
  EXPECT_FLOAT_EQ(role.HitGuardTime(), 1.8f) << "role 3's guard";

  EXPECT_EQ(role.InstanceID(), key);
  EXPECT_EQ(ActorManager::Instance()->GetActor(key), &role);
  // The new model's render starts with an empty call list, so a single "hit" proves that the blow
  // reached it and not the old one.
  role.BeAttack(1, {}, ActorBase::Type::Monster);
  EXPECT_EQ(Render(role).calls, (std::vector<std::string>{"hit"})) << "the new model's looks answer";
}

TEST_F(RoleActorTest, ChangingTheWeaponReplacesItAndKeepsWhatHangsOnTheBlade) {
  RoleActor& role = MakeRole(1, 1);
  RoleWeapon* old = role.Weapon;
  // The charm hangs on the old blade's reverse point and would go with that blade if it were not
  // moved across.
  SceneObject& charm = engine().CreateObject("Charm", role.PointWpReverse);
  role.ChangeWeapon(3);
  engine().RunFrames(1);
  EXPECT_NE(role.Weapon, old);
  EXPECT_EQ(role.Weapon->TableID, 3);
  EXPECT_EQ(role.Weapon->Object().Name(), "Weapon3");
  EXPECT_EQ(role.PointWpReverse, role.Weapon->TranReverse());
  EXPECT_EQ(charm.Parent(), role.PointWpReverse);
  // The search covers the whole role after a frame has passed, so an old weapon left hanging
  // beside the new one would make the count 2.
  EXPECT_EQ(role.Object().GetComponentsInChildren<RoleWeapon>().size(), 1u);
}

TEST_F(RoleActorTest, ThePickUpCircleIsATriggerOnItsOwnLayerAndRefusesABadRadius) {
  RoleActor& role = MakeRole();
  RoleDropCollect* collect = role.DropCollect();
  ASSERT_NE(collect, nullptr);
  ASSERT_NE(collect->Circle(), nullptr);
  EXPECT_TRUE(collect->Circle()->IsTrigger());
  EXPECT_EQ(collect->Object().Layer(), engine().Layers().Index("PickUp"));
  collect->SetRadius(2.5f);
  EXPECT_FLOAT_EQ(collect->Radius(), 2.5f);
  collect->SetRadius(-1);
  // NaN compares false with every number, so a plain test for a radius below zero would let it
  // through. Both bad values must leave 2.5 in place.
  collect->SetRadius(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(collect->Radius(), 2.5f);
}

// What entered a trigger, by the id of the entering collider's object.
class Doorway : public Component {
 public:
  std::vector<int> entered;
  void OnTriggerEnter(const ContactEvent& e) override { entered.push_back(e.objectId); }
};

TEST_F(RoleActorTest, OnlyTheRolesBodyEntersABuildingsTrigger) {
  RoleActor& role = MakeRole(1, 1, {0, 0});
  SceneObject& door = engine().CreateObject("Door");
  door.SetLayer(engine().Layers().Index("Building"));
  // The door spans x from 1.0 to 1.8. The test blade reaches from 0.5 to 1.7 from the role's
  // centre and so can cross it while the role stands at 0.
  door.SetPosition({1.4f, 0});
  door.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f});
  door.GetComponent<BoxCollider>()->SetTrigger(true);
  Doorway& doorway = door.AddComponent<Doorway>();
  Run(1);  // the pick-up circle and the spinning blade sweep over it
  EXPECT_TRUE(doorway.entered.empty());

  // At 1.2 the role's centre is inside the door. The list must then hold the role's own object
  // once, with no entry for the blade or the pick-up circle.
  role.SetPosition({1.2f, 0, 0});
  engine().RunFrames(3);
  EXPECT_EQ(doorway.entered, (std::vector<int>{role.Object().InstanceId()}));
  EXPECT_EQ(Render(role).collisions, (std::vector<int>{door.InstanceId()})) << "the role's render hears it";
}

}  // namespace
}  // namespace sw::role_test
