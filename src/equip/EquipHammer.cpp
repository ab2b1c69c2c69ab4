/*
 * One counter links the two factors: Attack raises it, and AttackStone tests and clears it. The
 * struck stone's key comes in with the factor and leaves in the bullet's Extra.
 */
#include "equip/EquipHammer.h"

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
  _tData = ReadParam<TableData>(&where);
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
  // A stone struck too early keeps the charge. With Attack 3, a stone after 2 hits does nothing;
  // after 5 hits it brings one hammer and the count falls to 0, not 2.
  if (factor != GTable::EquipFactor::AttackStone || _counter < _tData.Attack) return;
  _counter = 0;
  // The hammer finds its stone by id; the rest of the record stays zero.
  BulletBase::Info info;
  info.Extra = value.AsInt();
  FireBullet(GTable::BulletID::Hammer, info);
}

SW_REGISTER_COMPONENT(EquipHammer);

}  // namespace sw
