/*
 * Starts the base clip effect, then gives the listed parts separate random turns, leaving the
 * root's rotation alone.
 */
#include "fx/EffectHitBoom2.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"

namespace sw {

void EffectHitBoom2::Reflect(TypeBuilder<EffectHitBoom2>& t) {
  EffectAnimation::Reflect(t);
  t.Field("_trans", &EffectHitBoom2::_trans);
}

void EffectHitBoom2::Init(Vec2 position) {
  EffectAnimation::Init(position);
  Random& random = GetEngine().Random();
  for (const ObjectRef& part : _trans) {
    // A reference with no object behind it is skipped, and the other parts still get their turns.
    if (SceneObject* o = part.Get()) o->SetLocalRotation(random.Range(0.0f, 360.0f));
  }
}

SW_REGISTER_COMPONENT(EffectHitBoom2);

}  // namespace sw
