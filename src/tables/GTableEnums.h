/*
 * Gives the data tables typed identifiers and lists their enumerators so that code can go between
 * values and names. The first half declares the scoped enumerations; the second specialises
 * sw::EnumInfo for each one, inside namespace sw because a specialisation belongs with its
 * template. A new value therefore takes two edits, the enumerator and its entry. The closing
 * using-declarations let table code reach the lookup helpers through GTable.
 */
#pragma once
#include "platform/core/EnumInfo.h"

// The enumerations of the data tables. Values are fixed: saves hold them as integers; table
// files write a value's name or its number.
namespace GTable {

// The spelling of an enumerator is data as well as code: a table file may write SpeedUpPecent, so
// a rename has to be made in the files too, while a file that writes 3 is unaffected.
enum class AttributeID : int {
  None = 0,
  MoveDownSpeedAdd = 1,
  ComboTimeSlow = 2,
  SpeedUpPecent = 3,
  RoleScale = 4,
  WpeaponSpeedUp = 5,
  RoleSpeedUp = 6,
};

// None is zero, so a value-initialised overlay is None and not Add.
enum class AttributeOverlay : int { None = 0, Add = 1, Mul = 2 };

// Values come in two blocks, 1 to 6 for the BGM entries and 101 to 128 for the rest, with the
// numbers between unused. Arithmetic on a value works only inside a run: Hit1 + 4 is 114, which is
// Hit5, but Hit1 + 5 is 115, which is Lose, because Hit6 sits at 124.
enum class AudioID : int {
  None = 0,
  BGM_MAIN = 1,
  BGM_MAP1 = 2,
  BGM_MAP2 = 3,
  BGM_MAP3 = 4,
  BGM_MAP4 = 5,
  BGM_BOSS = 6,
  BtnNormal = 101,
  BtnBuy = 102,
  LuoDi = 103,
  MonsterDie = 104,
  DropHeart = 105,
  DropStarFragment = 106,
  EquipElephant = 107,
  EquipShot1 = 108,
  EquipShot2 = 109,
  Hit1 = 110,
  Hit2 = 111,
  Hit3 = 112,
  Hit4 = 113,
  Hit5 = 114,
  Lose = 115,
  Stone = 116,
  Die2 = 117,
  Win = 118,
  Grass = 119,
  Mutou = 120,
  BoxOpen = 121,
  Cai = 122,
  YingJiao = 123,
  Hit6 = 124,
  QiPao = 125,
  ShuiPao = 126,
  UIOpen = 127,
  EnterBattle = 128,
};

// Not interchangeable with AttributeID although names recur: RoleSpeedUp is 4 here and 6 there, so
// convert by name or by an explicit mapping, never by casting the number.
enum class BeadID : int { None = 0, RoleBigger = 1, RoleSmaller = 2, WeaponSpeedUp = 3, RoleSpeedUp = 4, Weapon1 = 5 };

// Digits inside a name are not its value: Monster1101 is 1001 and Hua103 is 1002. Names shared
// with EquipID differ in number as well, for example Hammer is 1009 here and 4 there.
enum class BulletID : int {
  None = 0,
  Monster1101 = 1001,
  Hua103 = 1002,
  Monster1202Ball = 1003,
  Monster1202 = 1004,
  Monster5101 = 1005,
  BaseBall = 1006,
  BoomMushroom = 1007,
  BoomGourd = 1008,
  Hammer = 1009,
  Missile = 1010,
  Lantern = 1011,
  Boomerang = 1012,
  LightningBall = 1013,
  CactusSpikes = 1014,
  Pistol = 1015,
  Ghost = 1016,
};

// The range overlaps BulletID and EffectID: 1001 is StarFragment here, Monster1101 there and
// Hit_Wave_1 in the third, so a bare integer means nothing without its enumeration.
enum class DropID : int { None = 0, StarFragment = 1001, GroundDot = 1002, Heart = 1003, Bead = 1004 };

// Numbered suffixes do not follow the values: Boom_3, Boom_4 and Boom_5 are 1006, 1010 and 1012.
// Only Boom_Hua_101 to Boom_Hua_103 run in sequence, as 1007 to 1009.
enum class EffectID : int {
  None = 0,
  Hit_Wave_1 = 1001,
  Hit_Boom_1 = 1002,
  Disappear1 = 1003,
  Hit_Boom_2 = 1004,
  Landing_1 = 1005,
  Boom_3 = 1006,
  Boom_Hua_101 = 1007,
  Boom_Hua_102 = 1008,
  Boom_Hua_103 = 1009,
  Boom_4 = 1010,
  BoomShow = 1011,
  Boom_5 = 1012,
  SkillCDEnd = 1013,
};

// Two of these factors have argument structures in the equipment table header: EFMonsterDie goes
// with MonsterDie and EFMonsterDieLanding with EnemyLanding. Whoever raises or handles such a
// factor must agree on that type.
enum class EquipFactor : int {
  None = 0,
  Combo = 1,
  Attack = 2,
  MonsterDie = 3,
  RoleInjuried = 4,
  AttackStone = 5,
  ReboundingBullet = 6,
  ComboNow = 7,
  MowGrass = 8,
  StarFragment = 9,
  EnemyLanding = 10,
};

// Key type of the equipment table. Values run from 1 to 21 without a gap.
enum class EquipID : int {
  None = 0,
  BaseballBat = 1,
  BoomMushroom = 2,
  BoomGourd = 3,
  Hammer = 4,
  Elephant = 5,
  Missile = 6,
  Lantern = 7,
  ReboundingSword = 8,
  Boomerang = 9,
  GoldRing = 10,
  CarrotStick = 11,
  Brainworm = 12,
  Cowboy = 13,
  MountainBull = 14,
  LightningBall = 15,
  Mosquito = 16,
  CactusHelicopter = 17,
  SmallPistol = 18,
  StarBurst = 19,
  GhostTombstone = 20,
  Brick = 21,
};

// Roles take 101 to 103 and weapons 201 to 205, each one lower than the name suggests: Role2 is
// 101 and Weapon6 is 205. There is no entry for role 1 or weapon 1, which a new player already
// has.
enum class UnlockID : int {
  None = 0,
  Role2 = 101,
  Role3 = 102,
  Role4 = 103,
  Weapon2 = 201,
  Weapon3 = 202,
  Weapon4 = 203,
  Weapon5 = 204,
  Weapon6 = 205,
};

// GTableUnlock groups its rows by this value, so several unlocks may share one factor. A row that
// sets no factor keeps None and is grouped under None.
enum class UnlockFactor : int {
  None = 0,
  Defeat1204 = 1,
  ComboMax = 2,
  Ads = 3,
  CompleteLevel = 4,
  DesertCombo = 5,
  Defeat1301 = 6,
};

// Holds only the default that UserGuid starts with.
enum class GuidType : int { None = 0 };

}  // namespace GTable

namespace sw {

// The compiler does not compare this list with the enumeration, so an enumerator left out still
// compiles but has no entry here. The array deduces its length and element type from the
// initialisers, so adding an entry needs no count to be changed. None is listed like any other
// value.
template <>
struct EnumInfo<GTable::AttributeID> {
  using E = GTable::AttributeID;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),          SW_ENUM_ENTRY(E, MoveDownSpeedAdd), SW_ENUM_ENTRY(E, ComboTimeSlow),
      SW_ENUM_ENTRY(E, SpeedUpPecent), SW_ENUM_ENTRY(E, RoleScale),        SW_ENUM_ENTRY(E, WpeaponSpeedUp),
      SW_ENUM_ENTRY(E, RoleSpeedUp)};
};

template <>
struct EnumInfo<GTable::AttributeOverlay> {
  using E = GTable::AttributeOverlay;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, Add), SW_ENUM_ENTRY(E, Mul)};
};

// Entries follow declaration order, which makes a missing one easy to spot: 35 in all, None, six
// BGM values and 28 others.
template <>
struct EnumInfo<GTable::AudioID> {
  using E = GTable::AudioID;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),        SW_ENUM_ENTRY(E, BGM_MAIN),      SW_ENUM_ENTRY(E, BGM_MAP1),
      SW_ENUM_ENTRY(E, BGM_MAP2),    SW_ENUM_ENTRY(E, BGM_MAP3),      SW_ENUM_ENTRY(E, BGM_MAP4),
      SW_ENUM_ENTRY(E, BGM_BOSS),    SW_ENUM_ENTRY(E, BtnNormal),     SW_ENUM_ENTRY(E, BtnBuy),
      SW_ENUM_ENTRY(E, LuoDi),       SW_ENUM_ENTRY(E, MonsterDie),    SW_ENUM_ENTRY(E, DropHeart),
      SW_ENUM_ENTRY(E, DropStarFragment), SW_ENUM_ENTRY(E, EquipElephant), SW_ENUM_ENTRY(E, EquipShot1),
      SW_ENUM_ENTRY(E, EquipShot2),  SW_ENUM_ENTRY(E, Hit1),          SW_ENUM_ENTRY(E, Hit2),
      SW_ENUM_ENTRY(E, Hit3),        SW_ENUM_ENTRY(E, Hit4),          SW_ENUM_ENTRY(E, Hit5),
      SW_ENUM_ENTRY(E, Lose),        SW_ENUM_ENTRY(E, Stone),         SW_ENUM_ENTRY(E, Die2),
      SW_ENUM_ENTRY(E, Win),         SW_ENUM_ENTRY(E, Grass),         SW_ENUM_ENTRY(E, Mutou),
      SW_ENUM_ENTRY(E, BoxOpen),     SW_ENUM_ENTRY(E, Cai),           SW_ENUM_ENTRY(E, YingJiao),
      SW_ENUM_ENTRY(E, Hit6),        SW_ENUM_ENTRY(E, QiPao),         SW_ENUM_ENTRY(E, ShuiPao),
      SW_ENUM_ENTRY(E, UIOpen),      SW_ENUM_ENTRY(E, EnterBattle)};
};

template <>
struct EnumInfo<GTable::BeadID> {
  using E = GTable::BeadID;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None),          SW_ENUM_ENTRY(E, RoleBigger),
                                      SW_ENUM_ENTRY(E, RoleSmaller),   SW_ENUM_ENTRY(E, WeaponSpeedUp),
                                      SW_ENUM_ENTRY(E, RoleSpeedUp),   SW_ENUM_ENTRY(E, Weapon1)};
};

template <>
struct EnumInfo<GTable::BulletID> {
  using E = GTable::BulletID;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),         SW_ENUM_ENTRY(E, Monster1101),  SW_ENUM_ENTRY(E, Hua103),
      SW_ENUM_ENTRY(E, Monster1202Ball), SW_ENUM_ENTRY(E, Monster1202), SW_ENUM_ENTRY(E, Monster5101),
      SW_ENUM_ENTRY(E, BaseBall),     SW_ENUM_ENTRY(E, BoomMushroom), SW_ENUM_ENTRY(E, BoomGourd),
      SW_ENUM_ENTRY(E, Hammer),       SW_ENUM_ENTRY(E, Missile),      SW_ENUM_ENTRY(E, Lantern),
      SW_ENUM_ENTRY(E, Boomerang),    SW_ENUM_ENTRY(E, LightningBall), SW_ENUM_ENTRY(E, CactusSpikes),
      SW_ENUM_ENTRY(E, Pistol),       SW_ENUM_ENTRY(E, Ghost)};
};

template <>
struct EnumInfo<GTable::DropID> {
  using E = GTable::DropID;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, StarFragment),
                                      SW_ENUM_ENTRY(E, GroundDot), SW_ENUM_ENTRY(E, Heart),
                                      SW_ENUM_ENTRY(E, Bead)};
};

template <>
struct EnumInfo<GTable::EffectID> {
  using E = GTable::EffectID;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),         SW_ENUM_ENTRY(E, Hit_Wave_1),   SW_ENUM_ENTRY(E, Hit_Boom_1),
      SW_ENUM_ENTRY(E, Disappear1),   SW_ENUM_ENTRY(E, Hit_Boom_2),   SW_ENUM_ENTRY(E, Landing_1),
      SW_ENUM_ENTRY(E, Boom_3),       SW_ENUM_ENTRY(E, Boom_Hua_101), SW_ENUM_ENTRY(E, Boom_Hua_102),
      SW_ENUM_ENTRY(E, Boom_Hua_103), SW_ENUM_ENTRY(E, Boom_4),       SW_ENUM_ENTRY(E, BoomShow),
      SW_ENUM_ENTRY(E, Boom_5),       SW_ENUM_ENTRY(E, SkillCDEnd)};
};

template <>
struct EnumInfo<GTable::EquipFactor> {
  using E = GTable::EquipFactor;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),         SW_ENUM_ENTRY(E, Combo),            SW_ENUM_ENTRY(E, Attack),
      SW_ENUM_ENTRY(E, MonsterDie),   SW_ENUM_ENTRY(E, RoleInjuried),     SW_ENUM_ENTRY(E, AttackStone),
      SW_ENUM_ENTRY(E, ReboundingBullet), SW_ENUM_ENTRY(E, ComboNow),     SW_ENUM_ENTRY(E, MowGrass),
      SW_ENUM_ENTRY(E, StarFragment), SW_ENUM_ENTRY(E, EnemyLanding)};
};

template <>
struct EnumInfo<GTable::EquipID> {
  using E = GTable::EquipID;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),          SW_ENUM_ENTRY(E, BaseballBat),    SW_ENUM_ENTRY(E, BoomMushroom),
      SW_ENUM_ENTRY(E, BoomGourd),     SW_ENUM_ENTRY(E, Hammer),         SW_ENUM_ENTRY(E, Elephant),
      SW_ENUM_ENTRY(E, Missile),       SW_ENUM_ENTRY(E, Lantern),        SW_ENUM_ENTRY(E, ReboundingSword),
      SW_ENUM_ENTRY(E, Boomerang),     SW_ENUM_ENTRY(E, GoldRing),       SW_ENUM_ENTRY(E, CarrotStick),
      SW_ENUM_ENTRY(E, Brainworm),     SW_ENUM_ENTRY(E, Cowboy),         SW_ENUM_ENTRY(E, MountainBull),
      SW_ENUM_ENTRY(E, LightningBall), SW_ENUM_ENTRY(E, Mosquito),       SW_ENUM_ENTRY(E, CactusHelicopter),
      SW_ENUM_ENTRY(E, SmallPistol),   SW_ENUM_ENTRY(E, StarBurst),      SW_ENUM_ENTRY(E, GhostTombstone),
      SW_ENUM_ENTRY(E, Brick)};
};

template <>
struct EnumInfo<GTable::UnlockID> {
  using E = GTable::UnlockID;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None),    SW_ENUM_ENTRY(E, Role2),
                                      SW_ENUM_ENTRY(E, Role3),   SW_ENUM_ENTRY(E, Role4),
                                      SW_ENUM_ENTRY(E, Weapon2), SW_ENUM_ENTRY(E, Weapon3),
                                      SW_ENUM_ENTRY(E, Weapon4), SW_ENUM_ENTRY(E, Weapon5),
                                      SW_ENUM_ENTRY(E, Weapon6)};
};

template <>
struct EnumInfo<GTable::UnlockFactor> {
  using E = GTable::UnlockFactor;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, None),          SW_ENUM_ENTRY(E, Defeat1204),  SW_ENUM_ENTRY(E, ComboMax),
      SW_ENUM_ENTRY(E, Ads),           SW_ENUM_ENTRY(E, CompleteLevel), SW_ENUM_ENTRY(E, DesertCombo),
      SW_ENUM_ENTRY(E, Defeat1301)};
};

template <>
struct EnumInfo<GTable::GuidType> {
  using E = GTable::GuidType;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None)};
};

}  // namespace sw

namespace GTable {
using sw::EnumFromName;
using sw::EnumInfo;
using sw::EnumName;
using sw::IsEnumValue;
}  // namespace GTable
