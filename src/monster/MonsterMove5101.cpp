/*
 * Registers the stomper's movement; its one override sits in the header.
 */
#include "monster/MonsterMove5101.h"

#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterMove5101);

}  // namespace sw
