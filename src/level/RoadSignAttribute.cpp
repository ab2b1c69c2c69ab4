/*
 * Registers the road sign's attribute component, which adds nothing to ActorAttribute.
 */
#include "level/RoadSignAttribute.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

SW_REGISTER_COMPONENT(RoadSignAttribute);

}  // namespace sw
