#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterWeaponNode;

// The plain skill every regular monster wears until its family has its own: it wires the
// model's blade node, if any, with the skill row's WpSpeed, WpSpeedUp and WpSpeedUpTime (absent
// keys are 0, so a row without them keeps the blades still) and points its strikes at
// DoWeaponAttack. A dead monster's blades are hidden. A row named by the monster but missing from
// the table, or whose text is no JSON object, fails the monster's making.
class MonsterSkillPlain : public MonsterSkill {
 public:
  struct WeaponParam {
    float WpSpeed = 0;
    float WpSpeedUp = 0;
    float WpSpeedUpTime = 0;
  };

  void Init() override;
  void DoState() override;

  MonsterWeaponNode* WeaponNode() const { return _node; }
  const WeaponParam& Param() const { return _param; }

  static void Reflect(TypeBuilder<MonsterSkillPlain>& t);

 private:
  MonsterWeaponNode* _node = nullptr;
  WeaponParam _param;
};

}  // namespace sw
