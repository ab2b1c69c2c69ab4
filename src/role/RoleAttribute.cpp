/*
 * Turns a blow on the role into an HP loss in the running player data, then picks the Die state or
 * the hit sound from what is left.
 */
#include "role/RoleAttribute.h"

#include "actor/ActorBase.h"
#include "platform/core/Reflect.h"
#include "tables/GTableEnums.h"
#include "userdata/GUserData.h"

namespace sw {

void RoleAttribute::Init(int /*life*/, int atk) { Atk = atk; }

void RoleAttribute::Init(int /*life*/, int /*lifeMax*/, int atk) { Atk = atk; }

void RoleAttribute::BeAttack(int damage) {
  GUserData* data = GUserData::Running();
  // Without initialised player data the blow is dropped.
  if (!data || !data->IsInit()) return;
  GUserRole& role = data->DRole();
  role.HPConsume(damage);
  if (role.HP() <= 0) {
    if (Actor) Actor->SetState(ActorBase::State::Die);
  } else {
    data->DAudio().PlaySound(GTable::AudioID::Hit6);
  }
}

SW_REGISTER_COMPONENT(RoleAttribute);

}  // namespace sw
