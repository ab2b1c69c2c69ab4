#pragma once
#include "monster/MonsterSkill.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The heart flower: breaking it spills `Heart` hearts where it stood.
class MonsterSkill102 : public MonsterSkill {
 public:
  struct TableData {
    int Heart = 0;
  };

  void Init() override;
  void DoState() override;

  const TableData& Data() const { return _tData; }

  static void Reflect(TypeBuilder<MonsterSkill102>& t);

 private:
  TableData _tData;
};

}  // namespace sw
