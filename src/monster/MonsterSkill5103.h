#pragma once
#include <vector>

#include "monster/MonsterSkill.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"
#include "shell/ZKPool.h"

namespace sw {

class Monster5103Cloud;
class MonsterShield5103;
class MonsterSkill5104;
class MonsterSkill5105;

// The final boss. Behind its shield (its own collider off) it cycles Idle (IdleTime) -> Monster
// (a summon, then MonsterTime) -> Bullet (one volley of _bulletType every BulletTime: 1 a ring of
// six below it, anything else a fan of twelve at the role) -> Weapon (its creature 5104 hunts the
// role until a blow sends it home into the shield) -> Weak (shield broken, collider on, WeakTime)
// -> Idle with the shield back. Only a Weak boss can be hurt; at half life its crack shows.
// A summon puts out a group of minions below the boss and, after MonsterCloudTime, one at each
// cloud; minions come from a pool of kMinionPool made at Init. Odd summons carry hearts with
// probability MonsterHeart, even ones never. Its death sends the creature and every minion out
// of the fight (GameFinish).
// Template settings: _shield, _m5105Position (minion offsets of one group), _monsterCloud,
// _nodeLieHen (the crack), _bulletType.
class MonsterSkill5103 : public MonsterSkill {
 public:
  enum class State { None = 0, Idle = 1, Monster = 2, Bullet = 3, Weapon = 4, Weak = 5, Die = 6 };
  struct Param {
    float IdleTime = 0;
    int MonsterID = 0;
    float MonsterTime = 0;
    float MonsterCloudTime = 0;
    float MonsterHeart = 0;
    float BulletSpeed = 0;
    float BulletTime = 0;
    float WeakTime = 0;
  };
  static constexpr int kMinionPool = 20;
  static constexpr int kRingBullets = 6;
  static constexpr int kFanBullets = 12;
  static constexpr float kBulletStart = 3;

  void Init() override;
  void DoState() override;
  void BeAttack() override;

  void StartAction();
  void SetState(State state);
  void ShowShield();
  void ShowWeapon();
  void AddBullet1();
  void AddBullet2(Vec3 aim);
  void AddBullet(Vec3 dir);
  void DoMonster(Vec3 pos, float heartP);

  State CurrentState() const { return _state; }
  float CurTime() const { return _curTime; }
  int BulletIndex() const { return _bulletIndex; }
  bool Bullet1Offset() const { return _bullet1Offset; }
  int SummonCount() const { return _monster5105Wave; }
  int VolleyCount() const { return _volleys; }
  int DamagedLife() const { return _damagedLife; }
  const Param& Params() const { return _tData; }
  MonsterSkill5104* Weapon() const;
  MonsterShield5103* Shield() const;
  const ZKPool<MonsterSkill5105>& MinionPool() const { return _pool_5105; }

  static void Reflect(TypeBuilder<MonsterSkill5103>& t);

  Ref<MonsterShield5103> _shield;
  std::vector<Vec2> _m5105Position;
  std::vector<Ref<Monster5103Cloud>> _monsterCloud;
  ObjectRef _nodeLieHen;
  std::vector<int> _bulletType{1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2};

 protected:
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  Routine AddMonster();
  void ShieldBreak();
  void EnableBody(bool on);
  void Fire(int kind);
  void Finish();

  Param _tData;
  Ref<MonsterSkill5104> _ms5104;
  ZKPool<MonsterSkill5105> _pool_5105;
  State _state = State::None;
  float _curTime = 0;
  int _bulletIndex = 0;
  bool _bullet1Offset = false;
  int _monster5105Wave = 0;
  int _volleys = 0;
  int _damagedLife = 0;
  bool _isInit = false;
};

template <>
struct EnumInfo<MonsterSkill5103::State> {
  using E = MonsterSkill5103::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None),   SW_ENUM_ENTRY(E, Idle), SW_ENUM_ENTRY(E, Monster),
                                      SW_ENUM_ENTRY(E, Bullet), SW_ENUM_ENTRY(E, Weapon), SW_ENUM_ENTRY(E, Weak),
                                      SW_ENUM_ENTRY(E, Die)};
};

}  // namespace sw
