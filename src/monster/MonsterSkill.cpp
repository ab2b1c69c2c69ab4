/*
 * Turns a blade's touch into a weapon blow, looking the target up by key because the registry may
 * hold no such actor.
 */
#include "monster/MonsterSkill.h"

#include "actor/ActorManager.h"
#include "monster/MonsterActor.h"
#include "platform/core/Reflect.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterSkill::DoWeaponAttack(int targetId, Vec3 hit) {
  ActorManager* registry = ActorManager::Existing();
  ActorBase* target = registry ? registry->GetActor(targetId) : nullptr;
  if (!target || target->ActorCamp != ActorBase::Camp::Friendly) return;
  const auto* monster = ComponentCast<MonsterActor>(Actor);
  // Without a table row the blow still lands, with 0 attack.
  const int atk = monster && monster->Row() ? monster->Row()->ATK : 0;
  target->BeAttack(atk, hit, ActorBase::Type::Weapon);
}

SW_REGISTER_COMPONENT(MonsterSkill);

}  // namespace sw
