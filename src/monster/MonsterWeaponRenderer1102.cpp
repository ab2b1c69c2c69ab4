/*
 * Shows a strike by starting fill flashes, and in the second class a scale tween as well.
 * MonsterWeaponRenderer1103 extends both PlayHit and Reflect by calling its parent's version
 * first.
 */
#include "monster/MonsterWeaponRenderer1102.h"

#include "fx/ActionScale.h"
#include "fx/SpriteFillColor.h"
#include "platform/core/Reflect.h"

namespace sw {

template <class T>
void MonsterWeaponRenderer1102::Reflect(TypeBuilder<T>& t) {
  MonsterWeaponRenderer::Reflect(t);
  t.Field("_fillColors", &MonsterWeaponRenderer1102::_fillColors);
}
// The template's body is visible only in this source file, so each type that reflects through it
// needs an instantiation here, or linking fails.
template void MonsterWeaponRenderer1102::Reflect(TypeBuilder<MonsterWeaponRenderer1102>&);
template void MonsterWeaponRenderer1102::Reflect(TypeBuilder<MonsterWeaponRenderer1103>&);

void MonsterWeaponRenderer1102::PlayHit() {
  for (Ref<SpriteFillColor>& fill : _fillColors) {
    // List entries that resolve to nothing are skipped.
    if (SpriteFillColor* f = fill.Get()) f->FillStart(kFlashTime);
  }
}

void MonsterWeaponRenderer1103::Reflect(TypeBuilder<MonsterWeaponRenderer1103>& t) {
  MonsterWeaponRenderer1102::Reflect(t);
  t.Field("_actionScale", &MonsterWeaponRenderer1103::_actionScale);
}

void MonsterWeaponRenderer1103::PlayHit() {
  MonsterWeaponRenderer1102::PlayHit();
  if (ActionScale* swell = _actionScale.Get()) swell->StartAction();
}

SW_REGISTER_COMPONENT(MonsterWeaponRenderer1102);
SW_REGISTER_COMPONENT(MonsterWeaponRenderer1103);

}  // namespace sw
