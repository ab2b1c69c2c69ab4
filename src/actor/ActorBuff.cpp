/*
 * Registers ActorBuff as a component; it adds no behaviour here.
 */
#include "actor/ActorBuff.h"

#include "platform/core/ComponentRegistry.h"

namespace sw {

SW_REGISTER_COMPONENT(ActorBuff);

}  // namespace sw
