/*
 * Lets the base clip effect start, then turns the whole object to an angle drawn from the engine's
 * random source; each Init draws again, so a reused effect does not keep its last turn.
 */
#include "fx/EffectCollision1.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"

namespace sw {

void EffectCollision1::Reflect(TypeBuilder<EffectCollision1>& t) { EffectAnimation::Reflect(t); }

void EffectCollision1::Init(Vec2 position) {
  EffectAnimation::Init(position);
  Object().SetLocalRotation(GetEngine().Random().Range(0.0f, 90.0f));
}

SW_REGISTER_COMPONENT(EffectCollision1);

}  // namespace sw
