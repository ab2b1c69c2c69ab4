/*
 * Registers the monster's attribute component, which adds nothing to ActorAttribute.
 */
#include "monster/MonsterAttribute.h"

#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterAttribute);

}  // namespace sw
