#pragma once
#include "actor/ActorSkill.h"
#include "platform/core/Math.h"

namespace sw {

// A monster's abilities. Families wire their weapon node in Init and point its ActionAttack at
// DoWeaponAttack.
class MonsterSkill : public ActorSkill {
 public:
  // A blade of this monster touched registry key `targetId` at `hit`: a Friendly target takes
  // the row's ATK as a weapon blow; anything else is left alone.
  virtual void DoWeaponAttack(int targetId, Vec3 hit);
};

}  // namespace sw
