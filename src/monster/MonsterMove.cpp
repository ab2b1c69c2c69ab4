/*
 * Registers the base monster movement as a component, adding no behaviour of its own.
 */
#include "monster/MonsterMove.h"

#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterMove);

}  // namespace sw
