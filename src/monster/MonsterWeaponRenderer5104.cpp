/*
 * Hands a strike to one SpriteFillColor, which is told to run for kFlashTime; when the reference
 * is empty, PlayHit does nothing.
 */
#include "monster/MonsterWeaponRenderer5104.h"

#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"

namespace sw {

void MonsterWeaponRenderer5104::Reflect(TypeBuilder<MonsterWeaponRenderer5104>& t) {
  MonsterWeaponRenderer::Reflect(t);
  t.Field("_wpFillColor", &MonsterWeaponRenderer5104::_wpFillColor);
}

void MonsterWeaponRenderer5104::PlayHit() {
  if (SpriteFillColor* fill = _wpFillColor.Get()) fill->FillStart(kFlashTime);
}

SW_REGISTER_COMPONENT(MonsterWeaponRenderer5104);

}  // namespace sw
