/*
 * Keeps the combo last told by ComboNow and tests it when a MonsterDie factor arrives, so what a
 * death does depends on the combo told before it. A death that passes the gate goes to Release,
 * which fires one Ghost bullet built from the table values Init has read.
 */
#include "equip/EquipGhostTombstone.h"

#include <algorithm>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipGhostTombstone::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Combo", Combo);
  v.Field("Damage", Damage);
  v.Field("Speed", Speed);
  v.Field("SearchRange", SearchRange);
}

void EquipGhostTombstone::Reflect(TypeBuilder<EquipGhostTombstone>& t) {
  t.Field("noMonster", &EquipGhostTombstone::noMonster);
}

void EquipGhostTombstone::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  _tData = ReadParam<TableData>();
  _combo = 0;
}

void EquipGhostTombstone::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor == GTable::EquipFactor::ComboNow) {
    _combo = value.AsInt(_combo);
    return;
  }
  // The combo is tested, not spent: with Combo 5, a death at 4 releases nothing, while two deaths
  // at 5 release two ghosts.
  if (factor != GTable::EquipFactor::MonsterDie || _combo < _tData.Combo) return;
  const auto* death = value.TryAs<GTable::EFMonsterDie>();
  if (!death || std::find(noMonster.begin(), noMonster.end(), death->ID) != noMonster.end()) return;
  Release(death->Position);
}

void EquipGhostTombstone::Release(Vec3 at) {
  BulletBase::Info info;
  info.Position = at;
  info.Speed = _tData.Speed;
  info.Atk = _tData.Damage;
  info.Extra = _tData.SearchRange;
  FireBullet(GTable::BulletID::Ghost, info);
}

SW_REGISTER_COMPONENT(EquipGhostTombstone);

}  // namespace sw
