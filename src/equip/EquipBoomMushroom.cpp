/*
 * Answers a monster's death with a bullet placed where it died, unless the monster's id is
 * excluded. Init reads damage and radius, and DoFactor keeps no state between deaths.
 */
#include "equip/EquipBoomMushroom.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipBoomMushroom::TableData::Visit(GTable::GTableFieldVisitor& v) {
  v.Field("Damage", Damage);
  v.Field("DamageRadius", DamageRadius);
}

void EquipBoomMushroom::Reflect(TypeBuilder<EquipBoomMushroom>& t) { t.Field("noMonster", &EquipBoomMushroom::noMonster); }

void EquipBoomMushroom::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  _tData = ReadParam<TableData>();
}

void EquipBoomMushroom::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor != GTable::EquipFactor::MonsterDie) return;
  const auto* death = value.TryAs<GTable::EFMonsterDie>();
  // A value that carries no EFMonsterDie payload is dropped here, before the id or position is
  // read.
  if (!death || std::find(noMonster.begin(), noMonster.end(), death->ID) != noMonster.end()) return;
  BulletBase::Info info;
  // The position comes from the event's payload, so the monster itself is never looked up.
  info.Position = death->Position;
  info.Atk = _tData.Damage;
  info.Extra = _tData.DamageRadius;
  FireBullet(GTable::BulletID::BoomMushroom, info);
}

SW_REGISTER_COMPONENT(EquipBoomMushroom);

}  // namespace sw
