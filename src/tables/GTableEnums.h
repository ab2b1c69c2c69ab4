#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The enumerations of the data tables. Values are fixed: table files and saves hold them as
// integers.
namespace GTable {

enum class AttributeID : int {
  None = 0,
  MoveDownSpeedAdd = 1,
  ComboTimeSlow = 2,
  SpeedUpPecent = 3,
  RoleScale = 4,
  WpeaponSpeedUp = 5,
  RoleSpeedUp = 6,
};

enum class AttributeOverlay : int { None = 0, Add = 1, Mul = 2 };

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

enum class BeadID : int { None = 0, RoleBigger = 1, RoleSmaller = 2, WeaponSpeedUp = 3, RoleSpeedUp = 4, Weapon1 = 5 };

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

enum class DropID : int { None = 0, StarFragment = 1001, GroundDot = 1002, Heart = 1003, Bead = 1004 };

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

enum class UnlockFactor : int {
  None = 0,
  Defeat1204 = 1,
  ComboMax = 2,
  Ads = 3,
  CompleteLevel = 4,
  DesertCombo = 5,
  Defeat1301 = 6,
};

enum class GuidType : int { None = 0 };

// Every value of an enumeration with its name, in value order.
template <class E>
struct EnumInfo;

#define GTABLE_ENUM_ENTRY(E, name) std::pair{E::name, std::string_view(#name)}

template <>
struct EnumInfo<AttributeID> {
  using E = AttributeID;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),          GTABLE_ENUM_ENTRY(E, MoveDownSpeedAdd), GTABLE_ENUM_ENTRY(E, ComboTimeSlow),
      GTABLE_ENUM_ENTRY(E, SpeedUpPecent), GTABLE_ENUM_ENTRY(E, RoleScale),        GTABLE_ENUM_ENTRY(E, WpeaponSpeedUp),
      GTABLE_ENUM_ENTRY(E, RoleSpeedUp)};
};

template <>
struct EnumInfo<AttributeOverlay> {
  using E = AttributeOverlay;
  static constexpr std::array entries{GTABLE_ENUM_ENTRY(E, None), GTABLE_ENUM_ENTRY(E, Add), GTABLE_ENUM_ENTRY(E, Mul)};
};

template <>
struct EnumInfo<AudioID> {
  using E = AudioID;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),        GTABLE_ENUM_ENTRY(E, BGM_MAIN),      GTABLE_ENUM_ENTRY(E, BGM_MAP1),
      GTABLE_ENUM_ENTRY(E, BGM_MAP2),    GTABLE_ENUM_ENTRY(E, BGM_MAP3),      GTABLE_ENUM_ENTRY(E, BGM_MAP4),
      GTABLE_ENUM_ENTRY(E, BGM_BOSS),    GTABLE_ENUM_ENTRY(E, BtnNormal),     GTABLE_ENUM_ENTRY(E, BtnBuy),
      GTABLE_ENUM_ENTRY(E, LuoDi),       GTABLE_ENUM_ENTRY(E, MonsterDie),    GTABLE_ENUM_ENTRY(E, DropHeart),
      GTABLE_ENUM_ENTRY(E, DropStarFragment), GTABLE_ENUM_ENTRY(E, EquipElephant), GTABLE_ENUM_ENTRY(E, EquipShot1),
      GTABLE_ENUM_ENTRY(E, EquipShot2),  GTABLE_ENUM_ENTRY(E, Hit1),          GTABLE_ENUM_ENTRY(E, Hit2),
      GTABLE_ENUM_ENTRY(E, Hit3),        GTABLE_ENUM_ENTRY(E, Hit4),          GTABLE_ENUM_ENTRY(E, Hit5),
      GTABLE_ENUM_ENTRY(E, Lose),        GTABLE_ENUM_ENTRY(E, Stone),         GTABLE_ENUM_ENTRY(E, Die2),
      GTABLE_ENUM_ENTRY(E, Win),         GTABLE_ENUM_ENTRY(E, Grass),         GTABLE_ENUM_ENTRY(E, Mutou),
      GTABLE_ENUM_ENTRY(E, BoxOpen),     GTABLE_ENUM_ENTRY(E, Cai),           GTABLE_ENUM_ENTRY(E, YingJiao),
      GTABLE_ENUM_ENTRY(E, Hit6),        GTABLE_ENUM_ENTRY(E, QiPao),         GTABLE_ENUM_ENTRY(E, ShuiPao),
      GTABLE_ENUM_ENTRY(E, UIOpen),      GTABLE_ENUM_ENTRY(E, EnterBattle)};
};

template <>
struct EnumInfo<BeadID> {
  using E = BeadID;
  static constexpr std::array entries{GTABLE_ENUM_ENTRY(E, None),          GTABLE_ENUM_ENTRY(E, RoleBigger),
                                      GTABLE_ENUM_ENTRY(E, RoleSmaller),   GTABLE_ENUM_ENTRY(E, WeaponSpeedUp),
                                      GTABLE_ENUM_ENTRY(E, RoleSpeedUp),   GTABLE_ENUM_ENTRY(E, Weapon1)};
};

template <>
struct EnumInfo<BulletID> {
  using E = BulletID;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),         GTABLE_ENUM_ENTRY(E, Monster1101),  GTABLE_ENUM_ENTRY(E, Hua103),
      GTABLE_ENUM_ENTRY(E, Monster1202Ball), GTABLE_ENUM_ENTRY(E, Monster1202), GTABLE_ENUM_ENTRY(E, Monster5101),
      GTABLE_ENUM_ENTRY(E, BaseBall),     GTABLE_ENUM_ENTRY(E, BoomMushroom), GTABLE_ENUM_ENTRY(E, BoomGourd),
      GTABLE_ENUM_ENTRY(E, Hammer),       GTABLE_ENUM_ENTRY(E, Missile),      GTABLE_ENUM_ENTRY(E, Lantern),
      GTABLE_ENUM_ENTRY(E, Boomerang),    GTABLE_ENUM_ENTRY(E, LightningBall), GTABLE_ENUM_ENTRY(E, CactusSpikes),
      GTABLE_ENUM_ENTRY(E, Pistol),       GTABLE_ENUM_ENTRY(E, Ghost)};
};

template <>
struct EnumInfo<DropID> {
  using E = DropID;
  static constexpr std::array entries{GTABLE_ENUM_ENTRY(E, None), GTABLE_ENUM_ENTRY(E, StarFragment),
                                      GTABLE_ENUM_ENTRY(E, GroundDot), GTABLE_ENUM_ENTRY(E, Heart),
                                      GTABLE_ENUM_ENTRY(E, Bead)};
};

template <>
struct EnumInfo<EffectID> {
  using E = EffectID;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),         GTABLE_ENUM_ENTRY(E, Hit_Wave_1),   GTABLE_ENUM_ENTRY(E, Hit_Boom_1),
      GTABLE_ENUM_ENTRY(E, Disappear1),   GTABLE_ENUM_ENTRY(E, Hit_Boom_2),   GTABLE_ENUM_ENTRY(E, Landing_1),
      GTABLE_ENUM_ENTRY(E, Boom_3),       GTABLE_ENUM_ENTRY(E, Boom_Hua_101), GTABLE_ENUM_ENTRY(E, Boom_Hua_102),
      GTABLE_ENUM_ENTRY(E, Boom_Hua_103), GTABLE_ENUM_ENTRY(E, Boom_4),       GTABLE_ENUM_ENTRY(E, BoomShow),
      GTABLE_ENUM_ENTRY(E, Boom_5),       GTABLE_ENUM_ENTRY(E, SkillCDEnd)};
};

template <>
struct EnumInfo<EquipFactor> {
  using E = EquipFactor;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),         GTABLE_ENUM_ENTRY(E, Combo),            GTABLE_ENUM_ENTRY(E, Attack),
      GTABLE_ENUM_ENTRY(E, MonsterDie),   GTABLE_ENUM_ENTRY(E, RoleInjuried),     GTABLE_ENUM_ENTRY(E, AttackStone),
      GTABLE_ENUM_ENTRY(E, ReboundingBullet), GTABLE_ENUM_ENTRY(E, ComboNow),     GTABLE_ENUM_ENTRY(E, MowGrass),
      GTABLE_ENUM_ENTRY(E, StarFragment), GTABLE_ENUM_ENTRY(E, EnemyLanding)};
};

template <>
struct EnumInfo<EquipID> {
  using E = EquipID;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),          GTABLE_ENUM_ENTRY(E, BaseballBat),    GTABLE_ENUM_ENTRY(E, BoomMushroom),
      GTABLE_ENUM_ENTRY(E, BoomGourd),     GTABLE_ENUM_ENTRY(E, Hammer),         GTABLE_ENUM_ENTRY(E, Elephant),
      GTABLE_ENUM_ENTRY(E, Missile),       GTABLE_ENUM_ENTRY(E, Lantern),        GTABLE_ENUM_ENTRY(E, ReboundingSword),
      GTABLE_ENUM_ENTRY(E, Boomerang),     GTABLE_ENUM_ENTRY(E, GoldRing),       GTABLE_ENUM_ENTRY(E, CarrotStick),
      GTABLE_ENUM_ENTRY(E, Brainworm),     GTABLE_ENUM_ENTRY(E, Cowboy),         GTABLE_ENUM_ENTRY(E, MountainBull),
      GTABLE_ENUM_ENTRY(E, LightningBall), GTABLE_ENUM_ENTRY(E, Mosquito),       GTABLE_ENUM_ENTRY(E, CactusHelicopter),
      GTABLE_ENUM_ENTRY(E, SmallPistol),   GTABLE_ENUM_ENTRY(E, StarBurst),      GTABLE_ENUM_ENTRY(E, GhostTombstone),
      GTABLE_ENUM_ENTRY(E, Brick)};
};

template <>
struct EnumInfo<UnlockID> {
  using E = UnlockID;
  static constexpr std::array entries{GTABLE_ENUM_ENTRY(E, None),    GTABLE_ENUM_ENTRY(E, Role2),
                                      GTABLE_ENUM_ENTRY(E, Role3),   GTABLE_ENUM_ENTRY(E, Role4),
                                      GTABLE_ENUM_ENTRY(E, Weapon2), GTABLE_ENUM_ENTRY(E, Weapon3),
                                      GTABLE_ENUM_ENTRY(E, Weapon4), GTABLE_ENUM_ENTRY(E, Weapon5),
                                      GTABLE_ENUM_ENTRY(E, Weapon6)};
};

template <>
struct EnumInfo<UnlockFactor> {
  using E = UnlockFactor;
  static constexpr std::array entries{
      GTABLE_ENUM_ENTRY(E, None),          GTABLE_ENUM_ENTRY(E, Defeat1204),  GTABLE_ENUM_ENTRY(E, ComboMax),
      GTABLE_ENUM_ENTRY(E, Ads),           GTABLE_ENUM_ENTRY(E, CompleteLevel), GTABLE_ENUM_ENTRY(E, DesertCombo),
      GTABLE_ENUM_ENTRY(E, Defeat1301)};
};

template <>
struct EnumInfo<GuidType> {
  using E = GuidType;
  static constexpr std::array entries{GTABLE_ENUM_ENTRY(E, None)};
};

#undef GTABLE_ENUM_ENTRY

// The enumeration name of a value ("BGM_MAIN"); empty for a value the enumeration lacks.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [v, name] : EnumInfo<E>::entries) {
    if (v == value) return name;
  }
  return {};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumInfo<E>::entries) {
    if (n == name) return v;
  }
  return std::nullopt;
}

template <class E>
constexpr bool IsEnumValue(int value) {
  for (const auto& [v, name] : EnumInfo<E>::entries) {
    if (static_cast<int>(v) == value) return true;
  }
  return false;
}

}  // namespace GTable
