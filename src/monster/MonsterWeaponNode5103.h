#pragma once
#include "monster/MonsterWeaponNode.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The blade pivot of the final boss's weapon creature: a weapon node with nothing added.
class MonsterWeaponNode5103 : public MonsterWeaponNode {
 public:
  static void Reflect(TypeBuilder<MonsterWeaponNode5103>& t);
};

}  // namespace sw
