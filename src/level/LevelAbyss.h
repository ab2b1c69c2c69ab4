#pragma once
#include "level/LevelCon.h"

namespace sw {

// The abyss: no monsters on odd waves (1, 3, 5, ...); at most two shown 1403 and one 1402 a wave, which its movement pins to the arena.
class LevelAbyss : public LevelCon {
 public:
  void AddMonster() override;
};

}  // namespace sw
