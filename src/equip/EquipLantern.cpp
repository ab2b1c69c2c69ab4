/*
 * Attack factors are counted through CountTo, and when that returns true Throw fires one Lantern
 * bullet from the piece's own position. Init must come first, as it reads the values that set both
 * the count and the burn.
 */
#include "equip/EquipLantern.h"

#include <string>

#include "bullet/BU1011Lantern.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipLantern::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("DamageTime", DamageTime);
  v.Field("DamageNumber", DamageNumber);
}

void EquipLantern::Reflect(TypeBuilder<EquipLantern>&) {}

void EquipLantern::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  _tData = ReadParam<TableData>();
  _counter = 0;
}

void EquipLantern::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  if (!CountTo(_counter, _tData.Attack)) return;
  Throw();
}

void EquipLantern::Throw() {
  BulletBase::Info info;
  info.Position = Vec3(Object().Position());
  info.Atk = _tData.Damage;
  // Damage goes in Atk, but the timing of the burn has to travel in Extra: first the seconds
  // between burns, then their number.
  info.Extra = BU1011Lantern::ExtraData{_tData.DamageTime, _tData.DamageNumber};
  FireBullet(GTable::BulletID::Lantern, info);
}

SW_REGISTER_COMPONENT(EquipLantern);

}  // namespace sw
