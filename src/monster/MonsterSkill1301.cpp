/*
 * Supplies what sets this chaser apart from the shared chase skill: the follow range for its
 * mover, and its unlock factor.
 */
#include "monster/MonsterSkill1301.h"

#include <any>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "monster/MonsterMove1301.h"
#include "monster/MonsterSkillParam.h"
#include "platform/core/Reflect.h"
#include "tables/GTableEnums.h"

namespace sw {

void MonsterSkill1301::Reflect(TypeBuilder<MonsterSkill1301>&) {}

void MonsterSkill1301::InitMove(const MonsterSkillParam& param) {
  if (!Actor || !Actor->ActorMove) return;
  // FollowMax goes first: Data is filled by position, and swapping the two floats would still
  // compile.
  Actor->ActorMove->InitExtraData(std::any(MonsterMove1301::Data{param.Float("FollowMax"),
                                                                  param.Float("FollowMin")}));
}

int MonsterSkill1301::UnlockFactor() const { return static_cast<int>(GTable::UnlockFactor::Defeat1301); }

SW_REGISTER_COMPONENT(MonsterSkill1301);

}  // namespace sw
