/*
 * Attack factors are counted through CountTo, and when that returns true one Missile bullet is
 * fired. The piece hands over only a start, a speed and a damage; it picks no target itself. An
 * Attack below 1 is warned about in Init but kept.
 */
#include "equip/EquipMissile.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipMissile::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Attack", Attack);
  v.Field("Damage", Damage);
  v.Field("Speed", Speed);
}

void EquipMissile::Reflect(TypeBuilder<EquipMissile>&) {}

void EquipMissile::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  _tData = ReadParam<TableData>(&where);
  if (_tData.Attack < 1) {
    Log::Warning(where + ": Attack " + std::to_string(_tData.Attack) + " is below 1; it launches on every hit");
  }
  _counter = 0;
}

void EquipMissile::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  if (!CountTo(_counter, _tData.Attack)) return;
  BulletBase::Info info;
  // Init put the piece at its parent's origin, so that is where the missile starts.
  info.Position = Vec3(Object().Position());
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  FireBullet(GTable::BulletID::Missile, info);
}

SW_REGISTER_COMPONENT(EquipMissile);

}  // namespace sw
