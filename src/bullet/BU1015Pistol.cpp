/*
 * Registers the pistol shot as its own component type, with the spike's fields and behaviour
 * unchanged.
 */
#include "bullet/BU1015Pistol.h"

#include "fx/ActionMove.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void BU1015Pistol::Reflect(TypeBuilder<BU1015Pistol>& t) { BU1014CactusSpikes::Reflect(t); }

SW_REGISTER_COMPONENT(BU1015Pistol);

}  // namespace sw
