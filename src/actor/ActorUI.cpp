/*
 * Registers ActorUI as a component; it adds no behaviour of its own.
 */
#include "actor/ActorUI.h"

#include "platform/core/ComponentRegistry.h"

namespace sw {

SW_REGISTER_COMPONENT(ActorUI);

}  // namespace sw
