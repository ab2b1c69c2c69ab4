#pragma once
#include "level/LevelCon.h"

namespace sw {

// The desert: at most one 1203 and two 1204 in a wave.
class LevelDesert : public LevelCon {
 public:
  void AddMonster() override;
};

}  // namespace sw
