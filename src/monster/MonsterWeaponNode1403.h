#pragma once
#include "monster/MonsterWeaponNode.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The charger's dash hitbox: it never turns or reverses. A strike by a blade (a Weapon actor)
// only rings (Hit5) and sparks; grass, bullets and the frame pass through; anything else flashes
// the hitbox and raises ActionAttack.
class MonsterWeaponNode1403 : public MonsterWeaponNode {
 public:
  void WeaponCollision(MonsterWeapon& weapon, Collider& self, Collider& other) override;

  static void Reflect(TypeBuilder<MonsterWeaponNode1403>& t);
};

}  // namespace sw
