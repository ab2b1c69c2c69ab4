/*
 * Flashes the body through its sprite's fillPhase and plays a clip on death. SetFlash keeps the
 * flag and the sprite in step, and a named timer switches both back after a hit.
 */
#include "monster/MonsterRendererPlain.h"

#include "platform/core/Reflect.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterRendererPlain::Reflect(TypeBuilder<MonsterRendererPlain>& t) {
  MonsterRenderer::Reflect(t);
  t.Field("_body", &MonsterRendererPlain::_body)
      .Field("_animation", &MonsterRendererPlain::_animation)
      .Field("_clipDie", &MonsterRendererPlain::_clipDie);
}

void MonsterRendererPlain::SetFlash(bool on) {
  _isFlashing = on;
  if (SpriteRenderer* body = _body.Get()) body->fillPhase = on ? 1.f : 0.f;
}

void MonsterRendererPlain::PlayHit(Vec3 hitPos) {
  MonsterRenderer::PlayHit(hitPos);
  SetFlash(true);
  // Each hit restarts the time: hits at 0 and 0.1 s end the flash at 0.3 s.
  CancelInvoke(kFlashTimer);
  Invoke(kFlashTimer, kFlashTime, [this] { SetFlash(false); });
  DoHitEffect(hitPos);
}

void MonsterRendererPlain::PlayDie(Vec3 hitPos) {
  MonsterRenderer::PlayDie(hitPos);
  // With the timer cancelled nothing would end the flash later, so it is switched off directly.
  CancelInvoke(kFlashTimer);
  SetFlash(false);
  DoDieEffect(hitPos);
  if (ClipPlayer* clips = _animation.Get()) clips->Play(_clipDie);
}

SW_REGISTER_COMPONENT(MonsterRendererPlain);

}  // namespace sw
