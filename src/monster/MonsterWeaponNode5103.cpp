/*
 * Registers a component that takes all its behaviour from MonsterWeaponNode.
 */
#include "monster/MonsterWeaponNode5103.h"

#include "platform/core/Reflect.h"

namespace sw {

void MonsterWeaponNode5103::Reflect(TypeBuilder<MonsterWeaponNode5103>&) {}

SW_REGISTER_COMPONENT(MonsterWeaponNode5103);

}  // namespace sw
