/*
 * Declares a chaser built on the shared chase skill, with its own mover setup and unlock factor.
 */
#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterSkill1301 : public MonsterSkillChase {
 public:
  static void Reflect(TypeBuilder<MonsterSkill1301>& t);

 protected:
  void InitMove(const nlohmann::json& row, int rowId) override;
  int UnlockFactor() const override;
};

}  // namespace sw
