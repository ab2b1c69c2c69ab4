/*
 * Deals area damage where a killed monster's body lands. The position and radius come from the
 * event and the damage from the table.
 */
#include "equip/EquipBrick.h"

#include "actor/ActorBase.h"
#include "actor/ActorManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflect.h"
#include "tables/GTableBase.h"

namespace sw {

void EquipBrick::TableData::Visit(GTable::GTableFieldVisitor& v) { v.Field("Damage", Damage); }

void EquipBrick::Reflect(TypeBuilder<EquipBrick>&) {}

void EquipBrick::Init(RoleActor* role) {
  EquipBase::Init(role);
  SetLocalPosition({});
  std::string where;
  const std::string text = ParamText(where);
  _tData = GTable::ParseParam<TableData>(text, where);
}

void EquipBrick::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  if (factor != GTable::EquipFactor::EnemyLanding) return;
  const auto* landing = value.TryAs<GTable::EFMonsterDieLanding>();
  ActorManager* registry = ActorManager::Existing();
  // Written as a negated comparison so that a NaN radius is rejected along with zero and negative
  // ones.
  if (!landing || !registry || !(landing->Radius > 0)) return;
  registry->ActorInCircle(landing->Position, landing->Radius, ActorBase::Type::Monster, _targets);
  // Each monster is struck at its own position, not at the landing point.
  for (ActorBase* monster : _targets) monster->BeAttack(_tData.Damage, monster->GetPosition(), ActorBase::Type::Bullet);
  // Clearing keeps the vector's capacity for the next landing and leaves no actor pointers behind.
  _targets.clear();
  TraceAct("strike");
}

SW_REGISTER_COMPONENT(EquipBrick);

}  // namespace sw
