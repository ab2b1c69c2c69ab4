/*
 * Flashes a blade by raising its sprite's fillPhase to 1 and letting a timer put it back to 0.
 */
#include "monster/MonsterWeaponRenderer1403.h"

#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {

void MonsterWeaponRenderer1403::Reflect(TypeBuilder<MonsterWeaponRenderer1403>& t) {
  MonsterWeaponRenderer::Reflect(t);
  t.Field("_sprite", &MonsterWeaponRenderer1403::_sprite);
}

void MonsterWeaponRenderer1403::SetFlash(bool on) {
  _isFlashing = on;
  if (SpriteRenderer* s = _sprite.Get()) s->fillPhase = on ? 1.f : 0.f;
}

void MonsterWeaponRenderer1403::PlayHit() {
  SetFlash(true);
  // Restarts the countdown: a second hit at 0.1 s keeps the flash until 0.3 s.
  CancelInvoke(kFlashTimer);
  Invoke(kFlashTimer, kFlashTime, [this] { SetFlash(false); });
}

SW_REGISTER_COMPONENT(MonsterWeaponRenderer1403);

}  // namespace sw
