/*
 * Charges on weapon hits and spends the charge when the role is hurt. Both factors arrive through
 * DoFactor and share _counter, which Init resets after reading the table values. The bullet leaves
 * from the role's position.
 */
#include "equip/EquipBoomGourd.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipBoomGourd::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("DamageRadius", DamageRadius);
}

void EquipBoomGourd::Reflect(TypeBuilder<EquipBoomGourd>&) {}

void EquipBoomGourd::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  _tData = ReadParam<TableData>(&where);
  if (_tData.Attack < 1) {
    Log::Warning(where + ": Attack " + std::to_string(_tData.Attack) + " is below 1; every blow taken throws a gourd");
  }
  _counter = 0;
}

void EquipBoomGourd::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor == GTable::EquipFactor::Attack) {
    ++_counter;
    return;
  }
  // With Attack 3, a blow after two hits is ignored and the count stays at 2. After five hits one
  // blow resets it to 0, so surplus hits aren't banked.
  if (factor != GTable::EquipFactor::RoleInjuried || _counter < _tData.Attack) return;
  _counter = 0;
  if (!_role) return;
  BulletBase::Info info;
  info.Position = _role->GetPosition();
  info.Atk = _tData.Damage;
  info.Extra = _tData.DamageRadius;
  FireBullet(GTable::BulletID::BoomGourd, info);
}

SW_REGISTER_COMPONENT(EquipBoomGourd);

}  // namespace sw
