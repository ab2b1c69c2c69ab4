/*
 * Supplies the follow range that this chaser's mover needs and leaves the rest to the shared chase
 * skill.
 */
#include "monster/MonsterSkill1401.h"

#include <any>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "monster/MonsterMove1401.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "tables/GTableEnums.h"

namespace sw {

void MonsterSkill1401::Reflect(TypeBuilder<MonsterSkill1401>&) {}

void MonsterSkill1401::InitMove(const MonsterSkillParam& param) {
  if (!Actor || !Actor->ActorMove) return;
  // Data is filled by position, so FollowMax must stay ahead of FollowMin.
  Actor->ActorMove->InitExtraData(std::any(MonsterMove1401::Data{param.Float("FollowMax"),
                                                                  param.Float("FollowMin")}));
}

SW_REGISTER_COMPONENT(MonsterSkill1401);

}  // namespace sw
