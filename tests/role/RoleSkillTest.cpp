// The role's four skills: parameters from the skill parameter table, the skill button's events,
// and the exclusive weapon's doubling.
#include <string>

#include "RoleMotionFixture.h"
#include "platform/core/ContentError.h"
#include "role/RoleActor.h"
#include "role/RoleMove.h"
#include "role/RoleSkill.h"
#include "role/RoleWeapon.h"
#include "shell/GEventKey.h"
#include "shell/GEventManager.h"
#include "tables/GTableBase.h"

namespace sw::role_motion_test {
namespace {

// Role `id`'s model with skill kind `id` (and the move kind the sprint and the acceleration
// drive), and a weapon beside it.
std::string RoleNode(int id) {
  // Skills 2 and 4 act through a move component of their own kind, so those roles get RoleMove2 or
  // RoleMove4; skills 1 and 3 act on the weapon and do with the plain RoleMove. Id 4 thus yields
  // RoleMove4 beside RoleSkill4 with "_roleMove": "Model", while id 3 yields RoleMove beside
  // RoleSkill3 without that field. The tests cast ActorMove and ActorSkill to these kinds, so a
  // change here must keep them in step.
  const std::string move = id == 2 ? "RoleMove2" : id == 4 ? "RoleMove4" : "RoleMove";
  return R"({"name": "Role", "components": [
      {"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "RoleActor"}],
    "children": [{"name": "Model", "components": [
      {"type": ")" + move + R"(", "MoveSpeed": 4},
      {"type": "RoleSkill)" + std::to_string(id) + R"(")" + (id == 2 || id == 4 ? R"(, "_roleMove": "Model")" : "") +
         R"(}]},
      {"name": "Weapon", "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "RoleWeapon", "_tranRenderer": "Weapon/Blade"}],
       "children": [{"name": "Blade", "position": [1, 0]}]}]})";
}

// Remembers the last argument of an event.
class LastArg : public Component {
 public:
  ZKEventArg arg;
  int count = 0;
  void On(const ZKEventArg& a) {
    arg = a;
    ++count;
  }
};

// Builds a role from RoleNode, with its weapon and skill wired by hand, and records events through
// LastArg listeners. Listen has to come before Role when the icon event matters, because Role ends
// with the skill's Init, which sends it.
class RoleSkillTest : public RoleMotionFixture {
 protected:
  LastArg& Listen(std::string_view event) {
    // Each call makes a new listener whose count starts at zero. Listeners from earlier passes of
    // a loop stay subscribed, but a count of 1 on the new one still means one event since this
    // call.
    LastArg& l = engine().CreateObject("listener").AddComponent<LastArg>();
    GEventManager::Instance().AddAction(event, ZKAction(&l, &LastArg::On));
    return l;
  }

  // Builds role `id` holding weapon `weaponId`, and runs the skill's Init.
  RoleActor& Role(int id, int weaponId) {
    RoleActor& role = *Build(RoleNode(id)).GetComponent<RoleActor>();
    role.TableID = id;
    role.InitActorComponent();
    role.Weapon = role.Object().GetComponentInChildren<RoleWeapon>();
    role.Weapon->TableID = weaponId;
    role.Weapon->InitData(GTable::RoleWeapon{});
    // Init comes last, once the role has its id and its weapon.
    role.ActorSkill->Init();
    return role;
  }
};

TEST_F(RoleSkillTest, InitShowsTheIconOfTheRolesParameterRowAndUseStartsTheCooldown) {
  for (int id = 1; id <= 4; ++id) {
    LastArg& icon = Listen(GEventKey::UI_SKILL_ICON_UPDATE);
    LastArg& cd = Listen(GEventKey::UI_SKILL_START_CD);
    RoleActor& role = Role(id, 1);
    ASSERT_EQ(icon.count, 1) << id;
    EXPECT_EQ(icon.arg.As<std::string>(), "icon_skill_" + std::to_string(id));
    role.ActorSkill->UseSkill();
    ASSERT_EQ(cd.count, 1) << id;
    // The length of the cooldown belongs to the table, so the test asks just that it is positive
    // and survives retuning.
    EXPECT_GT(cd.arg.As<float>(), 0) << id;
  }
}

TEST_F(RoleSkillTest, TheExclusiveWeaponDoublesTheSkill) {
  for (const bool exclusive : {false, true}) {
    // What doubles depends on the skill: the time for 1 and 4, the speed for 2 and 3. The other
    // value is checked without k, so doubling both would fail. With Time 3, skill 1 swings for 6 s
    // with its exclusive weapon and for 3 s with another.
    const float k = exclusive ? 2.0f : 1.0f;
    const char* with = exclusive ? "exclusive" : "other weapon";
    {
      RoleActor& role = Role(1, 0);
      auto& skill = static_cast<RoleSkill1&>(*role.ActorSkill);
      // The id is changed after Init has run, so the skill must compare weapons when it is used.
      // ExclusiveWeapon + 1 stands for an id that is sure not to match.
      role.Weapon->TableID = exclusive ? skill.Data().ExclusiveWeapon : skill.Data().ExclusiveWeapon + 1;
      skill.UseSkill();
      EXPECT_TRUE(role.Weapon->IsViolentSwing()) << with;
      EXPECT_FLOAT_EQ(role.Weapon->ViolentSwingTime(), skill.Data().Time * k) << with;
      EXPECT_FLOAT_EQ(role.Weapon->SpeedCurrent(), skill.Data().Speed) << with;
    }
    {
      RoleActor& role = Role(2, 0);
      auto& skill = static_cast<RoleSkill2&>(*role.ActorSkill);
      role.Weapon->TableID = exclusive ? skill.Data().ExclusiveWeapon : skill.Data().ExclusiveWeapon + 1;
      skill.UseSkill();
      auto& move = static_cast<RoleMove2&>(*role.ActorMove);
      EXPECT_TRUE(move.IsSprint()) << with;
      // The sprint goes straight up: x stays 0 and the doubling applies to y.
      EXPECT_EQ(move.SprintSpeed(), (Vec2{0, skill.Data().Speed * k})) << with;
      EXPECT_FLOAT_EQ(move.SprintTime(), skill.Data().Time) << with;
    }
    {
      RoleActor& role = Role(3, 0);
      auto& skill = static_cast<RoleSkill3&>(*role.ActorSkill);
      role.Weapon->TableID = exclusive ? skill.Data().ExclusiveWeapon : skill.Data().ExclusiveWeapon + 1;
      skill.UseSkill();
      EXPECT_TRUE(role.Weapon->IsStab()) << with;
      EXPECT_FLOAT_EQ(role.Weapon->StabSpeed(), skill.Data().Speed * k) << with;
      EXPECT_FLOAT_EQ(role.Weapon->StabTime(), skill.Data().Time) << with;
    }
    {
      RoleActor& role = Role(4, 0);
      auto& skill = static_cast<RoleSkill4&>(*role.ActorSkill);
      role.Weapon->TableID = exclusive ? skill.Data().ExclusiveWeapon : skill.Data().ExclusiveWeapon + 1;
      skill.UseSkill();
      auto& move = static_cast<RoleMove4&>(*role.ActorMove);
      EXPECT_TRUE(move.IsAccelerate()) << with;
      EXPECT_FLOAT_EQ(move.AccTime(), skill.Data().Time * k) << with;
      EXPECT_FLOAT_EQ(move.AccScale(), skill.Data().SpeedScale) << with;
    }
  }
}

TEST_F(RoleSkillTest, ParameterTextsReadTheirKeysAndABadValueNamesItsPlace) {
  const auto swing = GTable::ParseParam<RoleSkill1::TableData>(
      R"({"CD": 10, "Speed": 1080, "Time": 3, "Icon": "icon_skill_1", "ExclusiveWeapon": 2})", "here");
  EXPECT_FLOAT_EQ(swing.CD, 10);
  EXPECT_FLOAT_EQ(swing.Speed, 1080);
  EXPECT_FLOAT_EQ(swing.Time, 3);
  EXPECT_EQ(swing.Icon, "icon_skill_1");
  EXPECT_EQ(swing.ExclusiveWeapon, 2);
  // This text leaves out ExclusiveWeapon, which RoleSkill4's data also has, so a missing key must
  // not throw.
  const auto acc = GTable::ParseParam<RoleSkill4::TableData>(R"({"CD": 12, "SpeedScale": 1.8, "Time": 4})", "here");
  EXPECT_FLOAT_EQ(acc.SpeedScale, 1.8f);
  EXPECT_FLOAT_EQ(acc.Time, 4);
  try {
    GTable::ParseParam<RoleSkill1::TableData>(R"({"CD": "soon"})", "Table/SkillParam row 1 Param");
    // Reached when nothing was thrown. An exception of another type passes the catch below and
    // fails the test as well.
    FAIL() << "a text where a number belongs was read";
  } catch (const ContentError& e) {
    // The message has to carry both the place handed in by the caller and the key, so that a
    // content author can find the bad cell.
    EXPECT_NE(std::string(e.what()).find("Table/SkillParam row 1 Param"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("CD"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace sw::role_motion_test
