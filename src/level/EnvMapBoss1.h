#pragma once
#include "level/EnvMap.h"

namespace sw {

// The first boss level's stone arena: built like an ordinary map, but in battle the frame waits
// for the boss level to start it (EnvManager::SetMapMove).
class EnvMapBoss1 : public EnvMap {
 public:
  void InitVerticalWall() override;
};

}  // namespace sw
