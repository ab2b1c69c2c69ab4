#pragma once
#include "monster/MonsterMove.h"
#include "platform/core/ReflectFwd.h"

namespace sw {

// The final boss stands where it is put and is never knocked back.
class MonsterMove5103 : public MonsterMove {
 public:
  void Retreat(Vec2 /*dir*/) override {}

  static void Reflect(TypeBuilder<MonsterMove5103>& t);
};

}  // namespace sw
