/*
 * Turns combo steps into baseballs. Init hangs the piece on the role's back and loads its table
 * row; DoFactor then counts steps, and Toss fires with the loaded speed and damage.
 */
#include "equip/EquipBaseballBat.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/SceneObject.h"
#include "role/RoleActor.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipBaseballBat::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Combo", Combo);
  v.Field("Bullet", Bullet);
  v.Field("Damage", Damage);
  v.Field("Speed", Speed);
}

void EquipBaseballBat::Reflect(TypeBuilder<EquipBaseballBat>&) {}

void EquipBaseballBat::Init(RoleActor* role) {
  EquipBase::Init(role);
  if (role && role->PointBack) SetParent(role->PointBack);
  // SetParent keeps the local offset, so it is cleared to sit exactly on the back point.
  SetLocalPosition({});
  std::string where;
  _tData = ReadParam<TableData>(&where);
  if (_tData.Combo < 1) {
    Log::Warning(where + ": Combo " + std::to_string(_tData.Combo) + " is below 1; it tosses a ball on every combo step");
  }
  _counter = 0;
}

void EquipBaseballBat::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Combo) return;
  // With Combo 3, steps 1 and 2 stop here and step 3 tosses and restarts the count.
  if (!CountTo(_counter, _tData.Combo)) return;
  Toss();
}

void EquipBaseballBat::Toss() {
  BulletBase::Info info;
  info.Position = Vec3(Object().Position());
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  // FireBullet fills in the camp; the direction stays zero.
  FireBullet(GTable::BulletID::BaseBall, info);
}

SW_REGISTER_COMPONENT(EquipBaseballBat);

}  // namespace sw
