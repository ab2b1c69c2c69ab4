/*
 * Registers a clip effect whose SetColor drops the colour, so a caller that tints whatever effect
 * it gets leaves this one unchanged.
 */
#include "fx/EffectBoom5.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"

namespace sw {

void EffectBoom5::Reflect(TypeBuilder<EffectBoom5>& t) { EffectAnimation::Reflect(t); }

void EffectBoom5::SetColor(Color) {}

SW_REGISTER_COMPONENT(EffectBoom5);

}  // namespace sw
