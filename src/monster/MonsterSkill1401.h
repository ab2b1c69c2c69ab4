/*
 * Specialises the shared chase skill in its mover setup alone, keeping the inherited unlock
 * factor.
 */
#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterSkill1401 : public MonsterSkillChase {
 public:
  static void Reflect(TypeBuilder<MonsterSkill1401>& t);

 protected:
  void InitMove(const MonsterSkillParam& param) override;
};

}  // namespace sw
