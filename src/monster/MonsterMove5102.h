#pragma once
#include "monster/MonsterMove.h"

namespace sw {

// The hand is never knocked back: it climbs with the arena and sweeps on its own.
class MonsterMove5102 : public MonsterMove {
 public:
  void Retreat(Vec2 /*dir*/) override {}
};

}  // namespace sw
