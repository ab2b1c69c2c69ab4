/*
 * Registers the boss's movement and reflects only the settings inherited from MonsterMove.
 */
#include "monster/MonsterMove5103.h"

#include "platform/core/Reflect.h"

namespace sw {

void MonsterMove5103::Reflect(TypeBuilder<MonsterMove5103>& t) { MonsterMove::Reflect(t); }

SW_REGISTER_COMPONENT(MonsterMove5103);

}  // namespace sw
