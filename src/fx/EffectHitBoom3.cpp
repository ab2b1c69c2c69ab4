/*
 * Plays a clip effect that turns its whole object at each Init and passes its tint to a single
 * sprite renderer, if one is set.
 */
#include "fx/EffectHitBoom3.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace sw {

void EffectHitBoom3::Reflect(TypeBuilder<EffectHitBoom3>& t) {
  EffectAnimation::Reflect(t);
  t.Field("_renderer", &EffectHitBoom3::_renderer);
}

void EffectHitBoom3::Init(Vec2 position) {
  EffectAnimation::Init(position);
  Object().SetLocalRotation(GetEngine().Random().Range(0.0f, 360.0f));
}

void EffectHitBoom3::Reset() {
  EffectAnimation::Reset();
  // Without this the last caller's tint would still show for the next one that sets no colour.
  SetColor(Color::White());
}

void EffectHitBoom3::SetColor(Color c) {
  if (SpriteRenderer* r = _renderer.Get()) r->color = c;
}

SW_REGISTER_COMPONENT(EffectHitBoom3);

}  // namespace sw
