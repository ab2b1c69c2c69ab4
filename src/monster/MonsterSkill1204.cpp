/*
 * Supplies what sets this chaser apart from the shared chase skill: the follow and back-off
 * numbers for its mover, and its unlock factor.
 */
#include "monster/MonsterSkill1204.h"

#include <any>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "monster/MonsterMove1204.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "tables/GTableEnums.h"

namespace sw {

void MonsterSkill1204::Reflect(TypeBuilder<MonsterSkill1204>&) {}

void MonsterSkill1204::InitMove(const MonsterSkillParam& param) {
  if (!Actor || !Actor->ActorMove) return;
  // The values fill Data by position, so their order must match what MonsterMove1204::Data
  // expects.
  Actor->ActorMove->InitExtraData(std::any(MonsterMove1204::Data{
      param.Float("FollowMax"), param.Float("FollowMin"),
      param.Float("BackSpeed"), param.Float("BackSpeedAcc")}));
}

int MonsterSkill1204::UnlockFactor() const { return static_cast<int>(GTable::UnlockFactor::Defeat1204); }

SW_REGISTER_COMPONENT(MonsterSkill1204);

}  // namespace sw
