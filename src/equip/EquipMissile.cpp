#include "equip/EquipMissile.h"

#include "bullet/BulletManager.h"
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
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (_tData.Attack < 1) {
    Log::Warning(where + ": Attack " + std::to_string(_tData.Attack) + " is below 1; it launches on every hit");
  }
  _counter = 0;
}

void EquipMissile::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  ++_counter;
  if (_counter < _tData.Attack) return;
  _counter = 0;
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Vec3(Object().Position());
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  if (bullets->AddBullet(GTable::BulletID::Missile, info)) TraceAct("fire", GTable::BulletID::Missile);
}

SW_REGISTER_COMPONENT(EquipMissile);

}  // namespace sw
