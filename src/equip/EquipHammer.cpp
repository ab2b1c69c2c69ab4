#include "equip/EquipHammer.h"

#include "bullet/BulletManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipHammer::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("Attack", Attack); }

void EquipHammer::Reflect(TypeBuilder<EquipHammer>&) {}

void EquipHammer::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
  if (_tData.Attack < 1) {
    Log::Warning(where + ": Attack " + std::to_string(_tData.Attack) + " is below 1; every stone hit brings a hammer");
  }
  _counter = 0;
}

void EquipHammer::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor == GTable::EquipFactor::Attack) {
    ++_counter;
    return;
  }
  if (factor != GTable::EquipFactor::AttackStone || _counter < _tData.Attack) return;
  _counter = 0;
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  // The hammer finds its stone by id; the rest of the record stays zero.
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Extra = value.AsInt();
  if (bullets->AddBullet(GTable::BulletID::Hammer, info)) TraceAct("fire", GTable::BulletID::Hammer);
}

SW_REGISTER_COMPONENT(EquipHammer);

}  // namespace sw
