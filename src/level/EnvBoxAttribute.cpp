/*
 * Registers the box's life component, whose behaviour is inherited from ActorAttribute.
 */
#include "level/EnvBoxAttribute.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(EnvBoxAttribute);

}  // namespace sw
