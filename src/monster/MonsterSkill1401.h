#pragma once
#include "monster/MonsterChase.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

class MonsterSkill1401 : public MonsterSkillChase {
 public:
  static void Reflect(TypeBuilder<MonsterSkill1401>& t);

 protected:
  void InitMove(const nlohmann::json& row, int rowId) override;
};

}  // namespace sw
