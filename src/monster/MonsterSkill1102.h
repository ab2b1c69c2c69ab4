#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace sw {

class MonsterWeaponNode;

// The spinning guard: it stands still while its blades (_weapon) turn at WpSpeed degrees per
// second, reverse at WpSpeedUp for WpSpeedUpTime seconds off whatever solid they strike, and
// hurt the role by the row's ATK. A dead guard's blades stop and hide.
// Template settings: _weapon.
class MonsterSkill1102 : public MonsterSkill {
 public:
  struct Param {
    float WpSpeed = 0;
    float WpSpeedUp = 0;
    float WpSpeedUpTime = 0;
  };

  void Init() override;
  void DoState() override;

  MonsterWeaponNode* WeaponNode() const { return _weapon.Get(); }
  const Param& GetParam() const { return _param; }

  template <class T>
  static void Reflect(TypeBuilder<T>& t);

  Ref<MonsterWeaponNode> _weapon;

 protected:
  Param _param;
};

// Its blades block and reverse like any guard's but never hurt.
class MonsterSkill1103 : public MonsterSkill1102 {
 public:
  void DoWeaponAttack(int /*targetId*/, Vec3 /*hit*/) override {}
};

class MonsterSkill1201 : public MonsterSkill1102 {};

}  // namespace sw
