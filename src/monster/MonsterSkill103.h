#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The bouncing flower: breaking it leaves a friendly flower bullet (Hua103) lying where it stood,
// which the role's blade bats into monsters for `Damage` a touch; it starts at `Speed` and slows
// by `Decelerate` a second.
class MonsterSkill103 : public MonsterSkill {
 public:
  struct TableData {
    int Damage = 0;
    float Speed = 0;
    float Decelerate = 0;
  };

  void Init() override;
  void DoState() override;

  const TableData& Data() const { return _tData; }

  static void Reflect(TypeBuilder<MonsterSkill103>& t);

 private:
  TableData _tData;
};

}  // namespace sw
