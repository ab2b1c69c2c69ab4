#pragma once
#include "level/LevelCon.h"

namespace sw {

// The ocean: at most two shown 1301 at any time.
class LevelOcean : public LevelCon {
 public:
  void AddMonster() override;
};

}  // namespace sw
