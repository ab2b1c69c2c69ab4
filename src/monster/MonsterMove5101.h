#pragma once
#include "monster/MonsterMove.h"

namespace sw {

// The stomper is never knocked back: its hops are its only motion.
class MonsterMove5101 : public MonsterMove {
 public:
  void Retreat(Vec2 /*dir*/) override {}
};

}  // namespace sw
