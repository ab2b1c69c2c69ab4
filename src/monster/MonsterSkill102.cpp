/*
 * Reads the heart count once in Init, then hands it to the drop manager at the actor's position
 * when DoState finds the actor in Die.
 */
#include "monster/MonsterSkill102.h"

#include "monster/MonsterActor.h"
#include "monster/MonsterSkillParam.h"
#include "pickup/DropManager.h"
#include "platform/core/Reflect.h"
#include "tables/GTableMonster.h"

namespace sw {

void MonsterSkill102::Reflect(TypeBuilder<MonsterSkill102>&) {}

void MonsterSkill102::Init() {
  _tData.Heart = MonsterSkillParam(Actor).Int("Heart");
}

void MonsterSkill102::DoState() {
  // A count of 0 or less ends here, before any drop is requested.
  if (!Actor || Actor->ActorState != ActorBase::State::Die || _tData.Heart <= 0) return;
  if (DropManager* drops = DropManager::Instance()) {
    drops->AddDrop(GTable::DropID::Heart, _tData.Heart, Actor->GetPosition());
  }
}

SW_REGISTER_COMPONENT(MonsterSkill102);

}  // namespace sw
