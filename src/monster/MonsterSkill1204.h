/*
 * Specialises the shared chase skill through two overrides, one feeding the mover and one naming
 * the unlock factor.
 */
#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterSkill1204 : public MonsterSkillChase {
 public:
  static void Reflect(TypeBuilder<MonsterSkill1204>& t);

 protected:
  void InitMove(const MonsterSkillParam& param) override;
  int UnlockFactor() const override;
};

}  // namespace sw
