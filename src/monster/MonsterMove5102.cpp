/*
 * Registers the hand's movement, which is otherwise complete in its header.
 */
#include "monster/MonsterMove5102.h"

#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(MonsterMove5102);

}  // namespace sw
