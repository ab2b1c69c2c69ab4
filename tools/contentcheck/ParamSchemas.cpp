/*
 * Describes the parameter text that equipment, bead, role skill and monster rows must carry: the
 * JSON keys, the kind of each value, the rule it must meet and the pairs of keys that must be in
 * order. The four lookups at the end each take a row id, search one map and return a pointer to
 * its schema, or null when the id has no entry. Every map is a function-local static, built by the
 * first lookup that needs it and not changed afterwards, so returned pointers stay valid and
 * callers must not free them.
 */
#include "ParamSchemas.h"

#include <map>

namespace contentcheck {
namespace {

constexpr Kind I = Kind::Int;
constexpr Kind F = Kind::Float;
constexpr Kind S = Kind::String;
constexpr Kind L = Kind::FloatList;
constexpr Rule P = Rule::Positive;

// A field whose value must be above zero. The kind defaults to Float, so whole-number fields have
// to pass I: Pos("Speed") is a float, Pos("Damage", I) an int. Fields under another rule are
// written out as {name, kind, rule}.
ParamField Pos(const char* name, Kind kind = F) { return {name, kind, P}; }

std::vector<ParamField> WeaponSpin() { return {Pos("WpSpeed"), Pos("WpSpeedUp"), Pos("WpSpeedUpTime")}; }

// Takes a by value and appends to that copy, so a shared list passed in stays as it was. Order is
// kept and duplicates are not removed. Monster 1204 joins 3 spin fields, 2 follow fields and 2 of
// its own into 7.
std::vector<ParamField> Join(std::vector<ParamField> a, const std::vector<ParamField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Bullet in entry 1 carries Rule::Any, so it has to be a whole number but gets no lower bound,
// unlike the fields made by Pos().
const std::map<int, ParamSchema>& Equips() {
  static const std::map<int, ParamSchema> s = {
      {1, {"EquipBaseballBat", {Pos("Combo", I), {"Bullet", I, Rule::Any}, Pos("Damage", I), Pos("Speed")}}},
      {2, {"EquipBoomMushroom", {Pos("Damage", I), Pos("DamageRadius")}}},
      {3, {"EquipBoomGourd", {Pos("Attack", I), Pos("Damage", I), Pos("DamageRadius")}}},
      {4, {"EquipHammer", {Pos("Attack", I)}}},
      {5, {"EquipElephant", {Pos("Attack", I), Pos("Damage", I), Pos("DamageRadius")}}},
      {6, {"EquipMissile", {Pos("Attack", I), Pos("Damage", I), Pos("Speed")}}},
      {7, {"EquipLantern", {Pos("Attack", I), Pos("Damage", I), Pos("DamageTime"), Pos("DamageNumber", I)}}},
      {8, {"EquipReboundingSword", {Pos("Time")}}},
      {9, {"EquipBoomerang", {Pos("Attack", I), Pos("Damage", I), Pos("Speed"), Pos("Time")}}},
      {10, {"EquipGoldRing", {Pos("Radius")}}},
      {11, {"EquipCarrotStick", {Pos("SpeedAdd")}}},
      {12, {"EquipBrainworm", {Pos("Combo", I), Pos("SpeedDown")}}},
      {13, {"EquipCowboy", {Pos("SpeedUp"), Pos("Time")}}},
      {14, {"EquipMountainBull", {Pos("MowGrass", I), Pos("Radius"), Pos("Speed"), Pos("ExtraStar", I)}}},
      {15, {"EquipLightningBall", {Pos("Combo", I), Pos("Damage", I)}}},
      {16, {"EquipMosquito", {Pos("Radius"), Pos("RotationSpeed"), Pos("Number", I), Pos("ActionTime")}}},
      {17, {"EquipCactusHelicopter", {Pos("Attack", I), Pos("Damage", I), Pos("BulletSpeed")}}},
      {18, {"EquipSmallPistol", {Pos("Combo", I), Pos("Damage", I), Pos("Speed"), Pos("Radius"), Pos("DelayTime")}}},
      {19, {"EquipStarBurst", {Pos("StarFragment", I), Pos("Damage", I), Pos("Radius")}}},
      {20, {"EquipGhostTombstone", {Pos("Combo", I), Pos("Damage", I), Pos("Speed"), Pos("SearchRange")}}},
      {21, {"EquipBrick", {Pos("Damage", I)}}},
  };
  return s;
}

// Entry 5 refers to a weapon by id, so its rule asks for a row of the role weapon table; a merely
// positive number is not enough.
const std::map<int, ParamSchema>& Beads() {
  static const std::map<int, ParamSchema> s = {
      {1, {"Bead1Bigger", {Pos("Time"), Pos("Scale")}}},
      {2, {"Bead2Smaller", {Pos("Time"), Pos("Scale")}}},
      {3, {"Bead3WPSpeedUp", {Pos("Time"), Pos("SpeedScale")}}},
      {4, {"Bead4SpeedUp", {Pos("Time"), Pos("SpeedScale")}}},
      {5, {"Bead5Weapon1", {Pos("Time"), {"WeaponID", I, Rule::WeaponRow}}}},
  };
  return s;
}

const std::map<int, ParamSchema>& RoleSkills() {
  // The role skills share five fields and differ only in the reader's name and the key of the
  // speed value: roles 1 to 3 use "Speed", role 4 uses "SpeedScale".
  auto skill = [](const char* reader, const char* speed) {
    return ParamSchema{reader,
                       {Pos("CD"), Pos(speed), Pos("Time"), {"Icon", S, Rule::Sprite}, {"ExclusiveWeapon", I, Rule::WeaponRow}}};
  };
  static const std::map<int, ParamSchema> s = {
      {1, skill("RoleSkill1", "Speed")},
      {2, skill("RoleSkill2", "Speed")},
      {3, skill("RoleSkill3", "Speed")},
      {4, skill("RoleSkill4", "SpeedScale")},
  };
  return s;
}

const std::map<int, ParamSchema>& Monsters() {
  const std::vector<ParamField> follow = {Pos("FollowMax"), Pos("FollowMin")};
  // Smaller name first. Rule::Positive looks at one field at a time and would accept FollowMin 5
  // beside FollowMax 3, so each schema that joins the follow fields lists this pair as well.
  const std::pair<const char*, const char*> followOrder{"FollowMin", "FollowMax"};
  // An entry without fields, such as 101, is still a known family and yields an empty schema,
  // while an unlisted id such as 104 yields null. MonsterHeart in 5103 is a fraction from 0 to 1,
  // whereas Heart in 102 is a positive whole number.
  static const std::map<int, ParamSchema> s = {
      {101, {"MonsterSkill101", {}}},
      {102, {"MonsterSkill102", {Pos("Heart", I)}}},
      {103, {"MonsterSkill103", {Pos("Damage", I), Pos("Speed"), Pos("Decelerate")}}},
      {201, {"MonsterSkill201", {}}},
      {1101, {"MonsterSkill1101", {Pos("Speed"), Pos("Interval")}}},
      {1102, {"MonsterSkill1102", WeaponSpin()}},
      {1103, {"MonsterSkill1103", WeaponSpin()}},
      {1201, {"MonsterSkill1201", WeaponSpin()}},
      {1202,
       {"MonsterSkill1202",
        {Pos("BallAngle"), Pos("BallSpeed"), Pos("JumpDistance"), Pos("JumpNumber", I), Pos("BulletSpeed")}}},
      {1203, {"MonsterSkill1203", {}}},
      {1204,
       {"MonsterSkill1204", Join(Join(WeaponSpin(), follow), {Pos("BackSpeed"), Pos("BackSpeedAcc")}), {followOrder}}},
      {1301, {"MonsterSkill1301", Join(WeaponSpin(), follow), {followOrder}}},
      {1302, {"MonsterSkill1302", {}}},
      {1303, {"MonsterSkill1303", {Pos("Speed"), Pos("BulletAngle", L), Pos("MoveInterval"), Pos("MoveTime")}}},
      {1401, {"MonsterSkill1401", Join(WeaponSpin(), follow), {followOrder}}},
      {1402, {"MonsterSkill1402", {}}},
      {1403,
       {"MonsterSkill1403",
        {Pos("ReadyDistance"), Pos("FollowTime"), Pos("ReadyTime"), Pos("AttackTime"), Pos("AttackEndTime"),
         Pos("MoveSpeed"), Pos("AttackMoveSpeed")}}},
      {5101,
       {"MonsterSkill5101",
        {Pos("TopDistance"), Pos("MoveDistance"), Pos("MoveTime"), Pos("BulletSpeed"), Pos("BulletAngle", L)}}},
      {5102, {"MonsterSkill5102", {Pos("TimeMin"), Pos("TimeMax"), Pos("TimeHandMove")}, {{"TimeMin", "TimeMax"}}}},
      {5103,
       {"MonsterSkill5103",
        {Pos("IdleTime"), {"MonsterID", I, Rule::MonsterRow}, Pos("MonsterTime"), Pos("MonsterCloudTime"),
         {"MonsterHeart", F, Rule::Probability}, Pos("BulletSpeed"), Pos("BulletTime"), Pos("WeakTime")}}},
      {5104,
       {"MonsterSkill5104", Join(Join(WeaponSpin(), follow), {Pos("FollowSpeed"), Pos("BackSpeed")}), {followOrder}}},
      {5105, {"MonsterSkill5105", {Pos("StopTime"), Pos("MoveTime"), Pos("MoveSpeed")}}},
  };
  return s;
}

// Searches with find because operator[] would need a mutable map and would insert an empty schema
// for an unknown id, which callers could not tell from a family without parameters.
const ParamSchema* Find(const std::map<int, ParamSchema>& schemas, int id) {
  auto it = schemas.find(id);
  return it == schemas.end() ? nullptr : &it->second;
}

}  // namespace

const ParamSchema* EquipSchema(int equipId) { return Find(Equips(), equipId); }
const ParamSchema* BeadSchema(int beadId) { return Find(Beads(), beadId); }
const ParamSchema* RoleSkillSchema(int roleId) { return Find(RoleSkills(), roleId); }
const ParamSchema* MonsterSkillSchema(int monsterId) { return Find(Monsters(), monsterId); }

}  // namespace contentcheck
