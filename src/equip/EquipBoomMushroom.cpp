#include "equip/EquipBoomMushroom.h"

#include <algorithm>

#include "bullet/BulletManager.h"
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
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
}

void EquipBoomMushroom::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor != GTable::EquipFactor::MonsterDie) return;
  const auto* death = value.TryAs<GTable::EFMonsterDie>();
  if (!death || std::find(noMonster.begin(), noMonster.end(), death->ID) != noMonster.end()) return;
  BulletManager* bullets = BulletManager::Instance();
  if (!bullets) return;
  BulletBase::Info info;
  info.Camp = ActorBase::Camp::Friendly;
  info.Position = death->Position;
  info.Atk = _tData.Damage;
  info.Extra = _tData.DamageRadius;
  if (bullets->AddBullet(GTable::BulletID::BoomMushroom, info)) TraceAct("fire", GTable::BulletID::BoomMushroom);
}

SW_REGISTER_COMPONENT(EquipBoomMushroom);

}  // namespace sw
