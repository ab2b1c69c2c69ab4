/*
 * Registers a particle effect that takes its whole behaviour and field list from EffectPartical.
 */
#include "fx/EffectBoom4.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"

namespace sw {

void EffectBoom4::Reflect(TypeBuilder<EffectBoom4>& t) { EffectPartical::Reflect(t); }

SW_REGISTER_COMPONENT(EffectBoom4);

}  // namespace sw
