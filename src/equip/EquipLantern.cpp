#include "equip/EquipLantern.h"

#include <string>

#include "bullet/BU1011Lantern.h"
#include "bullet/BulletManager.h"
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
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  _counter = 0;
}

void EquipLantern::DoFactor(GTable::EquipFactor factor, const EquipFactorValue&) {
  if (factor != GTable::EquipFactor::Attack) return;
  ++_counter;
  if (_counter < _tData.Attack) return;
  _counter = 0;
  Throw();
}

void EquipLantern::Throw() {
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = Vec3(Object().Position());
  info.Atk = _tData.Damage;
  info.Extra = BU1011Lantern::ExtraData{_tData.DamageTime, _tData.DamageNumber};
  if (bullets->AddBullet(GTable::BulletID::Lantern, info)) TraceAct("fire", GTable::BulletID::Lantern);
}

SW_REGISTER_COMPONENT(EquipLantern);

}  // namespace sw
