/*
 * Registers ActorSkill as a component; its operations are the header's empty bodies.
 */
#include "actor/ActorSkill.h"

#include "platform/core/ComponentRegistry.h"

namespace sw {

SW_REGISTER_COMPONENT(ActorSkill);

}  // namespace sw
